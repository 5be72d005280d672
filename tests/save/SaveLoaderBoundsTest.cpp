// The loader brings every value that later indexes an array, sizes a board or
// drives a rule to what the game can use: it clamps numbers whose range the
// game's rules give, and drops a stored board that does not hold together.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/services/Json.h"
#include "save/SaveDataCtrlTestSupport.h"

using namespace SaveTest;
using Engine::Json;
using Engine::Log;

namespace {

using SaveLoaderBounds = StoreTest;

// The dictionary of a saved VariedState, with the members of `changes` put over it.
Json SavedWith(const std::string& changes) {
    SaveDataCtrl ctrl;
    ctrl.saveData = VariedState();
    ctrl.SaveDic();
    Json dic = ctrl.saveDic;
    const auto over = Json::Parse(changes);
    for (const auto& [k, v] : over->Members()) dic.Set(k, v);
    return dic;
}

// Loads the dictionary as the bytes of a file would be loaded.
std::optional<SaveData> Load(const Json& dic) {
    SaveDataCtrl ctrl;
    if (!ctrl.LoadFromFileBytes(Encrypt(dic.Dump()))) return std::nullopt;
    return ctrl.saveData;
}

}  // namespace

TEST_F(SaveLoaderBounds, NumbersOutOfTheGamesRangesAreClamped) {
    // Each case: members put over a saved state, and the one change expected in
    // the loaded state; every other field loads as saved.
    struct Case { const char* members; std::function<void(SaveData&)> expect; };
    const Case cases[] = {
        // 99 crashed every start; 12 built a board past the 11 x 11 grid.
        {R"({"floorSizeMax":99})", [](SaveData& d) { d.floorSizeMax = 11; }},
        {R"({"floorSizeMax":12})", [](SaveData& d) { d.floorSizeMax = 11; }},
        {R"({"floorSizeMax":-3})", [](SaveData& d) { d.floorSizeMax = 0; }},
        {R"({"treeRank":11})", [](SaveData& d) { d.treeRank = 10; }},
        {R"({"treeRank":-1})", [](SaveData& d) { d.treeRank = 0; }},
        {R"({"difficultyLevel":5})", [](SaveData& d) { d.difficultyLevel = 4; }},
        {R"({"difficultyLevel":-2147483648})", [](SaveData& d) { d.difficultyLevel = 0; }},
        {R"({"tutorialState":99})", [](SaveData& d) { d.tutorialState = 0; }},
        {R"({"tutorialState":150})", [](SaveData& d) { d.tutorialState = 100; }},
        {R"({"tutorialState":2147483647})", [](SaveData& d) { d.tutorialState = 1000; }},
        {R"({"insectAppearSet":2147483647})", [](SaveData& d) { d.insectAppearSet = 50; }},
        {R"({"rarePutMax":121})", [](SaveData& d) { d.rarePutMax = 3; }},
        {R"({"eventLevel":3})", [](SaveData& d) { d.eventLevel = 2; }},
        {R"({"beetleCoin":-5})", [](SaveData& d) { d.beetleCoin = 0; }},
        {R"({"stageClearCount":-1})", [](SaveData& d) { d.stageClearCount = 0; }},
        {R"({"getCoinMaxPerOnce":-1})", [](SaveData& d) { d.getCoinMaxPerOnce = 0; }},
        {R"({"bgmMasterVol":2.5})", [](SaveData& d) { d.bgmMasterVol = 1; }},
        {R"({"seMasterVol":-1})", [](SaveData& d) { d.seMasterVol = 0; }},
        {R"({"playTimerMax":1e30})", [](SaveData& d) { d.playTimerMax = 600; }},
        {R"({"insectTimerMax":-4})", [](SaveData& d) { d.insectTimerMax = 0; }},
        {R"({"lib3":"{\"kind\":3,\"noti\":false,\"cnt\":-7}"})", [](SaveData& d) { d.lib[3].catchCount = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        Log::Clear();
        auto loaded = Load(SavedWith(c.members));
        ASSERT_TRUE(loaded);
        SaveData expected = VariedState();
        c.expect(expected);
        EXPECT_EQ(*loaded, expected);
        EXPECT_EQ(Log::Count("Load: brought into range: "), 1);
    }
    // Values in range are left alone, without a word.
    Log::Clear();
    EXPECT_EQ(Load(SavedWith("{}")), VariedState());
    EXPECT_FALSE(Log::Contains("brought into range"));
}

TEST_F(SaveLoaderBounds, AStoredBoardThatDoesNotHoldTogetherIsDroppedAndTheRestKept) {
    const struct { const char* name; const char* members; } cases[] = {
        {"edge past the grid", R"({"floorSize":12})"},
        {"cell past the 121 slots", R"({"fD3":500})"},
        {"cell just past the slots", R"({"fD3":121})"},
        {"cell below empty", R"({"fD3":-2})"},
        {"cell naming a free slot", R"({"fD3":9})"},
        {"unknown kind", R"({"iDk0":999})"},
        {"direction past left", R"({"iDd1":4})"},
        {"base off the board", R"({"iDbX1":5})"},
        {"body off the board", R"({"iDbY3":3})"},  // the 1 x 3 at (3, 3) facing up reaches row 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        auto loaded = Load(SavedWith(c.members));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(Log::Count("Load: the stored board is dropped"), 1);
        SaveData expected = VariedState();
        expected.InitPuzzleData();  // the next entry to the home screen makes a new board
        EXPECT_EQ(*loaded, expected);
    }
}
