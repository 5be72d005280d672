// The save record in play: a won stage pays into counters that may stand at the
// top of their range, and a loaded record with values out of range starts the
// home scene on a board the grid can hold.
#include <climits>
#include <filesystem>
#include <string_view>

#include "actors/InsectObjCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneStateTestSupport.h"

using homestate::HomeApp;
using homestate::SetRank;
using homestate::T0;

namespace {

class SaveInPlay : public homestate::HomeSceneStateTest {};

void Click(HomeApp& home, std::string_view handler) {
    Engine::Button* found = nullptr;
    home.app.scene()->ForEach([&](Engine::GameObject& obj) {
        if (auto* b = obj.GetComponent<Engine::Button>(); !found && b && b->onClickName() == handler) found = b;
    });
    ASSERT_NE(found, nullptr) << handler;
    found->Click();
}

bool StepUntil(HomeApp& home, int state, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && home.ctrl().stateScene != state; ++i) home.app.StepFrames(1);
    return home.ctrl().stateScene == state;
}

}  // namespace

TEST_F(SaveInPlay, CoinsStagesAndCatchesStopAtTheTopOfTheirRange) {
    HomeApp home(dir, 9, T0());
    Quorbel::SaveData& s = home.save();
    s.tutorialState = 1000;
    s.beetleCoin = INT_MAX - 10;
    s.stageClearCount = Quorbel::SaveData::STAGE_CLEAR_COUNT_MAX;
    SetRank(s, 1);
    home.StepToIdle();
    Click(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
    ASSERT_TRUE(StepUntil(home, 1100));
    HomeSceneCtrl& c = home.ctrl();
    const int kind = c.insectDataList[0].kind;
    s.lib[0] = {kind, false, INT_MAX - 1};
    s.libCnt = 1;

    // Every insect caught: 40 coins and three of one kind.
    for (auto& d : c.insectDataList) {
        if (d.objIdx < 0) continue;
        c.insectObjList[d.objIdx]->GetComponent<InsectObjCtrl>()->orderDeactivate();
    }
    c.getInsCnt = c.putInsCnt;
    c.puzzleCoin = 40;
    c.catchCountList[0] = {kind, 3};
    c.catchCountCnt = 1;
    ASSERT_TRUE(StepUntil(home, 1355));
    Click(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
    home.app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1410);
    EXPECT_EQ(s.beetleCoin, INT_MAX);
    EXPECT_EQ(s.stageClearCount, Quorbel::SaveData::STAGE_CLEAR_COUNT_MAX);
    EXPECT_EQ(s.lib[0].catchCount, INT_MAX);

    Click(home, "HomeSceneCtrl.ClickButtonResultReward");  // doubles or triples the pay
    ASSERT_TRUE(StepUntil(home, 1500));
    EXPECT_EQ(s.beetleCoin, INT_MAX);
    EXPECT_GT(c.puzzleCoin, 40);
}

TEST_F(SaveInPlay, ABoardEdgePastTheGridInTheFileStartsOnABoardThatFits) {
    // floorSizeMax 99 crashed every start; 12 built a 12 x 12 board past the grid,
    // saved it, and the next start threw the whole file away.
    for (int sizeMax : {99, 12}) {
        SCOPED_TRACE(sizeMax);
        std::filesystem::remove_all(dir);
        {
            HomeApp writer(dir, 5, T0());
            Quorbel::SaveDataCtrl& store = Quorbel::SaveDataCtrl::GetInstance();
            store.saveData.tutorialState = 1000;
            store.saveData.treeRank = 10;
            store.saveData.difficultyLevel = 4;  // the full edge
            store.saveData.beetleCoin = 4321;
            store.saveData.floorSizeMax = sizeMax;
            store.StartSave(1).Wait();
        }
        int stored = 0;
        {
            HomeApp home(dir, 5, T0());
            ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
            home.StepToIdle();
            home.WaitSaves();
            stored = home.save().floorSize;
            EXPECT_EQ(home.save().floorSizeMax, 11);
            EXPECT_EQ(stored, 11);
        }
        HomeApp again(dir, 5, T0());
        ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
        EXPECT_EQ(again.save().floorSize, stored);  // the board it made is kept
        EXPECT_EQ(again.save().beetleCoin, 4321);
    }
}
