/*
 * Converts between screen pixels and world units and finds the active scene's camera. Both
 * conversions put the camera's position at the screen centre and share pixelsPerUnit, which makes
 * them inverses of each other.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Props.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace Engine {

void Camera::Load(const Props& p) {
    orthographicSize = p.Float("size", orthographicSize);
    backgroundColor = p.ColorValue("background", backgroundColor);
}

Camera* Camera::main() {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return nullptr;
    // Roots are tried in order and inactive objects are skipped, but the component's enabled flag
    // is not consulted.
    for (Transform* r : scene->roots())
        if (auto* c = r->gameObject()->GetComponentInChildren<Camera>(false)) return c;
    return nullptr;
}

// At a height of 1920 and a size of 9.6 this is 1920 / 19.2 = 100. The size must not be zero.
float Camera::pixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2.0f * orthographicSize); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ppu = pixelsPerUnit();
    const Vector3 cam = transform().position();
    // On a 1080 x 1920 screen at 100 pixels per unit, pixel (640, 960) lies 1 unit right of the
    // camera.
    return {(screen.x - Screen::width() * 0.5f) / ppu + cam.x, (screen.y - Screen::height() * 0.5f) / ppu + cam.y,
            cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float ppu = pixelsPerUnit();
    const Vector3 cam = transform().position();
    return {(world.x - cam.x) * ppu + Screen::width() * 0.5f, (world.y - cam.y) * ppu + Screen::height() * 0.5f,
            world.z - cam.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    return {origin, {0, 0, 1}};
}

}  // namespace Engine
