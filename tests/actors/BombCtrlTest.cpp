/*
 * Steps a bomb frame by frame at several frame lengths and checks its scale, sprite, sounds and
 * state. The fixture builds the object by hand, and ExpectFrameScale predicts a frame's scale from
 * the state and scale noted before it, so the tests must save both ahead of the Frame call. One
 * test watches the endless throb between states 100 and 101; the other follows the blast from
 * state 200 until the bomb is idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/ActorTestSupport.h"
#include "actors/BombCtrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using Engine::Vector3;

namespace {

class BombCtrlTest : public actortest::ActorScene {
protected:
    BombCtrlTest() {
        obj = scene().CreateObject("ImageBomb");
        obj->AddComponent<Engine::RectTransform>();
        image = obj->AddComponent<Engine::Image>();
        image->SetSprite(BombCtrl::SPRITE_BOMB);
        bomb = obj->AddComponent<BombCtrl>();
        Frame(1.0f / 30);
    }

    std::string Sprite() const { return image->sprite ? image->sprite->path : ""; }

    // The scaling of one frame of n steps in a state of factor f: y * f^n, unless
    // the bound was reached, which shows exactly.
    struct Throb {
        float f, bound;
        bool growing;
    };
    // The two tables are paired by index, so an entry added to one needs its partner at the same
    // place in the other. States without a throb, such as 208 and 0, give null, which
    // ExpectFrameScale reports as a failure.
    static const Throb* ThrobOf(int state) {
        static const Throb throbs[] = {{1.01f, 1.25f, true}, {0.99f, 1.0f, false}, {1.02f, 1.5f, true},
                                       {0.98f, 1.3f, false}, {1.02f, 1.8f, true},  {0.98f, 1.6f, false},
                                       {1.02f, 2.1f, true},  {0.98f, 1.9f, false}, {1.1f, 3.0f, true},
                                       {1.1f, 4.0f, true}};
        static const int states[] = {100, 101, 200, 201, 202, 203, 204, 205, 206, 207};
        for (int i = 0; i < 10; ++i)
            if (states[i] == state) return &throbs[i];
        return nullptr;
    }
    // `n` is the number of fixed steps the frame held. It may be 0 in a short frame, and the power
    // then leaves the scale as it was.
    void ExpectFrameScale(int state, float before, int n) {
        const Throb* th = ThrobOf(state);
        ASSERT_NE(th, nullptr);
        const Vector3 s = obj->transform.localScale;
        EXPECT_EQ(s.z, 1);
        // A changed state means the bound was met in this frame, so the scale must equal it
        // exactly: state 100 ends on 1.25. State 207 is left out because the bomb vanishes at its
        // end and shows 0 instead of 4.
        if (bomb->stateCtrl != state) {
            if (state != 207) {
                EXPECT_EQ(s.x, th->bound) << state;
            }
            return;
        }
        // Three steps in state 100 from a scale of 1 give 1.01^3, about 1.0303.
        EXPECT_FLOAT_EQ(s.y, before * std::pow(th->f, static_cast<float>(n))) << state;
        EXPECT_EQ(s.x, s.y);
    }

    Engine::GameObject* obj = nullptr;
    Engine::Image* image = nullptr;
    BombCtrl* bomb = nullptr;
};

}  // namespace

TEST_F(BombCtrlTest, AnActiveBombThrobsBetweenItsSizeAndAQuarterMore) {
    for (float dt : actortest::FRAME_TIMES) {
        SCOPED_TRACE("dt " + Num(dt));
        image->SetSprite(BombCtrl::SPRITE_BREAK2);  // left from an earlier blast
        bomb->ActivateBomb();
        EXPECT_EQ(Sprite(), BombCtrl::SPRITE_BOMB);
        EXPECT_EQ(obj->transform.localScale, (Vector3{1, 1, 1}));
        EXPECT_FALSE(bomb->IsIdleBomb());
        int turns = 0;
        for (double end = now + 3; now < end;) {
            const int state = bomb->stateCtrl;
            const float before = obj->transform.localScale.y;
            Frame(dt);
            // The step count is read after the frame, when it tells how many steps that frame has
            // just run.
            ExpectFrameScale(state, before, bomb->updateCtrl.mUpdateFlame);
            if (bomb->stateCtrl != state) ++turns;
            ASSERT_TRUE(bomb->stateCtrl == 100 || bomb->stateCtrl == 101);
        }
        // About 0.46 s (23 steps) each way.
        EXPECT_GE(turns, 5);
        EXPECT_LE(turns, 7);
    }
}

TEST_F(BombCtrlTest, TheBlastSwellsInThreePulsesBurstsWithABangAndReportsIdleTwoSecondsLater) {
    struct Turn {
        int state;  // the state it moves on to
        float scale;
        const char* sprite;
        std::vector<std::string> sounds;
    };
    // The scale is the one shown in the frame of the turn, when the bound has been met but the
    // next state has not scaled yet.
    const std::vector<Turn> turns = {
        {201, 1.5f, BombCtrl::SPRITE_BOMB, {}},
        {202, 1.3f, BombCtrl::SPRITE_BOMB, {}},
        {203, 1.8f, BombCtrl::SPRITE_BOMB, {}},
        {204, 1.6f, BombCtrl::SPRITE_BOMB, {}},
        {205, 2.1f, BombCtrl::SPRITE_BOMB, {}},
        {206, 1.9f, BombCtrl::SPRITE_BREAK1, {"SeExplosion@0.7"}},
        {207, 3.0f, BombCtrl::SPRITE_BREAK2, {}},
        {208, 0.0f, BombCtrl::SPRITE_BREAK2, {}},
        {0, 0.0f, BombCtrl::SPRITE_BREAK2, {}},
    };
    for (float dt : actortest::FRAME_TIMES) {
        // A bomb that was never activated, and one throbbing at its largest.
        for (bool throbbing : {false, true}) {
            SCOPED_TRACE("dt " + Num(dt) + (throbbing ? " throbbing" : " idle"));
            image->SetSprite(BombCtrl::SPRITE_BOMB);
            if (throbbing) {
                // State 101 begins at the largest throb, 1.25, so the check after ExplodeBomb
                // proves that the scale is put back to 1.
                bomb->ActivateBomb();
                while (bomb->stateCtrl != 101) Frame(dt);
            }
            bomb->ExplodeBomb();
            EXPECT_EQ(obj->transform.localScale, (Vector3{1, 1, 1}));
            EXPECT_EQ(bomb->stateCtrl, 200);
            size_t next = 0;
            double vanished = -1;
            // The blast takes under 4 s, and 1000 of the shortest frames last 11 s. A bomb that
            // hangs leaves the loop here and fails the check on `next`.
            for (int f = 0; f < 1000 && next < turns.size(); ++f) {
                const int state = bomb->stateCtrl;
                const float before = obj->transform.localScale.y;
                const size_t sounds = SoundCount();
                Frame(dt);
                // State 208 is a plain wait at scale 0 and has no factor to check.
                if (state != 208) ExpectFrameScale(state, before, bomb->updateCtrl.mUpdateFlame);
                if (bomb->stateCtrl == state) {
                    EXPECT_TRUE(SoundsSince(sounds).empty());
                    EXPECT_FALSE(bomb->IsIdleBomb());
                    continue;
                }
                // Rows are used strictly in order, so a state skipped within one frame shows up as
                // a mismatch.
                const Turn& want = turns[next++];
                EXPECT_EQ(bomb->stateCtrl, want.state);
                EXPECT_EQ(obj->transform.localScale, (Vector3{want.scale, want.scale, 1})) << want.state;
                EXPECT_EQ(Sprite(), want.sprite) << want.state;
                EXPECT_EQ(SoundsSince(sounds), want.sounds) << want.state;
                if (want.state == 208) vanished = now;
            }
            ASSERT_EQ(next, turns.size());
            EXPECT_TRUE(bomb->IsIdleBomb());
            EXPECT_GE(now - vanished, 2 - 1e-4);
            // The wait is tested once per frame, so it may end up to one frame late but not early.
            EXPECT_LT(now - vanished, 2 + dt + 1e-4);
        }
    }
}
