#include <gtest/gtest.h>

#include <vector>

#include "core/QuorbelSystem.h"
#include "core/UpdateCtrl.h"
#include "platform/engine/Time.h"

using Quorbel::UpdateCtrl;

namespace {

// Installs a frame clock of its own for the test and removes it afterwards.
class ClockScope {
public:
    ClockScope() { Engine::Time::Use(&clock); }
    ~ClockScope() { Engine::Time::Use(nullptr); }

    // The engine caps a frame at 1/3 s; the timer itself must not, so long frames
    // are set on the clock directly.
    void Frame(float seconds) {
        if (seconds <= Engine::FrameClock::MAX_DELTA_TIME) {
            clock.Advance(seconds);
        } else {
            clock.Advance(0);
            clock.deltaTime = seconds;
        }
    }

    Engine::FrameClock clock;
};

}  // namespace

TEST(UpdateCtrl, StepCountsAndSlotsFollowFrameTime) {
    struct Case {
        const char* what;
        float slotStart;
        std::vector<float> frames;
        std::vector<int> steps;      // expected mUpdateFlame after each frame
        std::vector<float> slot;     // expected slot 0 after each frame; empty: not checked
    };
    const float fps30 = 1.0f / 30.0f;
    const Case cases[] = {
        {"exactly one step", 0, {0.02f}, {1}, {0}},
        {"remainder carries over", 0, {0.019f, 0.019f, 0.019f}, {0, 1, 1}, {}},
        {"30 fps alternates one and two", 0, {fps30, fps30, fps30, fps30, fps30, fps30}, {1, 2, 2, 1, 2, 2}, {}},
        {"a long frame is not capped", 0, {1.0f}, {50}, {}},
        {"a zero frame moves nothing", 0, {0.0f}, {0}, {0}},
        // Binary-exact times: the slot hits 0 exactly when the frame times sum
        // to its start, whatever the step counts were, and then stays there.
        {"slot ignores step quantisation", 0.0625f, {0.015625f, 0.015625f, 0.015625f, 0.015625f, 0.015625f},
         {0, 1, 1, 1, 0}, {0.046875f, 0.03125f, 0.015625f, 0, 0}},
        {"a slot driven past zero stops at zero", 0.25f, {0.3125f}, {15}, {0}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClockScope scope;
        UpdateCtrl ctrl(1);
        ctrl.mTimer[0] = c.slotStart;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            scope.Frame(c.frames[f]);
            ctrl.PreUpdate();
            EXPECT_EQ(ctrl.mUpdateFlame, c.steps[f]);
            EXPECT_GE(ctrl.mDeltaTime, 0.0f);
            EXPECT_LT(ctrl.mDeltaTime, Quorbel::QuorbelSystem::mTimePerFlame);
            if (!c.slot.empty()) {
                EXPECT_FLOAT_EQ(ctrl.mTimer[0], c.slot[f]);
            }
            EXPECT_GE(ctrl.mTimer[0], 0.0f);
        }
    }
}

TEST(UpdateCtrl, OwnersCreatedApartKeepTheirOwnRemainder) {
    ClockScope scope;
    UpdateCtrl early(1);
    scope.Frame(0.03f);
    early.PreUpdate();  // one step, 0.01 s carried
    UpdateCtrl late(1);

    scope.Frame(0.015f);
    early.PreUpdate();
    late.PreUpdate();
    EXPECT_EQ(early.mUpdateFlame, 1);  // 0.01 + 0.015 reaches a step
    EXPECT_EQ(late.mUpdateFlame, 0);   // 0.015 alone does not
}
