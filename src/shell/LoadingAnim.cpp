#include "shell/LoadingAnim.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void LoadingAnim::Start() { stateCtrl = 0; }

void LoadingAnim::Update() {
    if (stateCtrl != 0) return;
    float& angle = transform().localEulerAngles.z;
    angle += SPIN_DEGREES_PER_SECOND * Engine::Time::deltaTime();
    // Kept within (-180, 180] so the angle never grows without bound.
    if (angle <= -180.0f) angle += 360.0f;
}
