#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

// Orthographic camera looking along +z. orthographicSize is half the visible
// height in world units: 9.6 at the 1080 x 1920 reference, so one unit is 100
// reference pixels. Screen space: pixels, origin bottom left, y up.
class Camera : public Component {
public:
    float orthographicSize = 9.6f;
    Color backgroundColor{0.55f, 0.78f, 0.55f, 1};

    void Load(const Props& p) override;

    // The first active camera of the current scene.
    static Camera* main();

    float pixelsPerUnit() const;  // screen pixels per world unit
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z of the result = camera z + screen.z
    Vector3 WorldToScreenPoint(Vector3 world) const;   // z of the result = distance from the camera
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace Engine
