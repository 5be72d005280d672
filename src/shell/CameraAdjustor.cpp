/*
 * Reads the camera's laid-out orthographic size once in Awake and multiplies that stored value
 * every frame, so the factor never builds on its own result.
 */
#include "shell/CameraAdjustor.h"

#include <algorithm>

#include "platform/engine/Binder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

void CameraAdjustor::Bind(Engine::Binder& b) { b.Link("camSelf", camSelf); }

float CameraAdjustor::Factor(float width, float height) {
    if (width <= 0 || height <= 0) return 1;
    // A 1080 x 2400 screen gives 1.25 * 1 = 1.25; a 1536 x 2048 one gives 0.75 and is raised to 1.
    return std::max((height / BASE_HEIGHT) * (BASE_WIDTH / width), 1.0f);
}

void CameraAdjustor::Awake() {
    // The camera on the same object serves when the layout names none.
    if (!camSelf) camSelf = gameObject()->GetComponent<Engine::Camera>();
    if (!camSelf) return;
    orthographicSize = camSelf->orthographicSize;
    Apply();
}

void CameraAdjustor::Update() { Apply(); }

void CameraAdjustor::Apply() {
    if (!camSelf) return;
    camSelf->orthographicSize =
        Factor(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())) *
        orthographicSize;
}
