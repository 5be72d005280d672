/*
 * Runs the sparkle through a delay (10, 11), a timed spin (12) and a shrinking spin (13) that ends
 * in state 0 with the object switched off. The angle isn't reset by a new order, so a reused
 * sparkle spins on from where it stopped.
 */
#include "actors/EfcGetObjCtrl.h"

#include "platform/engine/GameObject.h"

namespace {
// Adds one degree and keeps the angle above -180 and up to 180, so 180 becomes -179.
float Spun(float a) {
    a += 1;
    if (a > 180) a -= 360;
    return a;
}
}  // namespace

void EfcGetObjCtrl::orderActivate(Engine::Vector3 pos, float scale) {
    scaleBase = scale;
    transform().SetPosition({pos.x, pos.y, -0.8f});
    transform().localScale = {0, 0, 1};
    stateCtrl = 10;
}

void EfcGetObjCtrl::Update() {
    updateCtrl.PreUpdate();
    float& timer = updateCtrl.mTimer[0];

    switch (stateCtrl) {
        case 10:
            timer = 0.2f;
            stateCtrl = 11;
            break;
        case 11:
            if (timer > 0) break;
            transform().localScale = {scaleBase, scaleBase, 1};
            timer = 0.2f;
            stateCtrl = 12;
            break;
        case 12:
            Spin(updateCtrl.mUpdateFlame);
            if (timer <= 0) stateCtrl = 13;
            break;
        case 13: ShrinkAway(updateCtrl.mUpdateFlame); break;
        default: break;
    }
}

void EfcGetObjCtrl::Spin(int steps) {
    float a = transform().localEulerAngles.z;
    for (int i = 0; i < steps; ++i) a = Spun(a);
    transform().localEulerAngles = {0, 0, a};
}

void EfcGetObjCtrl::ShrinkAway(int steps) {
    float a = transform().localEulerAngles.z;
    float s = transform().localScale.x;
    for (int i = 0; i < steps; ++i) {
        a = Spun(a);
        s *= 0.9f;
        // Multiplying alone would only creep towards zero, and the switch-off below tests for
        // exactly 0; from scale 1 this snap comes at step 44.
        if (s <= 0.01f) s = 0;
    }
    transform().localScale = {s, s, transform().localScale.z};
    transform().localEulerAngles = {0, 0, a};
    if (s == 0) {
        stateCtrl = 0;
        gameObject()->SetActive(false);
    }
}
