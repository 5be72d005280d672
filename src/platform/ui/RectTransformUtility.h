#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen pixels, the world and a UI element's local coordinates.
class RectTransformUtility {
public:
    // The screen point in `rect`'s local coordinates (origin at its pivot). False
    // when the element is degenerate (zero scale) and nothing can be said.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // A world point on the screen through `camera` (Camera::main() when nullptr).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // A world point in `rect`'s local coordinates: through the camera, then into the rectangle.
    static bool WorldToLocalPointInRectangle(const RectTransform& rect, const Camera* camera, Vector3 world,
                                             Vector2& localPoint);
};

}  // namespace Engine
