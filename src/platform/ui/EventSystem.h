#pragma once
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;
class Graphic;
class PointerHandler;
class Scene;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vector2 screenPosition;
};

// The hit test of the canvas UI and the pointer that drives the controls.
class EventSystem {
public:
    // Every active, enabled raycast-target graphic under the screen point, topmost
    // first (later canvases and later siblings above earlier ones, children above
    // their parents). Clipped by masks; skipped below CanvasGroups that let touches
    // through. `out` is cleared and reused: no allocation once it has grown.
    static void RaycastAll(const Scene& scene, Vector2 screenPoint, std::vector<RaycastResult>& out);

    // Once per frame, before the scene's behaviours: the first touch (or the left
    // mouse when InputState::mousePresent) presses, drags and clicks the controls.
    static void ProcessInput(Scene& scene, const InputState& input);

    // Drops a pressed or dragged control (it is being destroyed).
    static void Forget(const PointerHandler* handler);
    // Forgets any pointer in progress (tests; a new scene does it by itself).
    static void Reset();

    // Movement (reference pixels, scaled with the screen) before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10;
};

}  // namespace Engine
