// From a fresh start, by taps on the screen only: the tutorial stage won, the
// tutorial's rank-up on the home screen, the bigger board, and a generated
// stage cleared with the solver's taps.
#include <string>

#include "HomeTapSupport.h"
#include "actors/HandTapCtrl.h"
#include "actors/InsectObjCtrl.h"
#include "board/BoardSolver.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/InsectActors.h"
#include "ui/puzzle/PuzzleUICtrl.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::T0;
using hometap::HOME;
using hometap::TapAt;
using hometap::TapUi;
using hometap::UPGRADE;
using Kivrel::Masu;

namespace {

using testsupport::AllResting;

// Steps until `done` holds; false when it never does within `seconds` of frames.
template <class Done>
bool StepUntil(HomeApp& home, Done done, float seconds = 20) {
    for (int i = 0; i < seconds * 30; ++i) {
        if (done()) return true;
        home.app.StepFrames(1);
    }
    return done();
}

void TapCell(HomeApp& home, Masu cell) {
    const Engine::Vector3 w = home.ctrl().GetFloorPanelPos(cell);
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(w);
    TapAt(home.app, {s.x, s.y});
}

// Start button to play, with the board grown to its stage size and at rest.
void StartStage(HomeApp& home) {
    HomeSceneCtrl& c = home.ctrl();
    TapUi(home, std::string(HOME) + "ButtonPuzzleStart");
    // The play loop waits for a touch from its second frame on.
    ASSERT_TRUE(StepUntil(home, [&] {
        return c.stateScene == 1100 && c.isFinishedScalePuzzleBoard && AllResting(c) && c.stateGamePlayable == 10;
    }));
}

// From the ranking to the home screen through the result's button.
void BackHome(HomeApp& home, const char* resultButton) {
    HomeSceneCtrl& c = home.ctrl();
    ASSERT_TRUE(StepUntil(home, [&] { return c.stateScene == 1355; }));
    home.app.StepFrames(30);  // the ranking has slid in
    TapUi(home, "Canvas/ObjGameUI/ScoreResult/BtnClose");
    ASSERT_TRUE(StepUntil(home, [&] { return c.stateScene == 1410; }));
    home.app.StepFrames(60);
    TapUi(home, std::string("Canvas/ObjGameUI/PanelMaskResultS/PanelTitle/") + resultButton);
    ASSERT_TRUE(StepUntil(home, [&] { return c.stateScene == 100; }));
}

}  // namespace

TEST_F(HomeSceneStateTest, FromAFreshStartTheTutorialRankupOpensGeneratedStages) {
    HomeApp home(dir, 21, T0());
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    Quorbel::SaveData& s = home.save();

    // The tutorial stage: catch, catch, push, catch.
    StartStage(home);
    TapCell(home, {1, 2});
    TapCell(home, {1, 1});
    TapCell(home, {2, 0});
    home.app.StepFrames(2 * 30);  // the beetle hops up and stops
    TapCell(home, {2, 2});
    EXPECT_EQ(c.getInsCnt, 3);
    BackHome(home, "PanelCoin/ButtonNextTutorial");
    ASSERT_EQ(s.tutorialState, 100);
    const int coins = s.beetleCoin;
    const int price = Kivrel::KivrelSystem::GetTreeRankMaster(0).rankUpCoin;
    ASSERT_GE(coins, price);

    // Only the rank-up is open to the player now: the start button does nothing.
    TapUi(home, std::string(HOME) + "ButtonPuzzleStart");
    home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 100);

    // The upgrade window, with the hand beside its rank-up button.
    TapUi(home, std::string(HOME) + "ButtonUpgrade");
    ASSERT_TRUE(ui.UpgradeWindow->activeSelf());
    ASSERT_TRUE(c.ImageHandTap->activeSelf());
    const Engine::Vector3 button = ui.GetPositionButtonRankup();
    EXPECT_EQ(c.ImageHandTap->transform.localPosition.x, button.x + 250);
    EXPECT_EQ(c.ImageHandTap->transform.localPosition.y, button.y - 80);
    EXPECT_FALSE(c.handTapCtrl->flgReverse);
    // The window cannot be closed before the lesson is done.
    TapUi(home, std::string(UPGRADE) + "PanelWindow/BtnClose");
    EXPECT_TRUE(ui.UpgradeWindow->activeSelf());

    TapUi(home, std::string(UPGRADE) + "PanelWindow/ButtonUpgrade");
    EXPECT_EQ(s.tutorialState, 1000);
    EXPECT_EQ(s.treeRank, 1);
    EXPECT_EQ(s.beetleCoin, coins - price);
    EXPECT_FALSE(c.ImageHandTap->activeSelf());
    EXPECT_TRUE(ui.ugPanelRankup->activeSelf());
    EXPECT_EQ(c.HomeTree->GetComponent<Engine::SpriteRenderer>()->sprite->path, "Sprites/Home/Tree1");

    // The result closes on a tap after its delay; the board waits for the window.
    home.app.StepFrames(20);
    TapAt(home.app, {540, 1500});
    EXPECT_FALSE(ui.ugPanelRankup->activeSelf());
    home.app.StepFrames(3);
    EXPECT_EQ(c.stateScene, 100);
    TapUi(home, std::string(UPGRADE) + "PanelWindow/BtnClose");
    EXPECT_FALSE(ui.UpgradeWindow->activeSelf());
    ASSERT_TRUE(StepUntil(home, [&] { return c.stateScene == 2; }, 1));
    ASSERT_TRUE(StepUntil(home, [&] { return c.stateScene == 100; }, 1));
    EXPECT_EQ(s.floorSize, Kivrel::KivrelSystem::GetTreeRankMaster(1).size);
    EXPECT_EQ(s.updateTimeRefresh, T0().AddMinutes(60).ToString());

    // A generated stage, cleared by the solver's taps.
    StartStage(home);
    const BoardSolver::Solution first = BoardSolver::Solve(c.SyncBoard());
    ASSERT_TRUE(first.clearable);
    for (int taps = 0; c.stateScene == 1100 && taps < 200; ++taps) {
        const BoardSolver::Solution now = BoardSolver::Solve(c.SyncBoard());
        ASSERT_FALSE(now.taps.empty());
        TapCell(home, c.insectDataList[now.taps.front()].masuBase);
        ASSERT_TRUE(StepUntil(home, [&] { return c.stateScene != 1100 || AllResting(c); }, 5));
    }
    EXPECT_EQ(c.escInsCnt, 0);
    EXPECT_GE(c.putInsCnt, 5);
    EXPECT_EQ(c.getInsCnt, c.putInsCnt);
    BackHome(home, "BtnBackHome");
    EXPECT_EQ(s.stageClearCount, 2);
    EXPECT_GT(s.beetleCoin, coins - price);
}
