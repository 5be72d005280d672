/*
 * Plays the two marks of PenaltyTimeObjCtrl, the penalty mark and the combo mark, from activation
 * until the object switches itself off. The first two tests repeat this over a set of frame times,
 * because movement, bounce and fade advance in fixed steps and must come out the same at any frame
 * rate. One icon is reused throughout, so each pass also shows that the last one left nothing
 * behind. The final test covers the number label carried by the icon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/ActorTestSupport.h"
#include "actors/PenaltyTimeObjCtrl.h"

using Engine::Vector3;

namespace {

constexpr float BOARD_SCALE = 0.4f;
const Vector3 INSECT{-1, 2, 0.02f};

class PenaltyTimeObjCtrlTest : public actortest::ActorScene {
protected:
    PenaltyTimeObjCtrlTest() {
        icon = Spawn<PenaltyTimeObjCtrl>("Prefabs/PenaltyTime");
        obj = icon->gameObject();
        renderer = obj->GetComponent<Engine::SpriteRenderer>();
    }
    Engine::Transform& t() { return obj->transform; }

    PenaltyTimeObjCtrl* icon = nullptr;
    Engine::GameObject* obj = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(PenaltyTimeObjCtrlTest, ThePenaltyMarkPopsUpAndDriftsToTheSameHeightAtAnyFrameRate) {
    for (float dt : actortest::FRAME_TIMES) {
        SCOPED_TRACE("dt " + Num(dt));
        // The pass before ended with the object switched off, and ordering a mark is not relied on
        // to switch it on.
        obj->SetActive(true);
        icon->orderActivate(INSECT, BOARD_SCALE);
        // With the scale of 0.4 the mark starts 0.78 above the insect, at y 2.78.
        const float startY = INSECT.y + BOARD_SCALE * 1.95f;
        EXPECT_EQ(t().position(), (Vector3{INSECT.x, startY, -1}));
        EXPECT_EQ(t().localScale, (Vector3{0, 0, 1}));
        EXPECT_EQ(SpriteOf(*obj), "Sprites/Puzzle/PenaltyTime");
        EXPECT_EQ(icon->stateCtrl, 10);
        Frame(dt);
        // The first frame jumps from nothing to full size, 0.4 x 2.5 = 1, whatever its length.
        EXPECT_EQ(t().localScale, (Vector3{BOARD_SCALE * 2.5f, BOARD_SCALE * 2.5f, 1}));
        EXPECT_EQ(t().position().y, startY);  // it pops before it rises
        for (int f = 0; f < 300 && obj->activeSelf(); ++f) Frame(dt);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(icon->stateCtrl, 0);
        // The total rise is fixed at about 1.341, so the mark ends near y 4.121; a rise tied to
        // the frame time would miss the narrow tolerance at some rate.
        EXPECT_NEAR(t().position().y - startY, 1.341f, 0.002f);
        EXPECT_EQ(t().position().x, INSECT.x);
    }
}

TEST_F(PenaltyTimeObjCtrlTest, TheComboMarkBouncesToItsExactBoundsThenFadesAndEndsOpaque) {
    const float base = BOARD_SCALE;
    for (float dt : actortest::FRAME_TIMES) {
        SCOPED_TRACE("dt " + Num(dt));
        obj->SetActive(true);
        icon->orderActivateCombo(INSECT, base);
        EXPECT_EQ(t().position(), (Vector3{INSECT.x, INSECT.y + base * 3, -1}));
        EXPECT_EQ(t().localScale, (Vector3{0, 0, 1}));
        EXPECT_EQ(SpriteOf(*obj), "Sprites/Puzzle/ComboIcon");
        EXPECT_EQ(icon->stateCtrl, 20);
        Frame(dt);
        // The bounce starts at 6 times the base, 2.4, shrinks to 4 times, 1.6, and grows to 5
        // times, 2.0, before it holds and fades.
        EXPECT_FLOAT_EQ(t().localScale.x, base * 6);

        // The state from the frame before and the one after it together pick the check: the same
        // state twice means a step in progress, a change means a bound was reached.
        int state = icon->stateCtrl, fadeSteps = 0;
        double held = -1;
        float lastScale = t().localScale.x;
        for (int f = 0; f < 400 && obj->activeSelf(); ++f) {
            Frame(dt);
            const Vector3 s = t().localScale;
            EXPECT_EQ(s.y, s.x);
            EXPECT_EQ(s.z, 1);
            // Steps taken in this frame. It may be 0, and then the powers below are 1 and the
            // scale must not have changed.
            const int n = icon->updateCtrl.mUpdateFlame;
            if (state == 21 && icon->stateCtrl == 21) {
                EXPECT_FLOAT_EQ(s.x, lastScale * std::pow(0.8f, n));
            }
            if (state == 21 && icon->stateCtrl == 22) {
                // From 2.4 the steps give 1.92 and then 1.536, which is past the bound, so the
                // scale is set to 1.6.
                EXPECT_EQ(s.x, base * 4);  // stopped at the bound
            }
            if (state == 22 && icon->stateCtrl == 22) {
                EXPECT_FLOAT_EQ(s.x, lastScale * std::pow(1.5f, n));
            }
            if (state == 22 && icon->stateCtrl == 23) {
                EXPECT_EQ(s.x, base * 5);
                held = now;
            }
            if (state == 23 && icon->stateCtrl == 24) {
                EXPECT_GE(now - held, 0.1 - 1e-4);
                // The hold can end only on a frame, so it may last up to one frame longer than 0.1
                // s.
                EXPECT_LT(now - held, 0.1 + dt + 1e-4);
            }
            if (state == 24) {
                fadeSteps += n;
                // The frame that ends the fade also restores the colour, so alpha is compared only
                // while the fade is still running.
                if (icon->stateCtrl == 24) {
                    EXPECT_NEAR(renderer->color.a, std::pow(0.93f, fadeSteps), 1e-4);
                    EXPECT_NEAR(s.x, base * 5 * std::pow(1.02f, fadeSteps), 1e-4);
                }
            }
            state = icon->stateCtrl;
            lastScale = s.x;
        }
        ASSERT_FALSE(obj->activeSelf());
        EXPECT_EQ(icon->stateCtrl, 0);
        EXPECT_GE(fadeSteps, 32);  // 0.93^32 is the first alpha at or below 0.1
        // The last frame may contain steps beyond the 32nd, which are counted here although the
        // fade has stopped. A frame of 0.05 s allows 2 more, so up to 34.
        EXPECT_LE(fadeSteps, 32 + static_cast<int>(dt / 0.02f));
        EXPECT_NEAR(t().localScale.x, base * 5 * std::pow(1.02f, 32), 1e-4);  // the fade stopped at its bound
        EXPECT_EQ(renderer->color, Engine::Color::white());  // so the next use starts opaque
    }
}

// An escape reads as "-3" beside the clock; a combo mark carries the length of
// its run, fades with the badge and leaves nothing behind for the next use.
TEST_F(PenaltyTimeObjCtrlTest, TheMarksCarryTheirNumbers) {
    Engine::GameObject* label = t().Find(PenaltyTimeObjCtrl::LABEL_PATH)->gameObject();
    // A hidden label reads as "none", so the sprite it kept from an earlier mark does not count.
    auto labelSprite = [&] { return label->activeSelf() ? SpriteOf(*label) : std::string("none"); };

    obj->SetActive(true);
    icon->orderActivate(INSECT, BOARD_SCALE);
    EXPECT_EQ(labelSprite(), "Sprites/Puzzle/PenaltyMinus3");

    struct Case {
        int run;
        const char* sprite;
    };
    // Runs above 30 show the 30 sprite, and a run of 1 shows no number. It comes last, so it must
    // also hide the label left by the run of 45.
    for (const Case& k : {Case{2, "Sprites/Puzzle/ComboNum2"}, Case{17, "Sprites/Puzzle/ComboNum17"},
                          Case{45, "Sprites/Puzzle/ComboNum30"}, Case{1, "none"}}) {
        SCOPED_TRACE(k.run);
        obj->SetActive(true);
        // The first combo starts while the penalty mark is still active, so its "-3" must give way
        // to the number.
        icon->orderActivateCombo(INSECT, BOARD_SCALE);
        icon->SetComboNumber(k.run);
        EXPECT_EQ(labelSprite(), k.sprite);
        bool fadedTogether = true;
        for (int f = 0; f < 400 && obj->activeSelf(); ++f) {
            Frame(1.0f / 30);
            if (label->activeSelf() && icon->stateCtrl == 24)
                fadedTogether &= label->GetComponent<Engine::SpriteRenderer>()->color.a == renderer->color.a;
        }
        EXPECT_TRUE(fadedTogether);
        // Checked even when the label was hidden, because the next mark reuses the same renderer.
        EXPECT_EQ(label->GetComponent<Engine::SpriteRenderer>()->color, Engine::Color::white());
    }
}
