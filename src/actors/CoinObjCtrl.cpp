/*
 * Plays one payout coin from order to rest: orderActivate places it at zero scale, state 10 sets
 * its delay, 11 shows it, 12 lifts it and 20 holds it until orderDeactivate. Update works in frame
 * steps, so the rise doesn't depend on the frame rate.
 */
#include "actors/CoinObjCtrl.h"

#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

using Engine::Vector3;

const char* CoinObjCtrl::SpriteFor(int coin) {
    using Kivrel::KivrelSystem;
    if (coin <= KivrelSystem::COIN_VAL_BRONZE) return SPRITE_BRONZE;
    if (coin > KivrelSystem::COIN_VAL_SILVER) return SPRITE_GOLD;
    return SPRITE_SILVER;
}

void CoinObjCtrl::orderActivate(int num, int coin, Vector3 pos, Vector3 to_pos, float scale) {
    entryNo = num;
    coinVal = coin;
    toPos = {to_pos.x, to_pos.y, -1};
    baseScale = scale * 0.5f;
    float x = pos.x;
    // Index 0 stays in the centre, 1 goes left, 2 right, and 3 starts again at the centre; at
    // board scale 1 the shift is 1.3 units.
    if (num % 3 == 2) x += baseScale * 2.6f;       // right
    else if (num % 3 == 1) x -= baseScale * 2.6f;  // left
    transform().SetPosition({x, pos.y + baseScale * 1.95f, -1});
    if (auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>()) r->SetSprite(SpriteFor(coin));
    transform().localScale = {0, 0, 1};
    stateCtrl = 10;
}

void CoinObjCtrl::orderDeactivate() {
    stateCtrl = 0;
    gameObject()->SetActive(false);
}

void CoinObjCtrl::Update() {
    updateCtrl.PreUpdate();
    float& timer = updateCtrl.mTimer[0];

    switch (stateCtrl) {
        case 10:
            // The third coin, entryNo 2, appears after 0.44 s.
            timer = entryNo * 0.07f + 0.3f;  // one after another
            stateCtrl = 11;
            break;
        case 11: {
            if (timer > 0) break;
            const float s = baseScale * 2.17f;
            transform().localScale = {s, s, 1};
            movePwr = 0.15f;
            stateCtrl = 12;
            break;
        }
        case 12: {
            const int steps = updateCtrl.mUpdateFlame;
            if (steps <= 0) break;
            Vector3 p = transform().position();
            for (int i = 0; i < steps; ++i) {
                movePwr *= 0.9f;
                p.y += movePwr;
                // The speed shrinks by a tenth per step and never reaches zero by itself, so this
                // cutoff ends the rise: from 0.15 that takes 48 steps and about 1.34 units.
                if (movePwr < 0.001f) {
                    stateCtrl = 20;
                    break;
                }
            }
            transform().SetPosition(p);
            break;
        }
        default:
            break;  // 0 off, 20 waiting to be switched off
    }
}
