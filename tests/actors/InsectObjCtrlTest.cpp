/*
 * Takes one InsectObjCtrl through its orders by advancing a private clock and calling Update by
 * hand. The state number in stateCtrl ties the tests together: an arrival waits in 10, swells in
 * 11, flies in 12, lands in 13 and rests in 20. From rest, an advance goes through 30 to 39, a
 * catch from 40 to 50, and an escape through 60 and 61 back to 0. Most checks run until a state is
 * reached and then compare position, scale and angles with the values that state must leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/InsectObjCtrl.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using Engine::Vector3;

namespace {

class InsectActor : public ::testing::Test {
protected:
    // The clock is installed and the random seed fixed before the insect exists, so each test
    // starts from the same time source and random sequence.
    void SetUp() override {
        Engine::Time::Use(&clock);
        Engine::Random::InitState(1);
        Engine::Log::Clear();
        obj = scene.CreateObject("Insect");
        a = obj->AddComponent<InsectObjCtrl>();
    }
    // The clock is a member of the fixture, so it is detached before it is destroyed.
    void TearDown() override { Engine::Time::Use(nullptr); }

    // One frame of dt seconds.
    void Frame(float dt) {
        // The clock moves first, because Update has to see this frame's time.
        clock.Advance(dt);
        a->Update();
    }
    // Frames of 1/30 s until the state is reached (or the limit).
    bool RunUntil(int state, int maxFrames = 2000) {
        // Returns at once, without a frame, if the state already holds. The limit of 2000 frames
        // is about 67 s of game time. The state is read only between frames, so one entered and
        // left within a single Update goes unseen.
        for (int i = 0; i < maxFrames && a->stateCtrl != state; ++i) Frame(1.0f / 30);
        return a->stateCtrl == state;
    }
    // A beetle resting at `at` with scale 0.3.
    void Rest(Vector3 at, const std::string& name = "Kanabun") {
        // Goes through the whole arrival instead of setting stateCtrl to 20, so scale, angles and
        // target are those of a real landing.
        a->orderInstantiate({-7, 0, -0.5f}, at, 0.3f, {0, 0, 0}, 0.3f, name);
        ASSERT_TRUE(RunUntil(20));
    }
    Vector3 Pos() const { return obj->transform.position(); }

    Engine::FrameClock clock;
    Engine::Scene scene{"Test"};
    Engine::GameObject* obj = nullptr;
    InsectObjCtrl* a = nullptr;
};

}  // namespace

TEST_F(InsectActor, OrdersOutsideTheirStatesAreRefusedWithTheirLine) {
    struct Case {
        int state;
        const char* order;
        std::function<void(InsectObjCtrl&)> call;
    };
    const Vector3 p{1, 2, 0};
    // Each row pairs an order with a state that must refuse it. The finished states count too: 39
    // refuses a catch and 40 refuses an escape.
    const std::vector<Case> cases = {
        {20, "orderInstantiate", [&](InsectObjCtrl& x) { x.orderInstantiate(p, p, 1, {}, 1, "Kanabun"); }},
        {0, "orderReput", [&](InsectObjCtrl& x) { x.orderReput(p, {}, 0); }},
        {40, "orderReput", [&](InsectObjCtrl& x) { x.orderReput(p, {}, 0); }},
        {30, "orderAdvance", [&](InsectObjCtrl& x) { x.orderAdvance(p); }},
        {10, "orderAdvance", [&](InsectObjCtrl& x) { x.orderAdvance(p); }},
        {20, "orderEndOfAdvance", [&](InsectObjCtrl& x) { x.orderEndOfAdvance(); }},
        {12, "orderCatch", [&](InsectObjCtrl& x) { x.orderCatch(p); }},
        {39, "orderCatch", [&](InsectObjCtrl& x) { x.orderCatch(p); }},
        {0, "orderEscape", [&](InsectObjCtrl& x) { x.orderEscape(p, p); }},
        {40, "orderEscape", [&](InsectObjCtrl& x) { x.orderEscape(p, p); }},
    };
    for (const Case& c : cases) {
        Engine::Log::Clear();
        a->stateCtrl = c.state;
        // A marker that differs from p, so an order that stored its target before refusing would
        // be noticed.
        a->toPos = {5, 5, 5};
        c.call(*a);
        EXPECT_EQ(a->stateCtrl, c.state) << c.order;
        EXPECT_EQ(a->toPos, (Vector3{5, 5, 5})) << c.order;
        // The whole log is compared, so a refusal writes exactly one line, for example one ending
        // in "orderReput stateCtrl=40". That is why the log is cleared for each row.
        EXPECT_EQ(Engine::Log::Lines(),
                  (std::vector<std::string>{"!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!ERROR: " + std::string(c.order) +
                                            " stateCtrl=" + std::to_string(c.state)}));
    }
    // Always accepted.
    Engine::Log::Clear();
    a->stateCtrl = 44;
    a->SetToPos(p);
    EXPECT_EQ(a->toPos, p);
    // Deactivating works from any state, here 44: it resets the state to 0, parks the insect at
    // height 100 and switches the object off without logging.
    a->orderDeactivate();
    EXPECT_EQ(a->stateCtrl, 0);
    EXPECT_EQ(Pos(), (Vector3{0, 100, 0}));
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

TEST_F(InsectActor, FliesInAndLandsOnItsCell) {
    const Vector3 cell{1.5f, -2, 0.02f};
    a->orderInstantiate({-7.4f, 3, -0.5f}, cell, 0.2f, {-180, 0, -90}, 0.26f, "Hiratakuwa");
    EXPECT_EQ(a->stateCtrl, 10);
    EXPECT_EQ(obj->transform.localScale, (Vector3{0.26f, 0.26f, 1}));
    // The speed of 0.2 along the direction the insect faces gives the first movement vector.
    EXPECT_EQ(a->moveVec, (Vector3{0, 0.2f, 0}));  // a fresh object faces up
    EXPECT_TRUE(a->IsStateMoving());
    ASSERT_TRUE(RunUntil(12));
    // In flight the insect is 1.2 times its resting size, 0.312 here; landing brings it back to
    // 0.26.
    EXPECT_FLOAT_EQ(a->scaleVal, 0.26f * 1.2f);
    ASSERT_TRUE(RunUntil(20));
    // Compared exactly: the landing has to put the insect on the cell, not just near it.
    EXPECT_EQ(Pos(), cell);
    EXPECT_EQ(obj->transform.localScale, (Vector3{0.26f, 0.26f, 1}));
    EXPECT_EQ(obj->transform.localEulerAngles, (Vector3{-180, 0, -90}));
    EXPECT_TRUE(a->IsStateOrder());
}

TEST_F(InsectActor, AFrameWithoutStepsMovesNothingInTheStepStates) {
    a->orderInstantiate({-7, 0, -0.5f}, {3, 3, 0}, 0.2f, {}, 0.3f, "Kanabun");
    ASSERT_TRUE(RunUntil(12));
    Frame(1.0f / 30);  // under way
    // The states are forced one after another on the same insect, so only the frame after each
    // snapshot is judged.
    for (int state : {11, 12, 13, 44, 60, 61}) {
        a->stateCtrl = state;
        Frame(0.0f);  // leftover time below one step: no step this frame
        const Vector3 pos = Pos(), scale = obj->transform.localScale, rot = obj->transform.localEulerAngles;
        const float sv = a->scaleVal;
        const Vector3 mv = a->moveVec;
        Frame(0.001f);
        // mUpdateFlame is the number of fixed steps taken in this frame. Zero confirms that 1 ms
        // was too short for one, which the checks below depend on.
        EXPECT_EQ(a->updateCtrl.mUpdateFlame, 0);
        EXPECT_EQ(Pos(), pos) << state;
        EXPECT_EQ(obj->transform.localScale, scale) << state;
        EXPECT_EQ(obj->transform.localEulerAngles, rot) << state;
        EXPECT_EQ(a->scaleVal, sv) << state;
        EXPECT_EQ(a->moveVec, mv) << state;
        EXPECT_EQ(a->stateCtrl, state);
    }
}

TEST_F(InsectActor, AFlightThatRunsOutOfItsAllowanceLandsExactly) {
    // Far too slow to arrive in 10 s.
    const Vector3 target{4, 7, 0.03f};
    // The way is about 19.4 units long (11 across, 16 up), so at this speed only the time limit
    // can end the flight.
    a->orderInstantiate({-7, -9, -0.5f}, target, 0.001f, {}, 0.3f, "Kanabun");
    ASSERT_TRUE(RunUntil(12));
    int frames = 0;
    // Ten seconds in frames of 0.05 s are 200 frames. The cap of 400 only stops a flight that
    // would never end, and the lower bound of 190 rules out an early jump to the target.
    while (a->stateCtrl == 12 && frames < 400) {
        Frame(0.05f);
        ++frames;
    }
    // The last step goes the whole remaining way (to float rounding).
    EXPECT_EQ(a->stateCtrl, 13);
    EXPECT_NEAR(Pos().x, target.x, 1e-5);
    EXPECT_NEAR(Pos().y, target.y, 1e-5);
    EXPECT_NEAR(Pos().z, target.z, 1e-5);
    EXPECT_GE(frames, 190);  // it flew its whole allowance first
    ASSERT_TRUE(RunUntil(20));
    EXPECT_EQ(Pos(), target);
}

TEST_F(InsectActor, HopsForwardAndAHopWithinReachEndsInTheSameFrame) {
    Rest({0, 0, 0.01f});
    a->orderAdvance({0, 0.5f, 0.01f});  // hop length 0.3 x 1.3 = 0.39
    EXPECT_EQ(a->stateCtrl, 30);
    // The first hop needs no wait: y goes from 0 to 0.39, which leaves 0.11 to the target.
    Frame(1.0f / 30);
    EXPECT_EQ(a->stateCtrl, 30);
    EXPECT_NEAR(Pos().y, 0.39f, 1e-6);
    EXPECT_EQ(obj->transform.localEulerAngles, (Vector3{0, 0, -10}));  // the first wiggle
    Frame(1.0f / 30);  // the next hop waits 0.1 s
    EXPECT_NEAR(Pos().y, 0.39f, 1e-6);
    // With the frame before, more than 0.1 s has now passed, so the second hop is due. The
    // remaining 0.11 is less than a hop, so it stops exactly on the target and the state becomes
    // 39.
    clock.Advance(0.1f);
    a->Update();
    EXPECT_EQ(a->stateCtrl, 39);
    EXPECT_EQ(Pos(), (Vector3{0, 0.5f, 0.01f}));
    EXPECT_TRUE(a->IsStateCompAdvance());
    // Ending the advance returns the insect to rest and takes out the tilt left by the wiggle.
    a->orderEndOfAdvance();
    EXPECT_EQ(a->stateCtrl, 20);
    EXPECT_EQ(obj->transform.localEulerAngles, (Vector3{0, 0, 0}));

    // Nearer than one hop: reached in the frame of the order's first hop.
    a->orderAdvance({0, 0.8f, 0.01f});
    Frame(1.0f / 30);
    EXPECT_EQ(a->stateCtrl, 39);
    EXPECT_EQ(Pos(), (Vector3{0, 0.8f, 0.01f}));
}

// A refused pinch tints the insect red at once; the tint fades back to white by
// itself, leaves the insect's state and place alone, and a parked insect is clean.
TEST_F(InsectActor, AMissedPinchFlushesTheInsectRedForAMoment) {
    // Added after the insect component, so the tint must also reach a renderer that was attached
    // later.
    auto* r = obj->AddComponent<Engine::SpriteRenderer>();
    Rest({1, 1, 0.01f});
    const Vector3 at = Pos();
    a->ShowMissed();
    Frame(1.0f / 30);
    EXPECT_EQ(r->color.r, 1);
    // Red stays full while green drops, which is what makes the white sprite look red.
    EXPECT_LT(r->color.g, 0.6f);
    const float first = r->color.g;
    Frame(0.2f);
    EXPECT_GT(r->color.g, first);
    EXPECT_EQ(a->stateCtrl, 20);
    EXPECT_EQ(Pos().x, at.x);
    for (int i = 0; i < 30; ++i) Frame(1.0f / 30);
    EXPECT_FALSE(a->IsShowingMissed());
    EXPECT_EQ(r->color, Engine::Color::white());

    // Deactivated in the middle of a tint: the colour must be white at once, with no further frame
    // to fade it.
    a->ShowMissed();
    Frame(1.0f / 30);
    a->orderDeactivate();
    EXPECT_EQ(r->color, Engine::Color::white());
}

TEST_F(InsectActor, ACatchEndsInTheCageAtHalfScale) {
    Rest({0, 0, 0.01f});
    a->orderCatch({0, -7, 0});
    EXPECT_EQ(a->stateCtrl, 40);
    // The resting place varies within a box around the given point, from -0.5 to 0.5 across and
    // from -0.4 to +0.1 in height, so the checks are ranges.
    EXPECT_GE(a->toPos.x, -0.5f);
    EXPECT_LE(a->toPos.x, 0.5f);
    EXPECT_GE(a->toPos.y, -7.4f);
    EXPECT_LE(a->toPos.y, -6.9f);
    Frame(0.0f);
    EXPECT_EQ(a->stateCtrl, 41);  // acts without waiting for steps
    EXPECT_EQ(Pos().z, -1);
    EXPECT_GT(obj->transform.localScale.x, 0.3f);  // visibly lifted in the same frame
    ASSERT_TRUE(RunUntil(43));
    // Lifted to 1.5 times the resting scale of 0.3, then shrunk to half of it, 0.15, by the time
    // it is in the cage.
    EXPECT_FLOAT_EQ(obj->transform.localScale.x, 0.45f);
    ASSERT_TRUE(RunUntil(50));
    EXPECT_TRUE(a->IsStateCompCatch());
    EXPECT_FLOAT_EQ(obj->transform.localScale.x, 0.15f);
    // The insect comes from above and must not end below its target height.
    EXPECT_GE(Pos().y, a->toPos.y);
    Frame(1);
    EXPECT_EQ(a->stateCtrl, 50);  // until the controller clears the board
}

TEST_F(InsectActor, AnEscapeSwellsFliesOffAndEndsInactiveWhereItIs) {
    Rest({1, 1, 0.01f});
    // The order itself brings the insect forward to z -0.5, before any frame runs.
    a->orderEscape({0, 9, 0}, {0.1f, 0, 0});
    EXPECT_EQ(a->stateCtrl, 60);
    EXPECT_EQ(Pos().z, -0.5f);
    ASSERT_TRUE(RunUntil(61));
    EXPECT_FLOAT_EQ(a->scaleVal, 0.45f);
    ASSERT_TRUE(RunUntil(0));
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_GE(Pos().y, 9 - 0.11f);
    // Height 100 is where orderDeactivate parks an insect; an escaped one is switched off without
    // being moved there.
    EXPECT_NE(Pos().y, 100);
}

TEST_F(InsectActor, ReputWhileWaitingOnlyChangesTheTargetAndWait) {
    Rest({1, 1, 0.01f});
    a->orderReput({2, 2, 0.02f}, {0, 0, 90}, 0.5f);
    EXPECT_EQ(a->stateCtrl, 10);
    EXPECT_EQ(Pos(), (Vector3{1, 1, 0.01f}));  // takes off from where it is
    // Uses 0.2 s of the 0.5 s wait, so the second order arrives before take-off. The insect must
    // then land with the second order's cell and angle.
    Frame(0.2f);
    EXPECT_EQ(a->stateCtrl, 10);
    a->orderReput({-2, -2, 0.03f}, {0, 0, 180}, 0.3f);
    EXPECT_EQ(a->stateCtrl, 10);
    EXPECT_EQ(a->toPos, (Vector3{-2, -2, 0.03f}));
    EXPECT_FLOAT_EQ(a->updateCtrl.mTimer[0], 0.3f);
    ASSERT_TRUE(RunUntil(20));
    EXPECT_EQ(Pos(), (Vector3{-2, -2, 0.03f}));
    EXPECT_EQ(obj->transform.localEulerAngles, (Vector3{0, 0, 180}));
}

TEST_F(InsectActor, TheHornetHoversAroundItsCellAndIsNeverTurnedInFlight) {
    a->orderInstantiate({7, 0, -0.5f}, {0, 0, 0.01f}, 0.2f, {0, 0, 0}, 0.3f, "BigBee");
    ASSERT_TRUE(RunUntil(12));
    Frame(1.0f / 30);
    const Vector3 r = obj->transform.localEulerAngles;
    EXPECT_EQ(r.z, 0);
    // A y angle of 180 mirrors the sprite left to right; z stays 0, so the hornet keeps upright
    // whichever way it flies.
    EXPECT_TRUE(r.y == 0 || r.y == 180);
    ASSERT_TRUE(RunUntil(20));
    float lo = 1e9f, hi = -1e9f;
    // Ten seconds of hovering, long enough to reach both ends. They are compared as exact bounds,
    // 0.15 above and below the cell's height of 0.
    for (int i = 0; i < 300; ++i) {
        Frame(1.0f / 30);
        lo = std::min(lo, Pos().y);
        hi = std::max(hi, Pos().y);
    }
    EXPECT_FLOAT_EQ(lo, -0.15f);
    EXPECT_FLOAT_EQ(hi, 0.15f);
    // A hover move happens even in a frame without steps.
    const float y = Pos().y;
    Frame(0.001f);
    EXPECT_NE(Pos().y, y);
}

TEST_F(InsectActor, ReputWhileStillUnderWayReAimsItAtTheNewCell) {
    // A reshuffle that comes while insects still fly from an earlier one: each
    // is sent on to its new cell from where it is, swelling, flying or landing.
    for (int state : {11, 12, 13}) {
        SCOPED_TRACE(state);
        // Brings the insect back to state 0, since orderInstantiate is refused elsewhere. This
        // also switches the object off, hence the next line.
        a->orderDeactivate();
        obj->SetActive(true);
        Engine::Log::Clear();
        a->orderInstantiate({-7, 0, -0.5f}, {1, 1, 0.01f}, 0.3f, {0, 0, 0}, 0.3f, "Kanabun");
        ASSERT_TRUE(RunUntil(state));
        const Vector3 from = Pos();
        const Vector3 cell{-2, 3, 0.04f};
        a->orderReput(cell, {0, 0, 90}, 0.5f);
        EXPECT_TRUE(Engine::Log::Lines().empty());
        EXPECT_EQ(a->toPos, cell);
        EXPECT_TRUE(a->IsStateMoving());
        // Only x and y are compared, so the order may still change the depth.
        EXPECT_EQ(Pos().x, from.x);  // no jump: it goes on from where it is
        EXPECT_EQ(Pos().y, from.y);
        ASSERT_TRUE(RunUntil(20));
        EXPECT_EQ(Pos(), cell);
        EXPECT_EQ(obj->transform.localEulerAngles, (Vector3{0, 0, 90}));
    }
}
