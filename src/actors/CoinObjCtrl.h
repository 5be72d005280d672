#pragma once

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// One coin of a payout: a pooled sprite that waits out its place in the payout
// unseen, pops out over the caught insect and floats up, slowing, then waits for
// the scene controller to switch it off (IsWaitCount).
class CoinObjCtrl : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    static constexpr const char* SPRITE_GOLD = "Sprites/Puzzle/CoinGold";
    static constexpr const char* SPRITE_SILVER = "Sprites/Puzzle/CoinSilver";
    static constexpr const char* SPRITE_BRONZE = "Sprites/Puzzle/CoinBronze";

    void Update() override;

    // num: the coin's index within its payout (they fan out centre, left, right);
    // coin: its value; pos: the caught insect; to_pos: the coin counter; scale:
    // the board scale. The caller activates the object first.
    void orderActivate(int num, int coin, Vector3 pos, Vector3 to_pos, float scale);
    void orderDeactivate();
    bool IsWaitCount() const { return stateCtrl == 20; }

    // The image of a coin of this value.
    static const char* SpriteFor(int coin);

    // ---- Fields, in declaration order ----
    // Set up with the object rather than in its first frame, so that an order given
    // before a pooled coin's first frame is not wiped out.
    Quorbel::UpdateCtrl updateCtrl{1};
    int stateCtrl = 0;
    int coinVal = 0;
    float baseScale = 0;
    int entryNo = 0;
    Vector3 toPos;
    float movePwr = 0;
};
