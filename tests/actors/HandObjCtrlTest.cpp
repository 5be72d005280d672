/*
 * Puts one hand through its follow state, its scripted gestures and its turns, and compares what
 * it shows with what is expected. The fixture spawns the hand, switches it on and runs a frame, so
 * a test starts in state 10. For the timing test, Look puts the visible state into words,
 * RunScript turns differences between frames into events, and ExpectTimeline checks their order
 * and gaps. A finished gesture leaves the hand off, so a replay has to switch the object on and
 * call orderChangeActive again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actors/ActorTestSupport.h"
#include "actors/HandObjCtrl.h"
#include "platform/engine/Math.h"

using actortest::Event;
using actortest::Expected;
using Engine::Vector3;

namespace {

// Logged turns are compared as whole lines, so the number of marks and the closing blank both
// count.
const std::string BANG = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! ";
constexpr float BOARD_SCALE = 0.4f;
// The three places differ from one another, so that Look can tell them apart.
const Vector3 START{1, 2, -1}, TO{1.2f, 2.5f, -1}, ORG{1.3f, 2.7f, -1};

class HandObjCtrlTest : public actortest::ActorScene {
protected:
    HandObjCtrlTest() {
        hand = Spawn<HandObjCtrl>("Prefabs/Hand");
        obj = hand->gameObject();
        obj->transform.SetPosition(START);
        hand->orderChangeActive(BOARD_SCALE);
        Frame(1.0f / 30);  // its first frame: following the finger
    }

    // What the hand shows, in words: image, scale as a factor of the board scale,
    // where it is, whether it is on.
    std::vector<std::string> Look() const {
        const Vector3 s = obj->transform.localScale, p = obj->transform.position();
        const bool flat = s.y == s.x && s.z == 1;
        // The pinch scripts move the hand only to keep its pinch point still.
        const Vector3 q = hand->PinchPoint();
        const bool pinchKept = std::abs(q.x - pinchAtStart.x) < 1e-4f && std::abs(q.y - pinchAtStart.y) < 1e-4f;
        // A pinch shifts the hand while it scales, yet counts as "start" as long as its pinch
        // point is kept. TO and ORG are excluded from that test so that a push to either is still
        // reported by name.
        std::string at = p == START || (p != TO && p != ORG && pinchKept) ? "start"
                         : p == TO                                        ? "to"
                         : p == ORG                                       ? "org"
                                                                          : "elsewhere";
        return {"sprite=" + SpriteOf(*obj), "scale=" + (flat ? Num(s.x / BOARD_SCALE) : "uneven"), "pos=" + at,
                obj->activeSelf() ? "on" : "off"};
    }

    // Frames of dt until the hand switches off, noting each change.
    std::vector<Event> RunScript(float dt) {
        std::vector<Event> events;
        // Taken after the gesture was ordered but before its first frame, so a change made by the
        // order itself would not be recorded as an event.
        std::vector<std::string> before = Look();
        // The longest gesture lasts 0.4 s, and 200 of the shortest frames last 2.2 s. A hand that
        // never switches off ends the loop without its "off" event, and the timeline check fails.
        for (int i = 0; i < 200 && obj->activeSelf(); ++i) {
            const size_t sounds = SoundCount();
            Frame(dt);
            const std::vector<std::string> after = Look();
            std::string what;
            // Changes of one frame are joined into one event, with the sounds last. An entry that
            // stays the same adds no word, which is why the later miss rows name no scale.
            for (size_t k = 0; k < after.size(); ++k)
                if (after[k] != before[k]) what += " " + after[k];
            for (const std::string& s : SoundsSince(sounds)) what += " sound=" + s;
            if (!what.empty()) events.push_back({now, what.substr(1)});
            before = after;
        }
        return events;
    }

    HandObjCtrl* hand = nullptr;
    Engine::GameObject* obj = nullptr;
    Vector3 pinchAtStart;
};

}  // namespace

TEST_F(HandObjCtrlTest, SwitchedOnItShowsTheOpenHandEnlargedOverTheFinger) {
    EXPECT_EQ(hand->stateCtrl, 10);
    EXPECT_EQ(hand->setScript, 1);
    EXPECT_EQ(hand->orderScript, 1);
    EXPECT_FLOAT_EQ(hand->orgScale, BOARD_SCALE);
    EXPECT_EQ(SpriteOf(*obj), "Sprites/PickupOpen");
    // The follow size is 1.25 times the board scale: 0.4 * 1.25 = 0.5.
    EXPECT_EQ(obj->transform.localScale, (Vector3{0.5f, 0.5f, 1}));
    Frame(1.0f / 30);
    EXPECT_EQ(hand->stateCtrl, 10);  // it waits for the play loop
    EXPECT_EQ(obj->transform.position(), START);
}

TEST_F(HandObjCtrlTest, ScriptsShowTheirImagesAndSoundsOnTimeAtAnyFrameRate) {
    struct Script {
        const char* name;
        std::function<void(HandObjCtrl&)> start;
        std::vector<Expected> changes;
    };
    // Each wait counts from the change before it, so the catch lasts 0.4 s in all, the miss 0.35 s
    // and the push 0.3 s. Scales are factors of the board scale.
    const std::vector<Script> scripts = {
        {"catch",
         [](HandObjCtrl& h) { h.orderStartCatchSuccess(); },
         {{0, "sprite=Sprites/PickupClose scale=0.75 sound=SePickupOk@0.7"},
          {0.2f, "scale=1.125"},
          {0.2f, "off"}}},
        {"miss",
         [](HandObjCtrl& h) { h.orderStartCatchFailure(); },
         {{0, "sprite=Sprites/PickupClose scale=0.75 sound=SePickupNg@0.7"},
          {0.05f, "sprite=Sprites/PickupOpen"},
          {0.05f, "sprite=Sprites/PickupClose sound=SePickupNg@0.3"},
          {0.05f, "sprite=Sprites/PickupOpen"},
          {0.2f, "off"}}},
        {"push",
         [](HandObjCtrl& h) { h.orderStartMakeAdvance(TO, ORG); },
         {{0, "sprite=Sprites/PickupTap scale=0.75 pos=to sound=SePickHit@0.5"},
          {0.05f, "pos=org"},
          {0.05f, "pos=to sound=SePickHit@0.7"},
          {0.2f, "off"}}},
    };
    for (float dt : actortest::FRAME_TIMES) {
        for (const Script& s : scripts) {
            SCOPED_TRACE(std::string(s.name) + " at dt " + Num(dt));
            obj->SetActive(true);
            obj->transform.SetPosition(START);
            hand->orderChangeActive(BOARD_SCALE);
            Frame(dt);
            // Look compares with this point, so it must be taken after the hand is back at START
            // in its follow size and before the gesture begins.
            pinchAtStart = hand->PinchPoint();
            const double start = now;
            s.start(*hand);
            actortest::ExpectTimeline(RunScript(dt), s.changes, start, dt);
            // Switching off has to clear the state and both script numbers, or the next round
            // would not start afresh.
            EXPECT_EQ(hand->stateCtrl, 0);
            EXPECT_EQ(hand->setScript, 0);
            EXPECT_EQ(hand->orderScript, 0);
        }
    }
}

// The play loop puts the hand so that its pinch point lies on the insect at the
// follow scale; the fist must close on that point, whatever the hand's angle.
TEST_F(HandObjCtrlTest, ThePinchClosesAndLiftsOnThePointItWasPlacedOver) {
    for (float angle : {0.0f, -90.0f, 180.0f, 90.0f}) {
        for (bool success : {true, false}) {
            SCOPED_TRACE(Num(angle) + (success ? " catch" : " miss"));
            obj->SetActive(true);
            obj->transform.SetPosition(START);
            hand->orderChangeActive(BOARD_SCALE);
            hand->changeOrderEulerZ(angle);
            const float a = angle * Engine::Deg2Rad;
            // The insect: the hand's place minus the play loop's offset for that angle.
            const float ox = 1.5f * BOARD_SCALE, oy = -6.8f * BOARD_SCALE;
            // This is a plane rotation of the offset (0.6, -2.72). At 0 degrees the insect lies at
            // (0.4, 4.72), at 90 degrees at (-1.72, 1.4).
            const Vector3 insect{START.x - (ox * std::cos(a) - oy * std::sin(a)),
                                 START.y - (ox * std::sin(a) + oy * std::cos(a)), START.z};
            auto onInsect = [&] {
                const Vector3 q = hand->PinchPoint();
                return std::abs(q.x - insect.x) < 1e-4f && std::abs(q.y - insect.y) < 1e-4f;
            };
            // Tested before the gesture too, so that a later failure points at the gesture and not
            // at the placing.
            EXPECT_TRUE(onInsect());
            if (success) hand->orderStartCatchSuccess();
            else hand->orderStartCatchFailure();
            // Forty frames are about 1.3 s, longer than either gesture. The pinch point is also
            // checked in the frame that switches the hand off.
            for (int i = 0; i < 40 && obj->activeSelf(); ++i) {
                Frame(1.0f / 30);
                EXPECT_TRUE(onInsect()) << "frame " << i;
            }
            EXPECT_FALSE(obj->activeSelf());
        }
    }
}

TEST_F(HandObjCtrlTest, ChangeOrderScriptShowsOnlyANewImageAndRemembersAnyNumber) {
    struct Step {
        int script;
        const char* sprite;
        float scale;  // displayed, as a factor of the board scale
    };
    // Each step starts from a squeezed hand, so a reset of the scale shows.
    const Step steps[] = {
        {3, "Sprites/PickupTap", 1.25f},    // new image, scale back to the follow size
        {3, "Sprites/PickupTap", 0.5f},     // already shown: nothing happens
        {1, "Sprites/PickupOpen", 1.25f},
        {0, "Sprites/PickupOpen", 0.5f},    // no image of its own, but remembered...
        {1, "Sprites/PickupOpen", 1.25f},   // ...so the open hand is applied again
        {7, "Sprites/PickupOpen", 0.5f},
        {2, "Sprites/PickupClose", 1.25f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.script);
        // Half the board scale is a size the follow state never sets. Finding 0.5 afterwards means
        // the call left the scale alone, 1.25 that it applied an image.
        obj->transform.localScale = {0.5f * BOARD_SCALE, 0.5f * BOARD_SCALE, 1};
        hand->changeOrderScript(s.script);
        EXPECT_EQ(hand->orderScript, s.script);
        EXPECT_EQ(hand->setScript, s.script);
        EXPECT_EQ(SpriteOf(*obj), s.sprite);
        EXPECT_FLOAT_EQ(obj->transform.localScale.x, s.scale * BOARD_SCALE);
        EXPECT_FLOAT_EQ(obj->transform.localScale.y, s.scale * BOARD_SCALE);
    }
}

TEST_F(HandObjCtrlTest, ChangeOrderEulerZTurnsByTheShortestDifferenceAndLogsIt) {
    struct Case {
        float from, to, delta;
        const char* line;  // after the exclamation marks; "" when nothing is turned
    };
    const Case cases[] = {
        {0, 90, 90, "0 to 90 EulerAngle=90"},
        {170, -170, 20, "170 to -170 EulerAngle=20"},
        {-170, 170, -20, "-170 to 170 EulerAngle=-20"},
        {-90, 90, 180, "-90 to 90 EulerAngle=180"},
        {90, -90, 180, "90 to -90 EulerAngle=180"},  // -180 is taken as +180
        {10, 10.5f, 0.5f, "10 to 10.5 EulerAngle=0.5"},
        {45, 45, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The hand keeps its angle as a number beside the transform, so both must be set to make a
        // consistent start.
        hand->setEulerZ = c.from;
        obj->transform.localEulerAngles = {0, 0, c.from};
        Engine::Log::Clear();
        hand->changeOrderEulerZ(c.to);
        // The log is expected to hold a single line, so a second turn would be caught there as
        // well as in the angle.
        hand->changeOrderEulerZ(c.to);  // the same angle again turns nothing
        EXPECT_EQ(hand->orderEulerZ, c.to);
        EXPECT_EQ(hand->setEulerZ, c.to);
        float turned = obj->transform.localEulerAngles.z - c.from;
        // Brings the difference into the range above -180 up to 180: from 170 to -170 it is -340
        // at first, and 20 after adding 360.
        if (turned > 180) turned -= 360;
        if (turned <= -180) turned += 360;
        EXPECT_NEAR(std::fabs(turned), std::fabs(c.delta), 1e-4);  // +180 and -180 are one turn
        // The sign is checked for smaller turns only, since a half turn ends at the same angle
        // either way.
        if (std::fabs(c.delta) < 180) {
            EXPECT_NEAR(turned, c.delta, 1e-4);
        }
        if (*c.line) {
            EXPECT_EQ(Engine::Log::Lines(), std::vector<std::string>{BANG + c.line});
        } else {
            EXPECT_TRUE(Engine::Log::Lines().empty());
        }
    }
}

TEST_F(HandObjCtrlTest, TheTurnIsAboutTheWorldZAxisEvenWhenTheHandIsMirrored) {
    // A half turn about y or x makes the hand's own z axis point the other way, so simply adding
    // 40 to its z angle would turn it backwards on the screen.
    for (const Vector3 start : {Vector3{0, 0, 30}, Vector3{0, 180, 30}, Vector3{180, 0, -60}}) {
        SCOPED_TRACE(Num(start.x) + "," + Num(start.y) + "," + Num(start.z));
        obj->transform.localEulerAngles = start;
        hand->setEulerZ = 0;
        const Engine::Matrix4 before = Engine::Matrix4::RotateEuler(start);
        hand->changeOrderEulerZ(40);
        // Multiplying from the left applies the turn in world space, after whatever rotation the
        // hand already had.
        const Engine::Matrix4 want = Engine::Matrix4::RotateEuler({0, 0, 40}) * before;
        // Different Euler angles can describe the same rotation, so the matrices are compared and
        // not the angles.
        const Engine::Matrix4 got = Engine::Matrix4::RotateEuler(obj->transform.localEulerAngles);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], 1e-5) << r << "," << c;
    }
}

TEST_F(HandObjCtrlTest, SwitchedOffItKeepsItsAngleForTheNextUse) {
    hand->changeOrderEulerZ(-90);
    hand->changeOrderScript(3);
    hand->orderChangeDeactive();
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(hand->stateCtrl, 0);
    EXPECT_EQ(hand->setScript, 0);
    EXPECT_EQ(hand->orderScript, 0);
    // Switching off clears the scripts but leaves the transform's angle alone.
    EXPECT_FLOAT_EQ(obj->transform.localEulerAngles.z, -90);

    obj->SetActive(true);
    hand->orderChangeActive(BOARD_SCALE);
    // The remembered angle has to agree with the transform when the hand returns. If it were 0
    // here, the call for 0 below would see no difference and leave the hand at -90.
    EXPECT_FLOAT_EQ(hand->setEulerZ, -90);
    EXPECT_FLOAT_EQ(obj->transform.localEulerAngles.z, -90);
    Engine::Log::Clear();
    hand->changeOrderEulerZ(0);  // turned back from its true angle
    EXPECT_FLOAT_EQ(obj->transform.localEulerAngles.z, 0);
    EXPECT_EQ(Engine::Log::Lines(), std::vector<std::string>{BANG + "-90 to 0 EulerAngle=90"});
}

TEST_F(HandObjCtrlTest, AScriptStartedDuringAnotherReplacesItAndKeepsTheTimer) {
    hand->orderStartCatchSuccess();
    Frame(1.0f / 30);
    // State 21 means that the catch has shown its first image and is now waiting on the 0.2 s
    // timer.
    ASSERT_EQ(hand->stateCtrl, 21);
    const size_t sounds = SoundCount();
    hand->orderStartMakeAdvance(TO, ORG);
    EXPECT_FLOAT_EQ(hand->updateCtrl.mTimer[0], 0.2f);  // left as the pinch set it
    // The push appears in the very next frame although 0.2 s are still on the timer, so its
    // opening state must not wait for it.
    Frame(1.0f / 30);
    EXPECT_EQ(hand->stateCtrl, 41);
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"SePickHit@0.5"});
    EXPECT_EQ(obj->transform.position(), TO);
    EXPECT_EQ(SpriteOf(*obj), "Sprites/PickupTap");
}
