// The home screen pieces the home states drive: the coin counter, the rank-up
// result closed by a tap (with the review request), the tap hint, and the two
// granted home rewards the idle state carries out.
#include "HomeSceneStateTestSupport.h"
#include "actors/HandTapCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/services/RecordingDeviceServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ReviewRequestCtrl.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;

namespace {

void Tap(Engine::App& app, Engine::Vector2 at) {
    app.QueueTouch(Engine::TouchPhase::Began, at);
    app.StepFrames(1);
    app.QueueTouch(Engine::TouchPhase::Ended, at);
    app.StepFrames(1);
}

// Frames are capped at 1/3 s, so longer spans are stepped in frames of 0.1 s.
void StepSeconds(Engine::App& app, float seconds) {
    for (; seconds > 0.05f; seconds -= 0.1f) app.Step(0.1f);
}

}  // namespace

TEST_F(HomeSceneStateTest, CoinCounterRunsToItsTargetWithoutOvershooting) {
    struct Case {
        const char* what;
        int from, to;
        float ratio;
        int steps;  // 20 ms steps given after the start
        int shown;
        const char* text;
    };
    const Case cases[] = {
        {"ratio 1 jumps in one step", 0, 1234567, 1, 1, 1234567, "999999+"},
        {"just below the cap", 1234567, 999999, 1, 1, 999999, "999999"},
        {"a gap of 10 at 0.05 moves one per step", 0, 10, 0.05f, 3, 3, "3"},
        {"counting down stops at the target", 5000, 100, 0.05f, 500, 100, "100"},
        // The gap is taken once per frame: five steps of a tenth of 1000.
        {"one frame of five steps", 1000, 0, 0.1f, 5, 500, "500"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 1, T0());
        home.save().beetleCoin = k.from;
        home.StepToIdle();
        HomeUICtrl& ui = home.ui();
        // Entering home set the counter at once to the coin total.
        ASSERT_EQ(ui.nowCoinValue, k.from);
        EXPECT_EQ(ui.CoinCounterText->text, k.from >= 1000000 ? "999999+" : std::to_string(k.from));

        ui.SetCoinCounterCoin(k.to, k.ratio);
        if (k.steps <= 10) home.app.Step(k.steps * 0.02f + 0.001f);
        else StepSeconds(home.app, k.steps * 0.02f);
        EXPECT_EQ(ui.nowCoinValue, k.shown);
        EXPECT_EQ(ui.CoinCounterText->text, k.text);
    }
}

TEST_F(HomeSceneStateTest, TapClosesTheRankupResultAfterItsDelayAndRanksFiveAndNineAskForAReview) {
    struct Case {
        int rank;
        int reviews;
    };
    for (const Case k : {Case{5, 1}, Case{9, 1}, Case{4, 0}, Case{6, 0}}) {
        SCOPED_TRACE(k.rank);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 1, T0());
        home.save().tutorialState = 1000;
        SetRank(home.save(), k.rank);
        home.StepToIdle();
        HomeUICtrl& ui = home.ui();
        Engine::RecordingReview& review = home.app.recordedServices()->review;

        // The result as a rank-up opens it; a tap within its 0.5 s does nothing.
        ui.ugPanelRankup->SetActive(true);
        ui.ugPanelRankup->transform.parent()->gameObject()->SetActive(true);
        ui.ugRankupState = 10;
        Tap(home.app, {540, 1200});
        EXPECT_TRUE(ui.ugPanelRankup->activeSelf());
        EXPECT_FALSE(ui.IsWaitCloseRankupResult());

        home.app.StepFrames(15);
        ASSERT_TRUE(ui.IsWaitCloseRankupResult());
        Tap(home.app, {540, 1200});
        EXPECT_FALSE(ui.ugPanelRankup->activeSelf());
        EXPECT_EQ(ui.ugRankupState, 0);
        EXPECT_EQ(review.requests, k.reviews);
        // The routine launches the flow once the request has completed.
        home.app.StepFrames(2);
        EXPECT_EQ(review.launches, k.reviews);
        EXPECT_EQ(home.ctrl().reviewRequestCtrl->RunningCount(), 0);
    }
}

TEST_F(HomeSceneStateTest, ReviewRoutinesRunApartAndAFailedRequestEndsSilently) {
    HomeApp home(dir, 1, T0());
    home.StepToIdle();
    Engine::RecordingReview& review = home.app.recordedServices()->review;
    ReviewRequestCtrl& ctrl = *home.ctrl().reviewRequestCtrl;
    review.holdCompletion = true;
    review.failRequests = true;
    ctrl.PopReviewRequest();
    ctrl.PopReviewRequest();
    home.app.StepFrames(3);
    EXPECT_EQ(ctrl.RunningCount(), 2);
    EXPECT_EQ(review.requests, 2);
    EXPECT_EQ(review.launches, 0);  // waiting for the requests
    review.CompletePending();
    home.app.StepFrames(1);
    EXPECT_EQ(ctrl.RunningCount(), 0);
    EXPECT_EQ(review.launches, 0);
}

TEST_F(HomeSceneStateTest, TapHintAlternatesItsTwoImagesEveryPointEightSeconds) {
    HomeApp home(dir, 1, T0());
    home.StepToIdle();  // the tutorial started the hint at the start button, not mirrored
    HomeSceneCtrl& c = home.ctrl();
    HandTapCtrl& hint = *c.handTapCtrl;
    auto sprite = [&] { return c.ImageHandTap->GetComponent<Engine::Image>()->sprite->path; };

    hint.InitHandTap(90, true);
    home.app.StepFrames(1);
    EXPECT_EQ(sprite(), "Sprites/HandTapOff");
    EXPECT_EQ(c.ImageHandTap->transform.localEulerAngles, (Engine::Vector3{0, 180, 90}));
    StepSeconds(home.app, 0.7f);
    EXPECT_EQ(sprite(), "Sprites/HandTapOff");
    StepSeconds(home.app, 0.2f);
    EXPECT_EQ(sprite(), "Sprites/HandTapOn");
    EXPECT_EQ(c.ImageHandTap->transform.localEulerAngles, (Engine::Vector3{0, 180, 110}));
    StepSeconds(home.app, 0.8f);
    EXPECT_EQ(sprite(), "Sprites/HandTapOff");
    EXPECT_EQ(c.ImageHandTap->transform.localEulerAngles, (Engine::Vector3{0, 180, 90}));
}

TEST_F(HomeSceneStateTest, AnyOpenWindowHoldsTheHomeScreen) {
    HomeApp home(dir, 1, T0());
    home.StepToIdle();
    HomeUICtrl& ui = home.ui();
    EXPECT_TRUE(ui.IsCloseAllWindow());
    for (Engine::GameObject* w : {ui.SettingsWindow, ui.UpgradeWindow, ui.LibralyWindow, ui.ScoreRankWindow,
                                  ui.ugPanelRankup, ui.ugPanelRankupNg, ui.HowtoWindow, ui.RefreshWindow,
                                  ui.AddCoinWindow}) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->name);
        w->SetActive(true);
        EXPECT_FALSE(ui.IsCloseAllWindow());
        w->SetActive(false);
    }
    EXPECT_TRUE(ui.IsCloseAllWindow());
}

TEST_F(HomeSceneStateTest, GrantedRefreshReplacesTheBoardOnceItsWindowHasClosed) {
    HomeApp home(dir, 1, T0());
    home.save().tutorialState = 1000;
    SetRank(home.save(), 1);
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    home.app.localClock().Move(60);  // one minute in: the refresh is 59 minutes ahead
    home.ui().RefreshWindow->SetActive(true);
    c.stateRefresh = 14;  // the window's button was pressed
    home.app.StepFrames(1);
    EXPECT_FALSE(home.ui().RefreshWindow->activeSelf());
    EXPECT_EQ(c.stateRefresh, 0);
    EXPECT_EQ(c.stateScene, 100);
    home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 2);
    EXPECT_EQ(home.save().updateTimeRefresh, T0().AddMinutes(61).ToString());
}

TEST_F(HomeSceneStateTest, GrantedCoinGiftAddsAThousandAndClosesItsPanels) {
    HomeApp home(dir, 1, T0());
    home.save().tutorialState = 1000;
    home.save().beetleCoin = 250;
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    ui.AddCoinWindow->SetActive(true);
    ui.ugPanelRankupNg->SetActive(true);
    c.stateAddCoin = 14;
    home.app.StepFrames(1);
    EXPECT_EQ(home.save().beetleCoin, 1250);
    EXPECT_EQ(home.save().addCoinTime, T0().AddMinutes(10).ToString());
    EXPECT_EQ(c.stateAddCoin, 0);
    EXPECT_FALSE(ui.AddCoinWindow->activeSelf());
    EXPECT_FALSE(ui.ugPanelRankupNg->activeSelf());
    EXPECT_EQ(ui.toCoinValue, 1250);
    EXPECT_FLOAT_EQ(ui.coinCountRatio, 0.05f);
    home.app.StepFrames(30);
    EXPECT_GT(ui.nowCoinValue, 250);  // running up, slowing as it closes in
    EXPECT_LT(ui.nowCoinValue, 1250);
    home.app.StepFrames(300);
    EXPECT_EQ(ui.CoinCounterText->text, "1250");
    // The gift is paid once.
    EXPECT_EQ(home.save().beetleCoin, 1250);
}
