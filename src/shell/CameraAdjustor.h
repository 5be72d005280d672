#pragma once
#include "platform/engine/Component.h"

namespace Engine {
class Camera;
}

// Widens the 2D camera's view on screens taller and narrower than the 1080 x 1920
// reference, so the reference width of the scene always stays visible. On the
// reference shape or a wider one the view stays as laid out. Follows the screen
// every frame (a rotation, a resized window).
class CameraAdjustor : public Engine::Behaviour {
public:
    static constexpr float BASE_HEIGHT = 1920.0f;
    static constexpr float BASE_WIDTH = 1080.0f;

    void Bind(Engine::Binder& b) override;
    void Awake() override;
    void Update() override;

    // max((height / 1920) * (1080 / width), 1); 1 for a screen without size.
    static float Factor(float width, float height);

    Engine::Camera* camSelf = nullptr;
    float orthographicSize = 0;  // the camera's size as laid out

private:
    void Apply();
};
