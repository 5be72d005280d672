#pragma once

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"

// The tutorial's light flash on a UI image: it either pulses its scale through
// hidden, 0.9 and 1.3 times its base, one beat per interval, or turns in steps,
// to draw the eye to a cell. The caller places and shows the element.
class Hikari8Ctrl : public Engine::Behaviour {
public:
    void Update() override;

    void InitIdle();
    void InitRound(float interval, float angle, bool flg_reverse);
    void InitFlush(float interval, float scale_base, bool flg_reverse);

    // Made with the object rather than in its first frame, so an Init... call may
    // come before the flash's own first step.
    Quorbel::UpdateCtrl updateCtrl{1};
    int stateCtrl = 0;
    float timerValue = 0.8f;  // seconds per beat
    bool flgReverse = false;
    float eulerAngleBase = 0;  // degrees per turn step
    float scaleBase = 0;

private:
    void Restart(int state);
    void Turn();
    void Beat(float factor, int next, int nextReversed);
};
