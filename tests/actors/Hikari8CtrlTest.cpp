/*
 * Steps Hikari8Ctrl frame by frame on one image object and checks what its blinking, turning and
 * idle modes do to scale and rotation. Watch runs the frames and notes an event whenever the text
 * made by Look differs from the frame before, so a test compares a list of readings. Scale or
 * angles are set by hand before a mode starts, which shows what its Init call resets and what it
 * keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorTestSupport.h"
#include "actors/Hikari8Ctrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using actortest::Event;
using actortest::Expected;

namespace {

class Hikari8CtrlTest : public actortest::ActorScene {
protected:
    Hikari8CtrlTest() {
        obj = scene().CreateObject("ImageHikari1");
        obj->AddComponent<Engine::RectTransform>();
        obj->AddComponent<Engine::Image>();
        flash = obj->AddComponent<Hikari8Ctrl>();
    }

    // Frames of dt for `seconds`, noting each change of scale or angle.
    std::vector<Event> Watch(float dt, float seconds) {
        std::vector<Event> events;
        std::string before = Look();
        // The margin of 1e-6 keeps rounding in the summed frame times from adding one frame too
        // many.
        for (double end = now + seconds; now < end - 1e-6;) {
            Frame(dt);
            const std::string after = Look();
            if (after != before) events.push_back({now, after});
            before = after;
        }
        return events;
    }
    std::string Look() const {
        const Engine::Vector3 s = obj->transform.localScale, e = obj->transform.localEulerAngles;
        // A z other than 1 also reads as uneven, so a hidden image must be 0, 0, 1 to give
        // "scale=0".
        const std::string scale = s.x == s.y && s.z == 1 ? Num(s.x) : "uneven";
        return "scale=" + scale + " rot=" + Num(e.x) + "," + Num(e.y) + "," + Num(e.z);
    }

    Engine::GameObject* obj = nullptr;
    Hikari8Ctrl* flash = nullptr;
};

}  // namespace

TEST_F(Hikari8CtrlTest, TheFlushBlinksThroughHiddenAndItsTwoSizesOneBeatPerInterval) {
    struct Case {
        bool reverse;
        std::vector<Expected> beats;
    };
    // Base 0.8: hidden, 0.9 and 1.3 times it.
    const Case cases[] = {
        {false, {{0, "scale=0 rot=0,0,0"}, {0.4f, "scale=0.72 rot=0,0,0"}, {0.4f, "scale=1.04 rot=0,0,0"},
                 {0.4f, "scale=0 rot=0,0,0"}, {0.4f, "scale=0.72 rot=0,0,0"}}},
        {true, {{0, "scale=0 rot=0,0,0"}, {0.4f, "scale=1.04 rot=0,0,0"}, {0.4f, "scale=0.72 rot=0,0,0"},
                {0.4f, "scale=0 rot=0,0,0"}, {0.4f, "scale=1.04 rot=0,0,0"}}},
    };
    for (float dt : actortest::FRAME_TIMES) {
        for (const Case& c : cases) {
            SCOPED_TRACE((c.reverse ? "backwards at dt " : "forwards at dt ") + Num(dt));
            // A scale of 3 belongs to no beat, so the step to hidden counts as a change whatever
            // the last case left.
            obj->transform.localScale = {3, 3, 1};
            obj->transform.localEulerAngles = {0, 0, 45};  // left from a turn: put straight
            flash->InitFlush(0.4f, 0.8f, c.reverse);
            const double start = now;
            // The beat times are gaps: the fifth beat falls at 1.6 s and the next would come at
            // 2.0 s, so 1.8 s catches exactly five.
            actortest::ExpectTimeline(Watch(dt, 1.8f), c.beats, start, dt);
        }
    }
}

TEST_F(Hikari8CtrlTest, TheRoundTurnsInStepsWrappingAtAHalfTurn) {
    struct Case {
        bool reverse;
        std::vector<std::string> angles;
    };
    // Steps of 100 degrees: 100, then 200 wraps to -160, -60, 40, 140, and 240 wraps to -120.
    // Reverse mirrors the signs.
    const Case cases[] = {
        {false, {"100", "-160", "-60", "40", "140", "-120"}},
        {true, {"-100", "160", "60", "-40", "-140", "120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse);
        obj->transform.localEulerAngles = {0, 180, 10};
        flash->InitRound(0.5f, 100, c.reverse);
        EXPECT_EQ(obj->transform.localEulerAngles, (Engine::Vector3{0, 0, 0}));
        EXPECT_EQ(flash->stateCtrl, 10);
        // Six turns 0.5 s apart fit into 2.7 s only because the first does not wait a whole
        // interval.
        const std::vector<Event> turns = Watch(1.0f / 30, 2.7f);
        std::vector<std::string> got;
        // Keeps the text after the last comma, the z angle. A change in scale, x or y would still
        // add an entry and fail the comparison.
        for (const Event& e : turns) got.push_back(e.what.substr(e.what.rfind(',') + 1));
        EXPECT_EQ(got, c.angles);
    }
}

TEST_F(Hikari8CtrlTest, IdleStandsStillAndStraight) {
    flash->InitFlush(0.4f, 1, false);
    // Long enough to pass the beat at 0.4 s, so idle starts from a visible size.
    Watch(1.0f / 30, 0.5f);
    obj->transform.localEulerAngles = {0, 0, 30};
    // Read before InitIdle, so the last check covers both the call and the two seconds after it.
    const Engine::Vector3 scale = obj->transform.localScale;
    flash->InitIdle();
    EXPECT_EQ(flash->stateCtrl, 0);
    EXPECT_EQ(obj->transform.localEulerAngles, (Engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(Watch(1.0f / 30, 2).empty());
    EXPECT_EQ(obj->transform.localScale, scale);
}
