#pragma once

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// The sparkle where an insect is caught: a pooled sprite that appears after a
// moment, spins, then shrinks away while spinning and switches itself off.
class EfcGetObjCtrl : public Engine::Behaviour {
public:
    void Update() override;

    // pos and scale: the caught insect's position and displayed scale. The caller
    // activates the object first.
    void orderActivate(Engine::Vector3 pos, float scale);
    bool IsIdle() const { return stateCtrl == 0; }

    // Set up with the object rather than in its first frame, so that an order given
    // before a pooled sparkle's first frame is not wiped out.
    Quorbel::UpdateCtrl updateCtrl{1};
    int stateCtrl = 0;
    float scaleBase = 0;

private:
    void Spin(int steps);
    void ShrinkAway(int steps);
};
