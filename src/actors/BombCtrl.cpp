/*
 * Runs the bomb as a state machine whose orders reset the scale and set the state, leaving the
 * animation to Update. States 100 and 101 alternate until another order comes, while 200 to 208
 * run through once and end in 0. ScaleToward moves the scale and also tells a state when to pass
 * on. The scale lives in the transform, so a phase starts from the exact bound the one before it
 * left.
 */
#include "actors/BombCtrl.h"

#include <cmath>
#include <string>

#include "audio/AudioCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace {
const std::string SE_EXPLOSION = "SeExplosion";  // made once: the burst frame allocates nothing
}

void BombCtrl::Awake() { audioCtrl = &Quorbel::AudioCtrl::GetInstance(); }

void BombCtrl::ActivateBomb() {
    ShowImage(SPRITE_BOMB);
    // A finished blast leaves x and y at 0, and ScaleToward only multiplies, so without this reset
    // the bomb could not grow again.
    transform().localScale = {1, 1, 1};
    stateCtrl = 100;
}

void BombCtrl::ExplodeBomb() {
    // Starting from 1 wherever the throb stood keeps the first pulse the same length: 21 steps of
    // 1.02 to reach 1.5.
    transform().localScale = {1, 1, 1};
    stateCtrl = 200;
}

void BombCtrl::Update() {
    updateCtrl.PreUpdate();

    switch (stateCtrl) {
        // Throbbing while the timer runs.
        case 100:
            if (ScaleToward(1.01f, 1.25f, true)) stateCtrl = 101;
            break;
        case 101:
            if (ScaleToward(0.99f, 1.0f, false)) stateCtrl = 100;
            break;

        // Three growing pulses, then the burst.
        case 200:
            if (ScaleToward(1.02f, 1.5f, true)) stateCtrl = 201;
            break;
        case 201:
            if (ScaleToward(0.98f, 1.3f, false)) stateCtrl = 202;
            break;
        case 202:
            if (ScaleToward(1.02f, 1.8f, true)) stateCtrl = 203;
            break;
        case 203:
            if (ScaleToward(0.98f, 1.6f, false)) stateCtrl = 204;
            break;
        case 204:
            if (ScaleToward(1.02f, 2.1f, true)) stateCtrl = 205;
            break;
        case 205:
            if (!ScaleToward(0.98f, 1.9f, false)) break;
            // The pointer stays null until Awake has run.
            if (audioCtrl) audioCtrl->PlayOneShot(SE_EXPLOSION, 0.7f);
            ShowImage(SPRITE_BREAK1);
            stateCtrl = 206;
            break;
        case 206:
            if (!ScaleToward(1.1f, 3.0f, true)) break;
            ShowImage(SPRITE_BREAK2);
            stateCtrl = 207;
            break;
        case 207: {
            if (!ScaleToward(1.1f, 4.0f, true)) break;
            Engine::Vector3& s = transform().localScale;
            // Zero scale hides the image while the object stays active, so state 208 can still
            // wait out the timer.
            s.x = s.y = 0;
            updateCtrl.mTimer[0] = 2;
            stateCtrl = 208;
            break;
        }
        case 208:
            if (updateCtrl.mTimer[0] <= 0) stateCtrl = 0;
            break;
        default:
            break;
    }
}

bool BombCtrl::ScaleToward(float f, float bound, bool growing) {
    Engine::Vector3& s = transform().localScale;
    const int n = updateCtrl.mUpdateFlame;
    if (n > 0) {
        // One power stands for n single steps, so a slow frame catches up: 3 steps at 1.02 scale
        // by about 1.061.
        s.y *= std::pow(f, static_cast<float>(n));
        s.x = s.y;
    }
    const bool reached = growing ? s.y >= bound : s.y <= bound;
    if (reached) s.x = s.y = bound;
    return reached;
}

void BombCtrl::ShowImage(const char* sprite) {
    if (auto* image = gameObject()->GetComponent<Engine::Image>()) image->SetSprite(sprite);
}
