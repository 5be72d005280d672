#pragma once

namespace Engine {

// Registers every UI component type with Engine::Registry under its class name
// (and the layout groups as "HorizontalLayoutGroup" / "VerticalLayoutGroup"), so
// layouts can name them. Safe to call more than once.
void RegisterUiComponents();

}  // namespace Engine
