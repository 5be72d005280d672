#pragma once

namespace Engine {
class GameObject;
}

namespace Quorbel {

// Logs the canvas's reference resolution and the screen's size, as the UI
// controllers do when they size their windows.
void LogCanvasAndScreen(Engine::GameObject* canvas);

}  // namespace Quorbel
