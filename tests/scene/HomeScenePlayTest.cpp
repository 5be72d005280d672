// The play loop and the board events on the real home scene: touches by screen
// point on the tutorial board (4 x 4; a rare beetle in column 2 that must step up
// once, and two small insects at (1, 1) and (1, 2)).
#include <optional>
#include <vector>

#include "actors/CoinObjCtrl.h"
#include "actors/HandObjCtrl.h"
#include "actors/InsectObjCtrl.h"
#include "actors/PenaltyTimeObjCtrl.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "HomeSceneStateTestSupport.h"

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
    bool AllResting() {
        for (const auto& d : ctrl().insectDataList)
            if (d.kind >= 0 && Actor(d)->stateCtrl != 20) return false;
        return true;
    }
    InsectObjCtrl* Actor(const Kivrel::InsectData& d) {
        return ctrl().insectObjList[d.objIdx]->GetComponent<InsectObjCtrl>();
    }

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
