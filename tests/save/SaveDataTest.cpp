/*
 * Checks the save record on its own, without files: what a newly built one holds and what clearing
 * the stored board changes. Construction reads the device language and the clock through globally
 * installed sources, so the first test installs its own, builds the record and takes them away
 * again. Both tests share one definition of an empty board: zero size, level and timers, and -1 in
 * each cell and slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/engine/Screen.h"
#include "platform/services/DateTime.h"
#include "platform/services/LocalClock.h"
#include "save/SaveData.h"

using Quorbel::SaveData;

namespace {

bool AllMinusOne(const std::array<int, SaveData::FLOOR_DATA_MAX>& a) {
    return std::all_of(a.begin(), a.end(), [](int v) { return v == -1; });
}

void ExpectNoStoredBoard(const SaveData& d) {
    EXPECT_EQ(d.floorSize, 0);
    EXPECT_EQ(d.eventLevel, 0);
    EXPECT_EQ(d.playTimerMax, 0);
    EXPECT_EQ(d.insectTimerMax, 0);
    EXPECT_TRUE(AllMinusOne(d.floorData));
    EXPECT_TRUE(AllMinusOne(d.istData_kind));
    EXPECT_TRUE(AllMinusOne(d.istData_baseX));
    EXPECT_TRUE(AllMinusOne(d.istData_baseY));
    EXPECT_TRUE(AllMinusOne(d.istData_dir));
}

}  // namespace

TEST(SaveData, FreshRecordFollowsTheDeviceLanguageAndHasNoBoard) {
    struct Case { const char* device; const char* language; };
    const Case cases[] = {{"Japanese", "_jp"}, {"English", "_en"}, {"French", "_en"}, {"", "_en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Engine::ScreenInfo screen;
        screen.systemLanguage = c.device;
        // Installed before the record is built, because the language is picked during
        // construction. Of the names tried, only Japanese gives "_jp"; the others, the empty one
        // included, fall back to "_en".
        Engine::Screen::Use(&screen);
        const SaveData d;
        Engine::Screen::Use(nullptr);
        EXPECT_EQ(d.Language, c.language);
    }

    Engine::LocalClock clock;
    clock.Fix(*Engine::DateTime::FromFields(2024, 7, 20, 9, 30, 5));
    Engine::DateTime::Use(&clock);
    const SaveData d;
    // Uninstalled as soon as the record exists, so no pointer to the local clock outlives this
    // test.
    Engine::DateTime::Use(nullptr);
    // Both timers are due at the moment of creation, in the one text form.
    EXPECT_EQ(d.updateTimeRefresh, "2024/07/20 09:30:05");
    EXPECT_EQ(d.addCoinTime, "2024/07/20 09:30:05");
    ExpectNoStoredBoard(d);
    EXPECT_LT(d.floorSize, 4);  // below 4: the home scene generates a board
    EXPECT_EQ(d.beetleCoin, 0);
    EXPECT_EQ(d.tutorialState, 0);
    EXPECT_EQ(d.treeRank, 0);
    EXPECT_EQ(d.difficultyLevel, 0);
    EXPECT_FALSE(d.isActiveDebug);
    EXPECT_EQ(d.score, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(d.bgmMasterVol, 1.0f);
    EXPECT_EQ(d.seMasterVol, 1.0f);
    EXPECT_TRUE(d.flgPush);
    EXPECT_EQ(d.libCnt, 0);
    EXPECT_EQ(d.lib.size(), 50u);
    for (const auto& entry : d.lib) EXPECT_EQ(entry, (SaveData::Library{-1, false, 0}));
}

TEST(SaveData, InitPuzzleDataClearsOnlyTheStoredBoard) {
    SaveData d;
    // A stored 5 x 5 board with a stage's worth of progress around it.
    d.floorSize = 5;
    d.eventLevel = 2;
    d.playTimerMax = 60.5f;
    d.insectTimerMax = 12;
    d.floorData.fill(-1);
    // Cells are indexed x * 5 + y and hold the slot of the insect on them, so 7 and 8 are (1, 2)
    // and (1, 3), both under slot 0. The 1000 at 24 is a block on (4, 4).
    d.floorData[7] = 0;  // cell (1, 2)
    d.floorData[8] = 0;
    d.floorData[24] = 1000;
    d.istData_kind[0] = 100;
    d.istData_baseX[0] = 1;
    d.istData_baseY[0] = 2;
    d.istData_dir[0] = 0;
    d.beetleCoin = 1234;
    d.treeRank = 3;
    d.floorSizeMax = 7;
    d.insectAppearSet = 10;
    d.rarePutMax = 1;
    d.difficultyLevel = 4;
    d.tutorialState = 1000;
    d.stageClearCount = 9;
    d.score = {900, 800, 700, 0, 0};
    d.updateTimeRefresh = "kept";
    // A fresh record has volume 1 and flgPush true, so a reset of either would show in the last
    // comparison.
    d.seMasterVol = 0.6f;
    d.flgPush = false;
    d.libCnt = 2;
    d.lib[0] = {0, true, 3};
    d.lib[1] = {200, false, 1};

    SaveData expected = d;
    d.InitPuzzleData();

    ExpectNoStoredBoard(d);
    // Everything but the board is untouched: take the cleared board fields over
    // and the rest must still match.
    expected.floorSize = d.floorSize;
    expected.eventLevel = d.eventLevel;
    expected.playTimerMax = d.playTimerMax;
    expected.insectTimerMax = d.insectTimerMax;
    expected.floorData = d.floorData;
    expected.istData_kind = d.istData_kind;
    expected.istData_baseX = d.istData_baseX;
    expected.istData_baseY = d.istData_baseY;
    expected.istData_dir = d.istData_dir;
    EXPECT_EQ(d, expected);
}
