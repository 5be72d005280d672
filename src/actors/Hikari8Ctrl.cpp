/*
 * Steps a light through turns or scale beats, each followed by a wait of timerValue. The Init
 * calls store their settings first and then go through Restart, which picks the state.
 */
#include "actors/Hikari8Ctrl.h"

#include "platform/engine/GameObject.h"

void Hikari8Ctrl::InitIdle() { Restart(0); }

void Hikari8Ctrl::InitRound(float interval, float angle, bool flg_reverse) {
    timerValue = interval;
    eulerAngleBase = angle;
    flgReverse = flg_reverse;
    Restart(10);
}

void Hikari8Ctrl::InitFlush(float interval, float scale_base, bool flg_reverse) {
    timerValue = interval;
    scaleBase = scale_base;
    flgReverse = flg_reverse;
    Restart(20);
}

void Hikari8Ctrl::Restart(int state) {
    transform().localEulerAngles = {0, 0, 0};
    // With no time left, the first turn or beat comes in the next Update.
    updateCtrl.mTimer[0] = 0;
    stateCtrl = state;
}

void Hikari8Ctrl::Update() {
    updateCtrl.PreUpdate();
    if (updateCtrl.mTimer[0] > 0) return;
    switch (stateCtrl) {
        case 10: Turn(); break;
        // Forward the beats run 0, 0.9, 1.3 and round again; reversed they run 0, 1.3, 0.9.
        case 20: Beat(0.0f, 21, 22); break;
        case 21: Beat(0.9f, 22, 20); break;
        case 22: Beat(1.3f, 20, 21); break;
        default: break;  // 0: still
    }
}

void Hikari8Ctrl::Turn() {
    float a = transform().localEulerAngles.z;
    if (flgReverse) {
        a -= eulerAngleBase;
        if (a <= -180) a += 360;
    } else {
        a += eulerAngleBase;
        // Keeps the angle within a half turn either way: 170 plus 20 becomes -170.
        if (a > 180) a -= 360;
    }
    transform().localEulerAngles = {0, 0, a};
    updateCtrl.mTimer[0] = timerValue;
}

void Hikari8Ctrl::Beat(float factor, int next, int nextReversed) {
    const float s = scaleBase * factor;
    transform().localScale = {s, s, 1};
    updateCtrl.mTimer[0] = timerValue;
    stateCtrl = flgReverse ? nextReversed : next;
}
