#pragma once

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"

// The tutorial's tap hint: a hand on a UI image that taps at a spot by showing
// its two images in turn, 0.8 s each, the pressed one turned 20 degrees further.
// The caller places and shows the element, then starts it with InitHandTap.
class HandTapCtrl : public Engine::Behaviour {
public:
    static constexpr const char* SPRITE_OFF = "Sprites/HandTapOff";
    static constexpr const char* SPRITE_ON = "Sprites/HandTapOn";

    void Update() override;

    // Angle 0 points at a button, 90 at a board cell; flg_reverse mirrors the hand.
    void InitHandTap(float angle, bool flg_reverse);

    // Made with the object rather than in its first frame, so InitHandTap may come
    // before the hint's own first step.
    Quorbel::UpdateCtrl updateCtrl{1};
    int stateCtrl = 0;
    float timerValue = 0.8f;  // seconds per image
    bool flgReverse = false;
    float eulerAngleBase = 0;

private:
    void Show(const char* sprite, float eulerZ);
};
