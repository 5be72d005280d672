/*
 * Follows one catch effect through its delay, its time at full size and its shrinking, at several
 * frame rates. `shown` and `shrinking` stay at -1 until their moment comes and so tell the loop
 * which phase it is in. Angle and scale are predicted from counted steps, the length of the phases
 * from game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/ActorTestSupport.h"
#include "actors/EfcGetObjCtrl.h"

using Engine::Vector3;

namespace {
class EfcGetObjCtrlTest : public actortest::ActorScene {};
}  // namespace

TEST_F(EfcGetObjCtrlTest, AppearsSpinsAndShrinksAwayOnTime) {
    constexpr float SIZE = 0.5f;
    for (float dt : actortest::FRAME_TIMES) {
        SCOPED_TRACE("dt " + Num(dt));
        EfcGetObjCtrl* efc = Spawn<EfcGetObjCtrl>("Prefabs/EfcGet");
        Engine::GameObject* obj = efc->gameObject();
        Engine::Transform& t = obj->transform;
        // Starting just short of the half turn makes the very first step wrap: 179.5 + 1 becomes
        // -179.5.
        t.localEulerAngles = {0, 0, 179.5f};  // left over from an earlier catch
        efc->orderActivate({2, 3, -0.5f}, SIZE);
        // The effect keeps the given x and y but sits 0.3 lower in z, at -0.8 for -0.5.
        EXPECT_EQ(t.position(), (Vector3{2, 3, -0.8f}));
        EXPECT_EQ(t.localScale, (Vector3{0, 0, 1}));
        EXPECT_FALSE(efc->IsIdle());
        EXPECT_EQ(SpriteOf(*obj), "Sprites/Puzzle/EfcGet");

        Frame(dt);
        const double start = now;
        double shown = -1, shrinking = -1;
        int steps = 0, shrinkSteps = 0;
        for (int f = 0; f < 300 && !efc->IsIdle(); ++f) {
            Frame(dt);
            if (shown < 0) {
                if (t.localScale.x == 0) continue;
                shown = now;
                EXPECT_EQ(t.localScale, (Vector3{SIZE, SIZE, 1}));
                EXPECT_FLOAT_EQ(t.localEulerAngles.z, 179.5f);  // the spin starts after it shows
                continue;
            }
            const int n = efc->updateCtrl.mUpdateFlame;
            steps += n;
            // `shrinking` is still -1 in the frame that enters state 13, so that frame's steps
            // count for the spin but not for the shrinking.
            if (shrinking >= 0) shrinkSteps += n;
            // One degree per step throughout, wrapping past a half turn.
            double want = std::fmod(179.5 + steps + 180, 360.0) - 180;
            EXPECT_NEAR(t.localEulerAngles.z, want, 1e-3) << steps;
            if (shrinking < 0 && efc->stateCtrl == 13) {
                shrinking = now;
                EXPECT_EQ(t.localScale.x, SIZE);  // the steps of the turning frame only spin
            } else if (shrinking >= 0) {
                const float s = SIZE * std::pow(0.9f, static_cast<float>(shrinkSteps));
                // At 0.01 or less the scale drops straight to 0: 37 steps leave about 0.0101, the
                // 38th about 0.0091.
                EXPECT_NEAR(t.localScale.x, s <= 0.01f ? 0 : s, 1e-5) << shrinkSteps;
                EXPECT_EQ(t.localScale.y, t.localScale.x);
            }
        }
        ASSERT_TRUE(efc->IsIdle());
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(t.localScale.x, 0);
        EXPECT_GE(shown - start, 0.2 - 1e-4);
        EXPECT_LT(shown - start, 0.2 + dt + 1e-4);
        EXPECT_GE(shrinking - shown, 0.2 - 1e-4);
        EXPECT_LT(shrinking - shown, 0.2 + dt + 1e-4);
        EXPECT_GE(shrinkSteps, 38);  // 0.5 * 0.9^38 is the first at or below 0.01
        EXPECT_LT(shrinkSteps, 38 + 1 + static_cast<int>(dt / 0.02f));
    }
}
