#pragma once
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Quorbel {

// Logs the canvas's reference resolution and the screen's size, and returns the
// size a full-screen window mask needs to cover any screen, however tall or wide:
// the larger of the two in each direction.
Engine::Vector2 LogScreenAndWindowCover(Engine::GameObject* canvas);

}  // namespace Quorbel
