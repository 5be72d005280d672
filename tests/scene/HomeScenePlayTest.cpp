// The play loop and the board events on the real home scene: touches by screen
// point on the tutorial board (4 x 4; a rare beetle in column 2 that must step up
// once, and two small insects at (1, 1) and (1, 2)).
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "actors/CoinObjCtrl.h"
#include "actors/HandObjCtrl.h"
#include "actors/InsectObjCtrl.h"
#include "actors/PenaltyTimeObjCtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"
#include "platform/ui/Image.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "HomeSceneStateTestSupport.h"
#include "support/InsectActors.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::T0;
using Kivrel::Masu;

namespace {

constexpr int BEETLE = 0, SMALL_LOW = 1, SMALL_HIGH = 2;  // data indices of the tutorial board
// A state the scene's own machine leaves alone, so the test runs the play loop
// and the events itself, once per frame, in the order of play.
constexpr int STATE_TEST_PLAY = 9000;

class HomeScenePlayTest : public HomeSceneStateTest {
protected:
    // A fresh start (the tutorial board), every insect resting, the board grown
    // to its stage size, the loop waiting for a touch.
    void StartPlay(int tutorialState = 0, float playTimerMax = 0) {
        home.emplace(dir, 11, T0());
        home->StepToIdle();
        for (int i = 0; i < 15 * 30 && !AllResting(); ++i) home->app.StepFrames(1);
        ASSERT_TRUE(AllResting());
        HomeSceneCtrl& c = ctrl();
        c.stateScene = STATE_TEST_PLAY;
        c.isFinishedScalePuzzleBoard = true;
        c.PuzzleBoard->transform.localScale = {1, 1, 1};
        c.PuzzleBoard->transform.SetPosition({0, 1, 0});
        for (const auto& d : c.insectDataList)
            if (d.kind >= 0) c.insectObjList[d.objIdx]->transform.SetPosition(c.GetInsectPosOnFloor(d, 1));
        c.saveData->tutorialState = tutorialState;
        c.saveData->playTimerMax = playTimerMax;
        c.gamePlayTimer = playTimerMax;
        c.stateTutorialSub = 0;
        c.stateGamePlayable = 0;
        Frame();
        ASSERT_EQ(c.stateGamePlayable, 10);
    }

    HomeSceneCtrl& ctrl() { return home->ctrl(); }
    bool AllResting() { return testsupport::AllResting(ctrl()); }
    InsectObjCtrl* Actor(const Kivrel::InsectData& d) { return testsupport::ActorOf(ctrl(), d); }

    void Frame(float dt = 1.0f / 30) {
        home->app.Step(dt);
        ctrl().DetectEvents();
        ctrl().GamePlayableUpdate();
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) Frame();
    }
    Engine::Vector2 ScreenOf(Masu cell) {
        const Engine::Vector3 w = ctrl().GetFloorPanelPos(cell);
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void Down(Masu cell) {
        home->app.QueueTouch(Engine::TouchPhase::Began, ScreenOf(cell));
        Frame();
    }
    void Up(Masu cell) {
        home->app.QueueTouch(Engine::TouchPhase::Ended, ScreenOf(cell));
        Frame();
    }
    void Tap(Masu cell) {
        Down(cell);
        Up(cell);
    }
    HandObjCtrl* Hand() { return ctrl().handObjList[ctrl().useHandObjIdx]->GetComponent<HandObjCtrl>(); }
    std::vector<int> ActiveCoinValues() {
        std::vector<int> v;
        for (auto* obj : ctrl().coinObjList)
            if (obj->activeSelf()) v.push_back(obj->GetComponent<CoinObjCtrl>()->coinVal);
        return v;
    }
    int ActiveIcons() {
        int cnt = 0;
        for (auto* obj : ctrl().penaltyObjList) cnt += obj->activeSelf();
        return cnt;
    }

    std::optional<HomeApp> home;
};

}  // namespace

TEST_F(HomeScenePlayTest, TutorialStageIsCatchCatchPushCatch) {
    StartPlay();
    HomeSceneCtrl& c = ctrl();
    const int beetleObj = c.insectDataList[BEETLE].objIdx;

    // Step 0 accepts only (1, 2): a tap on (1, 1) withdraws the hand.
    Tap({1, 1});
    EXPECT_EQ(c.insectDataList[SMALL_LOW].kind, 0);
    EXPECT_EQ(c.getInsCnt, 0);

    Tap({1, 2});
    EXPECT_EQ(c.insectDataList[SMALL_HIGH].kind, -1);
    EXPECT_EQ(c.floorData[1][2], -1);
    EXPECT_EQ(c.getInsCnt, 1);
    EXPECT_EQ(c.puzzleCoin, 10);
    EXPECT_EQ(ActiveCoinValues(), std::vector<int>{10});
    EXPECT_EQ(c.stateTutorialSub, 10);
    EXPECT_TRUE(c.ImageHikari1->activeSelf());
    EXPECT_TRUE(c.ImageHandTap->activeSelf());
    EXPECT_FALSE(c.isActiveGamePlayTimer);  // no play timer in the tutorial
    EXPECT_TRUE(Engine::Log::Contains("get: 1 esc: 0 put: 3"));

    // The timers stand still, so the second catch is a combo however late.
    Wait(3);
    Tap({1, 1});
    EXPECT_EQ(c.getInsCnt, 2);
    EXPECT_EQ(c.comboCount, 1);
    EXPECT_EQ(c.comboChainCnt, 1);
    EXPECT_EQ(c.stateTutorialSub, 20);
    EXPECT_FALSE(c.ImageHikari1->activeSelf());

    // The beetle can only be pushed: the poking hand while the finger is down.
    Down({2, 0});
    EXPECT_EQ(Hand()->orderScript, 3);
    Up({2, 0});
    EXPECT_EQ(c.insectDataList[BEETLE].masuBase, (Masu{2, 1}));
    EXPECT_EQ(c.floorData[2][2], BEETLE);
    EXPECT_EQ(c.floorData[2][0], -1);
    EXPECT_EQ(c.stateTutorialSub, 30);

    // It stops where its upper segment is free on both sides, and rests there.
    for (int i = 0; i < 60 && c.insectObjList[beetleObj]->GetComponent<InsectObjCtrl>()->stateCtrl != 20; ++i)
        Frame();
    EXPECT_EQ(c.insectObjList[beetleObj]->GetComponent<InsectObjCtrl>()->stateCtrl, 20);
    EXPECT_EQ(c.insectDataList[BEETLE].masuBase, (Masu{2, 1}));
    EXPECT_EQ(c.escInsCnt, 0);

    Tap({2, 2});
    EXPECT_EQ(c.getInsCnt, 3);
    EXPECT_EQ(c.stateTutorialSub, 100);
    EXPECT_FALSE(c.ImageHandTap->activeSelf());
    ASSERT_EQ(c.catchCountCnt, 2);
    EXPECT_EQ(c.catchCountList[0].insKind, 0);
    EXPECT_EQ(c.catchCountList[0].addCnt, 2);
    EXPECT_EQ(c.catchCountList[1].insKind, 100);

    // The board comes to rest: insects in the cage, coins risen and switched off.
    for (int i = 0; i < 10 * 30 && !(c.IsFinishAllObj() && c.IsFinishAllCoin()); ++i) Frame();
    EXPECT_TRUE(c.IsFinishAllObj());
    EXPECT_TRUE(c.IsFinishAllCoin());
}

TEST_F(HomeScenePlayTest, TimedCatchesPayCoinsAndCountCombosWithinTheChainTime) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    c.insectDataList[SMALL_HIGH].kind = 140;  // worth 300

    // A release off the insects withdraws the hand and starts nothing.
    Tap({0, 2});
    EXPECT_FALSE(c.isActiveGamePlayTimer);
    EXPECT_FALSE(c.handObjList[c.useHandObjIdx]->activeSelf());

    Tap({1, 2});
    EXPECT_TRUE(c.isActiveGamePlayTimer);
    EXPECT_EQ(ActiveCoinValues(), (std::vector<int>{180, 60, 60}));
    EXPECT_EQ(c.puzzleCoin, 300);
    EXPECT_EQ(c.comboCount, 0);
    EXPECT_EQ(c.comboChainCnt, 0);
    EXPECT_FLOAT_EQ(c.comboTimer, HomeSceneCtrl::COMBO_CHAIN_TIME);

    Wait(1.0f);
    Tap({1, 1});  // within 1.7 s: a combo, with its icon
    EXPECT_EQ(c.comboCount, 1);
    EXPECT_EQ(c.comboChainCnt, 1);
    EXPECT_EQ(c.comboChainMax, 1);
    EXPECT_GE(ActiveIcons(), 1);

    Tap({2, 0});  // push; it rests at (2, 1) with its upper segment free
    Wait(2.5f);
    ASSERT_EQ(c.insectDataList[BEETLE].masuBase, (Masu{2, 1}));
    Tap({2, 2});  // after a longer pause: no combo, the run starts again
    EXPECT_EQ(c.getInsCnt, 3);
    EXPECT_EQ(c.comboCount, 1);
    EXPECT_EQ(c.comboChainCnt, 0);
    EXPECT_EQ(c.comboChainMax, 1);
    // The play timer ran from the first release on an insect.
    EXPECT_NEAR(c.gamePlayTimer, 60 - (1.0f + 2.5f + 5.0f / 30), 0.1f);
}

TEST_F(HomeScenePlayTest, FailedPinchesChangeNothingButStartThePlayTimer) {
    // Sends a resting insect up for a hop back onto its own cell, a second from now.
    auto takeOff = [&](int idx) {
        HomeSceneCtrl& c = ctrl();
        const Kivrel::InsectData& d = c.insectDataList[idx];
        Actor(d)->orderReput(c.GetInsectPosOnFloor(d, 1), c.GetInsectEulerOnFloor(d), 1.0f);
        ASSERT_FALSE(Actor(d)->IsStateOrder());
    };
    struct Case {
        const char* what;
        Masu cell;
        int dataIdx;
        std::function<void()> prepare;
    };
    // Each tap would catch or push but for the one rule it tests. On the board
    // as it starts, the small insect at (1, 2) has both sides free and the beetle
    // can step up but not be caught.
    const Case cases[] = {
        {"hornet with both sides free", {1, 2}, SMALL_HIGH, [&] { ctrl().insectDataList[SMALL_HIGH].kind = 200; }},
        {"hornet beside another", {1, 1}, SMALL_LOW, [&] { ctrl().insectDataList[SMALL_LOW].kind = 200; }},
        {"insect taking off with both sides free", {1, 2}, SMALL_HIGH, [&] { takeOff(SMALL_HIGH); }},
        {"insect taking off with the way ahead free", {2, 0}, BEETLE, [&] { takeOff(BEETLE); }},
        // With (1, 2) caught, the beetle's head has both sides free during its hop up.
        {"hopping insect with both sides of its head free", {2, 2}, BEETLE, [&] {
             Tap({1, 2});
             ASSERT_EQ(ctrl().getInsCnt, 1);
             Tap({2, 0});
             ASSERT_EQ(ctrl().floorData[2][2], BEETLE);
             ASSERT_EQ(Actor(ctrl().insectDataList[BEETLE])->stateCtrl, 30);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        home.reset();  // a fresh start each time, from an empty data folder
        std::filesystem::remove_all(dir);
        StartPlay(1000, 60);
        HomeSceneCtrl& c = ctrl();
        k.prepare();
        const auto cells = c.floorData;
        const Kivrel::InsectData before = c.insectDataList[k.dataIdx];
        const int caught = c.getInsCnt, combos = c.comboCount;
        Tap(k.cell);
        EXPECT_EQ(Hand()->stateCtrl, 30);  // the miss script
        EXPECT_EQ(c.insectDataList[k.dataIdx], before);
        EXPECT_EQ(c.floorData, cells);
        EXPECT_EQ(c.getInsCnt, caught);
        const InsectObjCtrl* actor =
            c.insectObjList[c.insectDataList[k.dataIdx].objIdx]->GetComponent<InsectObjCtrl>();
        EXPECT_TRUE(actor->IsShowingMissed());  // and the refusing insect flushes
        EXPECT_TRUE(c.isActiveGamePlayTimer);
        EXPECT_EQ(c.comboCount, combos);
    }
}

TEST_F(HomeScenePlayTest, APushedInsectThatRunsIntoABlockEscapesAtACostAndPassesTheInsectTimer) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    // The beetle carries the insect timer; the insect at (1, 1) is made rare to take it on.
    c.saveData->insectTimerMax = 20;
    c.insectTimerDataIdx = BEETLE;
    c.insectTimer = 5;
    c.insectDataList[SMALL_LOW].kind = 110;
    c.comboTimer = 1.0f;  // a combo run in progress
    const int beetleObj = c.insectDataList[BEETLE].objIdx;

    // Up one cell its upper segment is still hemmed in by (1, 2), and (2, 3) is a block.
    Tap({2, 0});
    int frames = 0;
    for (; frames < 60 && c.escInsCnt == 0; ++frames) Frame();
    ASSERT_EQ(c.escInsCnt, 1);
    EXPECT_EQ(c.insectDataList[BEETLE].kind, -1);
    EXPECT_EQ(c.floorData[2][1], -1);
    EXPECT_EQ(c.floorData[2][2], -1);
    EXPECT_EQ(c.comboTimer, 0);
    EXPECT_NEAR(c.gamePlayTimer, 60 - 3 - frames / 30.0f, 0.01f);
    EXPECT_EQ(c.insectTimerDataIdx, SMALL_LOW);
    EXPECT_NEAR(c.insectTimer, 20, 0.05f);
    EXPECT_GE(ActiveIcons(), 1);
    EXPECT_EQ(c.CountRemainInsect(), 2);
    EXPECT_TRUE(Engine::Log::Contains("get: 0 esc: 1 put: 3"));

    // It flies off and frees its object; the board is at rest without it.
    for (int i = 0; i < 10 * 30 && c.insectObjList[beetleObj]->activeSelf(); ++i) Frame();
    EXPECT_FALSE(c.insectObjList[beetleObj]->activeSelf());
}

TEST_F(HomeScenePlayTest, AnEscapeInARelaxedStageTakesNoTimeAndShowsNoPenalty) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    c.isRelaxStage = true;
    Tap({2, 0});
    int frames = 0;
    for (; frames < 60 && c.escInsCnt == 0; ++frames) Frame();
    ASSERT_EQ(c.escInsCnt, 1);
    EXPECT_GT(c.gamePlayTimer, 60 - 3 - frames / 30.0f + 1);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_EQ(c.comboTimer, 0);  // the run of catches still ends
}

TEST_F(HomeScenePlayTest, AnEscapeTakesThePenaltyEvenFromAStoppedTimerButNotBelowZero) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    // The beetle is the only rare insect: its escape removes the insect timer.
    c.saveData->insectTimerMax = 20;
    c.insectTimerDataIdx = BEETLE;
    c.insectTimer = 20;
    c.puzzleUICtrl->ActivateInsectTimer({}, c.floorScale);
    Tap({2, 0});
    c.isActiveGamePlayTimer = false;
    c.gamePlayTimer = 2;
    for (int i = 0; i < 60 && c.escInsCnt == 0; ++i) Frame();
    ASSERT_EQ(c.escInsCnt, 1);
    EXPECT_EQ(c.gamePlayTimer, 0);
    EXPECT_EQ(c.insectTimerDataIdx, -1);
    EXPECT_FALSE(c.puzzleUICtrl->InsectTimer->activeSelf());
}

TEST_F(HomeScenePlayTest, TheInsectTimerRunsWithThePlayTimerAndItsCircleFollowsTheCarrier) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    c.saveData->insectTimerMax = 20;
    c.insectTimerDataIdx = BEETLE;
    c.insectTimer = 20;
    c.puzzleUICtrl->ActivateInsectTimer({}, c.floorScale);

    Wait(1);  // nothing runs before the first release on an insect
    EXPECT_EQ(c.insectTimer, 20);
    EXPECT_EQ(c.gamePlayTimer, 60);
    EXPECT_EQ(c.puzzleUICtrl->CircleBar->fillAmount, 1);

    Tap({1, 1});  // a pinch that fails still starts the timers
    Wait(2);
    EXPECT_NEAR(c.insectTimer, 18, 0.1f);
    EXPECT_NEAR(c.gamePlayTimer, 58, 0.1f);
    EXPECT_NEAR(c.puzzleUICtrl->CircleBar->fillAmount, c.insectTimer / 20, 1e-5f);
    // Over the beetle's base cell, shifted right and down for an insect facing up.
    const float o = c.floorScale * 5.12f * 0.2f;
    const Engine::Vector3 panel = c.GetFloorPanelPos({2, 0});
    const Engine::Vector3 expected = c.WorldToCanvasPoint({panel.x + o, panel.y - o, panel.z});
    const Engine::Vector3 at = c.puzzleUICtrl->InsectTimer->transform.localPosition;
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NE(at.x, 0);
}

TEST_F(HomeScenePlayTest, ReshufflesFireOnceWhenTheCountFallsBelowTheirThresholds) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    c.saveData->eventLevel = 2;
    c.CreateEventRemainInsList();  // 3 insects: below 2 and below 1
    ASSERT_EQ(c.eventRemainInsListCnt, 2);
    EXPECT_EQ(c.eventRemainInsList[0].trg, 2);
    EXPECT_EQ(c.eventRemainInsList[1].trg, 1);
    Frame();
    const char* fired = "!!!!!!!!!!!!EVENT ReputInsectData";

    Tap({1, 2});  // 2 left: not below 2
    Frame();
    EXPECT_EQ(Engine::Log::Count(fired), 0);
    Tap({1, 1});  // 1 left: the first reshuffle
    Frame();
    EXPECT_EQ(Engine::Log::Count(fired), 1);
    EXPECT_EQ(c.eventRemainInsList[0].eventId, -1);
    EXPECT_EQ(c.eventRemainInsList[1].eventId, 0);
    Wait(1);
    EXPECT_EQ(Engine::Log::Count(fired), 1);
}

TEST_F(HomeScenePlayTest, ACountThatDropsPastTwoThresholdsFiresBothInOneCall) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    c.saveData->eventLevel = 2;
    c.CreateEventRemainInsList();
    Frame();
    // All three leave the grid between two calls: the count falls from 3 to 0.
    for (int d : {BEETLE, SMALL_LOW, SMALL_HIGH}) {
        c.DeleteDataFloor(d);
        c.insectDataList[d] = c.initInsectData;
    }
    c.DetectEvents();
    EXPECT_EQ(Engine::Log::Count("!!!!!!!!!!!!EVENT ReputInsectData"), 2);
    EXPECT_EQ(c.eventRemainInsList[1].eventId, -1);
}

TEST_F(HomeScenePlayTest, TheHandFollowsTheFingerBehindEachInsectAndTheReleasePointDecides) {
    StartPlay(1000, 60);
    HomeSceneCtrl& c = ctrl();
    const float fs = c.floorScale;
    auto handPos = [&] { return c.handObjList[c.useHandObjIdx]->transform.position(); };
    auto insectPos = [&](int d) { return c.insectObjList[c.insectDataList[d].objIdx]->transform.position(); };
    auto near = [](Engine::Vector3 a, Engine::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    // Drawn in front of every insect at rest, so a neighbour never covers the fist.
    auto inFront = [&] {
        for (int d = 0; d < c.INSECT_LIST_MAX; ++d)
            if (c.insectDataList[d].kind >= 0 && !(handPos().z < insectPos(d).z)) return false;
        return true;
    };

    // Down on an empty cell: the plain offsets from the finger, upright.
    Down({0, 2});
    ASSERT_EQ(c.stateGamePlayable, 20);
    const Engine::Vector3 finger = Engine::Camera::main()->ScreenToWorldPoint(
        {ScreenOf({0, 2}).x, ScreenOf({0, 2}).y, 0});
    EXPECT_TRUE(near(handPos(), {finger.x + 1.5f * fs, finger.y - 6.8f * fs, 0}));
    EXPECT_TRUE(inFront());
    EXPECT_EQ(Hand()->orderEulerZ, 0);
    EXPECT_EQ(Hand()->orderScript, 1);

    struct Case {
        Masu cell;
        int dataIdx;
        float dx, dy, angle;
        int script;
    };
    // (1, 1) faces left and can neither be caught nor pushed yet; the beetle
    // faces up and can only be pushed: the poking hand.
    for (const Case& k : {Case{{1, 1}, SMALL_LOW, 6.8f, 1.5f, 90, 1}, Case{{2, 0}, BEETLE, 1.5f, -6.8f, 0, 3}}) {
        SCOPED_TRACE(k.dataIdx);
        home->app.QueueTouch(Engine::TouchPhase::Moved, ScreenOf(k.cell));
        Frame();
        const Engine::Vector3 p = insectPos(k.dataIdx);
        EXPECT_TRUE(near(handPos(), {p.x + k.dx * fs, p.y + k.dy * fs, p.z}));
        EXPECT_TRUE(inFront());
        EXPECT_EQ(Hand()->orderEulerZ, k.angle);
        EXPECT_EQ(Hand()->orderScript, k.script);
    }

    // Released over (1, 2): that insect is caught, not the ones passed.
    Up({1, 2});
    EXPECT_EQ(c.insectDataList[SMALL_HIGH].kind, -1);
    EXPECT_EQ(c.insectDataList[SMALL_LOW].kind, 0);
    EXPECT_EQ(c.insectDataList[BEETLE].masuBase, (Masu{2, 0}));
    EXPECT_EQ(c.stateGamePlayable, 10);
}

TEST_F(HomeScenePlayTest, TheTutorialIsClearedByTapsThroughTheStageStates) {
    home.emplace(dir, 11, T0());
    home->StepToIdle();
    HomeSceneCtrl& c = ctrl();
    c.ClickButtonPuzzleStart();
    for (int i = 0; i < 20 * 30 && !(c.stateScene == 1100 && c.isFinishedScalePuzzleBoard && AllResting()); ++i)
        home->app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1100);
    ASSERT_TRUE(AllResting());

    auto tap = [&](Masu cell) {
        home->app.QueueTouch(Engine::TouchPhase::Began, ScreenOf(cell));
        home->app.StepFrames(1);
        home->app.QueueTouch(Engine::TouchPhase::Ended, ScreenOf(cell));
        home->app.StepFrames(1);
    };
    tap({1, 2});
    tap({1, 1});
    tap({2, 0});
    EXPECT_EQ(c.getInsCnt, 2);
    EXPECT_EQ(c.stateScene, 1100);
    home->app.StepFrames(2 * 30);  // the beetle hops up and stops
    tap({2, 2});
    EXPECT_EQ(c.getInsCnt, 3);
    EXPECT_EQ(c.escInsCnt, 0);
    EXPECT_EQ(c.stateTutorialSub, 100);
    EXPECT_EQ(c.stateScene, 1200);
    // Once the insects are in the cage and the coins have risen, the score is counted.
    for (int i = 0; i < 10 * 30 && c.stateScene == 1200; ++i) home->app.StepFrames(1);
    EXPECT_NE(c.stateScene, 1200);
}
