/*
 * Alternates two images on one timer: states 0 and 1 each show their image, restart the timer and
 * hand over to the other.
 */
#include "actors/HandTapCtrl.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void HandTapCtrl::InitHandTap(float angle, bool flg_reverse) {
    flgReverse = flg_reverse;
    eulerAngleBase = angle;
    // A spent timer makes the next Update show the first image at once instead of finishing an old
    // wait.
    updateCtrl.mTimer[0] = 0;
    stateCtrl = 0;
}

void HandTapCtrl::Update() {
    updateCtrl.PreUpdate();
    if (updateCtrl.mTimer[0] > 0) return;
    switch (stateCtrl) {
        case 0:
            updateCtrl.mTimer[0] = timerValue;
            Show(SPRITE_OFF, eulerAngleBase);
            stateCtrl = 1;
            break;
        case 1:
            updateCtrl.mTimer[0] = timerValue;
            Show(SPRITE_ON, eulerAngleBase + 20);
            stateCtrl = 0;
            break;
        default:
            break;
    }
}

void HandTapCtrl::Show(const char* sprite, float eulerZ) {
    if (auto* image = gameObject()->GetComponent<Engine::Image>()) image->SetSprite(sprite);
    // The half turn about y mirrors the hand without needing separate images.
    transform().localEulerAngles = {0, flgReverse ? 180.0f : 0.0f, eulerZ};
}
