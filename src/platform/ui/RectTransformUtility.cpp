/*
 * Takes points between spaces by way of the element's local-to-screen matrix: world to screen
 * through a camera, then screen to local through the inverse. The containment test and the world
 * conversion both build on the screen-to-local step and so share its failure result.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
// The area spanned by the x and y axes of a matrix; zero when it cannot be inverted in 2D.
float Det2D(const Matrix4& m) { return m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]; }
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    const Matrix4 m = rect.localToScreenMatrix();
    // A collapsed element has no inverse; localPoint is then left untouched.
    if (std::fabs(Det2D(m)) < 1e-12f) return false;
    const Vector3 local = m.Inverse().MultiplyPoint({screenPoint.x, screenPoint.y, 0});
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // The order matters: local is set only when the conversion succeeds, and a collapsed element
    // contains nothing.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) camera = Camera::main();
    // With no camera at all, the world position is taken as screen pixels.
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::WorldToLocalPointInRectangle(const RectTransform& rect, const Camera* camera,
                                                        Vector3 world, Vector2& localPoint) {
    return ScreenPointToLocalPointInRectangle(rect, WorldToScreenPoint(camera, world), localPoint);
}

}  // namespace Engine
