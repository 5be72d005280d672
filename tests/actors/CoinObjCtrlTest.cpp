/*
 * Checks a coin from its activation to the point where it hangs at the top of its rise.
 * orderActivate sets value, image, place and target at once, with the scale at 0; the frames after
 * it run down the delay, show the coin and lift it. The tests read positions and states directly,
 * and count fixed steps as well as time so that the results can be compared between frame rates.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/ActorTestSupport.h"
#include "actors/CoinObjCtrl.h"
#include "data/KivrelSystem.h"

using Engine::Vector3;
using Kivrel::KivrelSystem;

namespace {

constexpr float BOARD_SCALE = 0.6f;  // half of it is the coin's base
// The z of 0.02 is unlike the -1 expected of the coins, which shows that they do not take their
// depth from the insect.
const Vector3 INSECT{1.5f, -2, 0.02f};

class CoinObjCtrlTest : public actortest::ActorScene {
protected:
    CoinObjCtrl* Coin() { return Spawn<CoinObjCtrl>("Prefabs/Coin"); }
};

}  // namespace

TEST_F(CoinObjCtrlTest, TheImageFollowsTheValue) {
    struct Case {
        int value;
        const char* sprite;
    };
    // Each limit is tried together with the value just above it, where a wrong comparison would
    // show. Values beyond the gold limit stay gold.
    const Case cases[] = {
        {1, CoinObjCtrl::SPRITE_BRONZE},
        {KivrelSystem::COIN_VAL_BRONZE, CoinObjCtrl::SPRITE_BRONZE},
        {KivrelSystem::COIN_VAL_BRONZE + 1, CoinObjCtrl::SPRITE_SILVER},
        {KivrelSystem::COIN_VAL_SILVER, CoinObjCtrl::SPRITE_SILVER},
        {KivrelSystem::COIN_VAL_SILVER + 1, CoinObjCtrl::SPRITE_GOLD},
        {KivrelSystem::COIN_VAL_GOLD, CoinObjCtrl::SPRITE_GOLD},
        {KivrelSystem::COIN_VAL_GOLD * 10, CoinObjCtrl::SPRITE_GOLD},
    };
    // One coin serves every case, so an activation also has to replace the image left by the
    // previous value.
    CoinObjCtrl* coin = Coin();
    for (const Case& c : cases) {
        coin->orderActivate(0, c.value, INSECT, {}, BOARD_SCALE);
        EXPECT_EQ(SpriteOf(*coin->gameObject()), c.sprite) << c.value;
        EXPECT_EQ(coin->coinVal, c.value);
    }
}

TEST_F(CoinObjCtrlTest, APayoutOfFiveFansOutAndAppearsOneAfterAnother) {
    for (float dt : actortest::FRAME_TIMES) {
        SCOPED_TRACE("dt " + Num(dt));
        std::array<CoinObjCtrl*, 5> coins{};
        for (int i = 0; i < 5; ++i) {
            coins[i] = Coin();
            coins[i]->orderActivate(i, KivrelSystem::COIN_VAL_SILVER, INSECT, {-3, 8, 5}, BOARD_SCALE);
        }
        // With a board scale of 0.6 the base is 0.3 and the side step 0.78. The x places are then
        // 1.5, 0.72, 2.28, 1.5 and 0.72: middle, left, right, and round again.
        const float base = BOARD_SCALE * 0.5f, side = base * 2.6f;
        const float xs[] = {INSECT.x, INSECT.x - side, INSECT.x + side, INSECT.x, INSECT.x - side};
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(coins[i]->baseScale, base);
            // The target was given with z 5, yet the coin keeps its own depth of -1.
            EXPECT_EQ(coins[i]->toPos, (Vector3{-3, 8, -1}));
            EXPECT_EQ(coins[i]->gameObject()->transform.position(), (Vector3{xs[i], INSECT.y + base * 1.95f, -1}));
            EXPECT_EQ(coins[i]->gameObject()->transform.localScale, (Vector3{0, 0, 1}));
            EXPECT_EQ(coins[i]->stateCtrl, 10);
        }

        // Each shows (at its full size) in the first frame its delay has run out,
        // counted from the frame that started it.
        Frame(dt);
        const double start = now;
        std::array<double, 5> shown{};
        for (int f = 0; f < 100; ++f) {
            Frame(dt);
            for (int i = 0; i < 5; ++i)
                if (shown[i] == 0 && coins[i]->gameObject()->transform.localScale.x > 0) {
                    shown[i] = now;
                    EXPECT_EQ(coins[i]->gameObject()->transform.localScale, (Vector3{base * 2.17f, base * 2.17f, 1}));
                }
        }
        for (int i = 0; i < 5; ++i) {
            // Coin 4 waits longest, 0.58 s, well within the 1.1 s that 100 of the shortest frames
            // last.
            const double delay = 0.3 + 0.07 * i;
            EXPECT_GE(shown[i] - start, delay - 1e-4) << i;
            EXPECT_LT(shown[i] - start, delay + dt + 1e-4) << i;
        }
        for (CoinObjCtrl* c : coins) c->orderDeactivate();
    }
}

TEST_F(CoinObjCtrlTest, TheRiseSlowsToAStopAtTheSameHeightAtAnyFrameRate) {
    for (float dt : actortest::FRAME_TIMES) {
        SCOPED_TRACE("dt " + Num(dt));
        CoinObjCtrl* coin = Coin();
        coin->orderActivate(0, 5, INSECT, {}, BOARD_SCALE);
        const float startY = INSECT.y + BOARD_SCALE * 0.5f * 1.95f;
        int frames = 0;
        while (coin->stateCtrl != 12 && frames++ < 100) Frame(dt);
        ASSERT_EQ(coin->stateCtrl, 12);
        EXPECT_FALSE(coin->IsWaitCount());
        int steps = 0;
        while (!coin->IsWaitCount() && frames++ < 400) {
            const float y = coin->gameObject()->transform.position().y;
            Frame(dt);
            // A frame without a fixed step must leave the coin where it is, or the height would
            // depend on the frame rate.
            if (coin->updateCtrl.mUpdateFlame == 0) {
                EXPECT_EQ(coin->gameObject()->transform.position().y, y);
            }
            steps += coin->updateCtrl.mUpdateFlame;
        }
        ASSERT_TRUE(coin->IsWaitCount());
        EXPECT_GE(steps, 48);  // the 48th step ends it
        // The last frame may hold steps beyond the 48th. At 1/30 s the total can be 48 or 49; at
        // 0.011 s it must be exactly 48.
        EXPECT_LT(steps, 48 + 1 + static_cast<int>(dt / 0.02f));
        EXPECT_NEAR(coin->gameObject()->transform.position().y - startY, 1.341f, 0.002f);
        EXPECT_LT(coin->movePwr, 0.001f);

        // It stays there, waiting for the scene controller.
        const Vector3 at = coin->gameObject()->transform.position();
        // Ten more frames show that the end of the rise is a resting state and not merely a slow
        // stretch.
        for (int i = 0; i < 10; ++i) Frame(dt);
        EXPECT_EQ(coin->gameObject()->transform.position(), at);
        EXPECT_TRUE(coin->IsWaitCount());
        coin->orderDeactivate();
        EXPECT_EQ(coin->stateCtrl, 0);
        EXPECT_FALSE(coin->gameObject()->activeSelf());
    }
}
