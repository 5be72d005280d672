/*
 * Starts the real home scene in a headless application and checks what its first frames leave
 * behind: object pools, starting values, header sizes, canvas coordinates, random seeding,
 * notices, automation state and save tasks. A HomeScene registers the components and loads the
 * scene but runs no frame, so a test can still fix the clock or fill the save record; stepping the
 * app then lets the controller's set-up and state 0 run. The base fixture clears the log before
 * each test, since several checks count exact log lines. HomeSceneFirstFrame hands its tests a
 * scene whose first frame has already run. Tests that compare screens, seeds or save contents
 * build a new application for each case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "actors/InsectObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "core/UpdateCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/App.h"
#include "platform/Automation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/DateTime.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Json.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Notifications.h"
#include "platform/ui/RectTransform.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/GameComponents.h"
#include "shell/NotificationCtrl.h"
#include "support/HeadlessOptions.h"

namespace {

// The defaults are a 1080 x 1920 portrait screen with no safe area given. The rectangle is in
// screen pixels, so on a smaller screen the same inset needs a smaller number.
Engine::AppOptions Headless(std::optional<Engine::Rect> safeArea = std::nullopt, int width = 1080,
                            int height = 1920) {
    Engine::AppOptions o = testsupport::HeadlessOptions();
    o.screenWidth = width;
    o.screenHeight = height;
    o.safeArea = safeArea;
    return o;
}

// A headless application with the home scene loaded, not yet stepped.
struct HomeScene {
    explicit HomeScene(Engine::AppOptions options) : app(std::move(options)) {
        RegisterGameComponents();
        app.LoadScene("HomeScene");
    }
    // A method that returns a reference cannot use ASSERT, which expands to a plain return, so the
    // null check here is an EXPECT.
    HomeSceneCtrl& ctrl() {
        HomeSceneCtrl* c = app.scene()->FindComponent<HomeSceneCtrl>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // sizeDelta.y is in canvas units, not pixels, which is why a half-size screen can give the
    // same height as the full one.
    float HeaderHeight(Engine::GameObject* header) {
        return header->GetComponent<Engine::RectTransform>()->sizeDelta.y;
    }
    Engine::App app;
};

class HomeSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::Clear(); }
};

// N is deduced from the controller's array, so the check covers the whole pool whatever its size.
// A null parent means the objects must stand at the top level of the scene. An ASSERT that fails
// in here leaves this helper but not the calling test, which goes on to the next pool.
template <size_t N>
void ExpectPool(const std::array<Engine::GameObject*, N>& pool, const std::string& name,
                const Engine::GameObject* parent) {
    SCOPED_TRACE(name);
    for (size_t i = 0; i < N; ++i) {
        const Engine::GameObject* obj = pool[i];
        ASSERT_NE(obj, nullptr) << i;
        EXPECT_EQ(obj->name, name);
        EXPECT_TRUE(obj->activeSelf()) << i;
        EXPECT_NE(obj->GetComponent<Engine::SpriteRenderer>(), nullptr) << i;
        // A top-level object has no parent transform, so the null case is mapped to a null object
        // before the comparison.
        const Engine::Transform* p = obj->transform.parent();
        EXPECT_EQ(p ? p->gameObject() : nullptr, parent) << i;
        // Compares with the earlier slots only, which still covers each pair once: 121 objects
        // take 121 * 120 / 2 = 7260 comparisons.
        for (size_t j = 0; j < i; ++j) ASSERT_NE(pool[j], obj) << "pool holds one object twice";
    }
}

}  // namespace

TEST_F(HomeSceneTest, FirstFrameCreatesEveryPoolOnceFromItsTemplate) {
    HomeScene home(Headless());
    // Taken after the scene is loaded but before any frame, so the difference measured below is
    // exactly what the first frame adds.
    const size_t before = home.app.scene()->objectCount();
    home.app.StepFrames(1);
    HomeSceneCtrl& c = home.ctrl();

    ExpectPool(c.insectObjList, "Insect(Clone)", c.PuzzleBoard);
    for (auto* insect : c.insectObjList) EXPECT_NE(insect->GetComponent<InsectObjCtrl>(), nullptr);
    ExpectPool(c.floorObjList, "Floor(Clone)", c.PuzzleBoard);
    ExpectPool(c.handObjList, "Hand(Clone)", nullptr);
    ExpectPool(c.efcGetObjList, "EfcGet(Clone)", nullptr);
    ExpectPool(c.coinObjList, "Coin(Clone)", nullptr);
    ExpectPool(c.penaltyObjList, "PenaltyTime(Clone)", nullptr);
    // The home UI's first frame adds the book: 50 entries, each an entry with its
    // picture, selection frame and badge, the badge with its word.
    constexpr size_t BOOK_OBJECTS = 50 * 5;
    // Each penalty clock carries its "-3" label as a child.
    EXPECT_EQ(home.app.scene()->objectCount(), before + 121 + 121 + 5 + 5 + 15 + 5 * 2 + BOOK_OBJECTS);

    // Made once: later frames create nothing.
    home.app.StepFrames(3);
    // 277 is the sum of the pools above: 121 + 121 + 5 + 5 + 15 + 10, where the 10 are five
    // penalty clocks with one label each. Change a pool size and both totals must change with it.
    EXPECT_EQ(home.app.scene()->objectCount(), before + 277 + BOOK_OBJECTS);
}

// The scene after its first frame: the set-up and state 0 have run.
class HomeSceneFirstFrame : public HomeSceneTest {
protected:
    // The home member is built together with the fixture, before this runs. Clearing the log here
    // therefore drops what loading the scene wrote and keeps what the first frame writes.
    void SetUp() override {
        HomeSceneTest::SetUp();
        home.app.StepFrames(1);
    }
    HomeScene home{Headless()};
};

// A kind of -1 marks a free insect slot and -1 in the grid marks an empty cell; 0 would not do,
// because it is a valid kind and a valid data index. The seven list counters are checked through
// their sum.
TEST_F(HomeSceneFirstFrame, SlotsGridAndWorkingListsStartEmpty) {
    HomeSceneCtrl& c = home.ctrl();
    const Kivrel::InsectData freeSlot{-1, -1, {0, 0}, {0, 0}, -1};
    EXPECT_EQ(c.initInsectData, freeSlot);
    for (const auto& d : c.insectDataList) EXPECT_EQ(d, freeSlot);
    for (const auto& column : c.floorData)
        for (int cell : column) EXPECT_EQ(cell, -1);
    for (const auto& e : c.eventRemainInsList) EXPECT_EQ(e, (Kivrel::EventRemainIns{-1, 0}));
    for (const auto& row : c.catchCountList) EXPECT_EQ(row, (Kivrel::CatchCounts{-1, 0}));
    EXPECT_EQ(c.floorListCnt + c.dirListCnt + c.sizeListCnt + c.perimeterMasuCnt + c.normalListCnt +
                  c.eventRemainInsListCnt + c.catchCountCnt,
              0);
}

// The index fields start at -1 because 0 is already a usable index. bgmNo is drawn at random, so
// its range is checked instead of a value; the seeding tests below pin the draw itself.
TEST_F(HomeSceneFirstFrame, StateCountersAndIndicesTakeTheirStartingValues) {
    HomeSceneCtrl& c = home.ctrl();
    EXPECT_EQ(c.stateScene, 1);  // the set-up starts it at 0; the first frame's state 0 moves on
    EXPECT_EQ(c.advanceMax, 3);
    EXPECT_EQ(c.countDown, 3);
    EXPECT_EQ(c.insectTimerDataIdx, -1);
    EXPECT_EQ(c.useHandObjIdx, -1);
    EXPECT_EQ(c.idxSeLoopBell, -1);
    EXPECT_EQ(c.idxJingle, -1);
    EXPECT_TRUE(c.isBombActivate);
    EXPECT_EQ(c.coinCounterPos, (Engine::Vector3{0, 6, 0}));
    EXPECT_GE(c.bgmNo, 0);
    EXPECT_LE(c.bgmNo, 2);
}

// Corner 0 is the bottom left and corner 2 the top right, both in pixels here. The camera shows
// 9.6 units above and below its centre, so 1920 pixels span 19.2 units, 100 pixels per unit. The
// 1080 pixels of width then span 10.8 units, which puts the left edge at -5.4.
TEST_F(HomeSceneFirstFrame, CanvasCornersAreTheScreenAndTheFirstOneIsFoundInTheWorld) {
    HomeSceneCtrl& c = home.ctrl();
    EXPECT_EQ(c.canvasCorners[0], (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(c.canvasCorners[2], (Engine::Vector3{1080, 1920, 0}));
    EXPECT_NEAR(c.cornerPos.x, -5.4f, 1e-4f);
    EXPECT_NEAR(c.cornerPos.y, -9.6f, 1e-4f);
}

// The addresses are compared, not the contents: the controller must work on the shared record
// itself, because other tests write coins and ranks through the singleton and expect the scene to
// see them.
TEST_F(HomeSceneFirstFrame, SharedSaveRecordOwnTimerAndTheNotificationChannel) {
    HomeSceneCtrl& c = home.ctrl();
    EXPECT_EQ(c.saveData, &Quorbel::SaveDataCtrl::GetInstance().saveData);
    ASSERT_NE(c.updateCtrl, nullptr);
    EXPECT_EQ(c.updateCtrl->timerCount, 1);
    EXPECT_TRUE(c.saveTaskList.empty());
    ASSERT_NE(Quorbel::NotificationCtrl::GetInstance().notification(), nullptr);
    const auto channels = Engine::DeviceServices::LocalNotifications().Channels();
    ASSERT_FALSE(channels.empty());
    EXPECT_EQ(channels.back().id, "kvlNotification");
    EXPECT_EQ(channels.back().name, "ポプリノ");
}

// The screens and hints the state machine hides later are on after the set-up.
TEST_F(HomeSceneFirstFrame, ScreensAndHintsAreOnUntilTheStateMachineHidesThem) {
    HomeSceneCtrl& c = home.ctrl();
    for (Engine::GameObject* obj : {c.ObjHomeUI, c.HomeHeader, c.ObjGameUI, c.PuzzleHeader, c.Loading, c.Cage,
                                    c.ImageHandTap, c.ImageHikari1, c.ImageHikari2, c.ReviewRequest}) {
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->activeInHierarchy()) << obj->name;
    }
}

// The first frame ends in state 1 with the cover still on. The loop checks the cover before each
// step, so covered counts the extra frames it stays, two at most. The limit of 10 turns a cover
// that is never hidden into a failure instead of an endless loop.
TEST_F(HomeSceneTest, TheScreensOnForTheirSetUpStayUnderACoverUntilHidden) {
    HomeScene home(Headless());
    home.app.StepFrames(1);
    HomeSceneCtrl& c = home.ctrl();
    ASSERT_NE(c.LoadingCover, nullptr);
    // Drawn last of the canvas, over everything the set-up switched on.
    const auto& siblings = c.Canvas->transform.children();
    ASSERT_FALSE(siblings.empty());
    // The last sibling is the one drawn on top, so a canvas child added after the cover would show
    // through during the set-up.
    EXPECT_EQ(siblings.back()->gameObject(), c.LoadingCover);
    int covered = 0;
    while (c.LoadingCover->activeSelf() && covered < 10) {
        EXPECT_LT(c.stateScene, 2);
        home.app.StepFrames(1);
        ++covered;
    }
    EXPECT_FALSE(c.LoadingCover->activeSelf());
    EXPECT_LE(covered, 2);
    // From then on the home side's own loading dim is what shows.
    EXPECT_TRUE(c.Loading->activeInHierarchy());
    for (Engine::GameObject* obj : {c.ObjHomeUI, c.ObjGameUI, c.PuzzleHeader, c.ImageHandTap})
        EXPECT_FALSE(obj->activeSelf()) << obj->name;
}

// The timer is set to 1 s by hand and two frames of 0.25 s must bring it to 0.5. The step count
// fits 50 steps a second: 1/30 s is 1.67 steps, giving 1 and carrying 0.67; adding 12.5 gives 13
// and carries 0.17; adding 12.5 again gives 12. mUpdateFlame holds the steps of the latest frame,
// not the total of 26.
TEST_F(HomeSceneTest, FrameEntryTicksTimerAndAudioOncePerFrame) {
    HomeScene home(Headless());
    home.app.StepFrames(1);
    HomeSceneCtrl& c = home.ctrl();
    Quorbel::AudioCtrl& audio = Quorbel::AudioCtrl::GetInstance();
    const int ticks = audio.updateCount;
    EXPECT_EQ(ticks, 1);  // the first frame runs the set-up and then the frame entry
    c.updateCtrl->mTimer[0] = 1.0f;
    home.app.Step(0.25f);
    home.app.Step(0.25f);
    EXPECT_EQ(audio.updateCount, ticks + 2);
    EXPECT_NEAR(c.updateCtrl->mTimer[0], 0.5f, 1e-5f);
    // 1/30 s, then 0.25 s twice: 1, 13 and 12 whole steps with the remainders carried.
    EXPECT_EQ(c.updateCtrl->mUpdateFlame, 12);
}

// The bare headers are 150 and 240 units high and grow by the inset in canvas units. On the
// half-size screen 40 pixels count double, so 150 + 80 = 230. On the tall one the canvas is 2340
// units high and the inset is 2340 - 102 - 2136 = 102, giving 252 and a safe bottom edge of -1170
// + 102 = -1068. Top and bottom insets are equal in each case.
TEST_F(HomeSceneTest, HeadersGrowByTheSafeAreaInset) {
    struct Case {
        const char* what;
        int width, height;
        std::optional<Engine::Rect> safe;
        float home, puzzle;
        const char* minLine;
    };
    const Case cases[] = {
        {"full screen", 1080, 1920, std::nullopt, 150, 240, "canvas_yMin=-960 safe_yMin=-960"},
        {"80 px insets", 1080, 1920, Engine::Rect{0, 80, 1080, 1760}, 230, 320, "canvas_yMin=-960 safe_yMin=-880"},
        // Half the pixels on a half-size screen: the same inset in canvas units.
        {"half-size screen", 540, 960, Engine::Rect{0, 40, 540, 880}, 230, 320, "canvas_yMin=-960 safe_yMin=-880"},
        {"tall screen", 1080, 2340, Engine::Rect{0, 102, 1080, 2136}, 252, 342, "canvas_yMin=-1170 safe_yMin=-1068"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Needed for each case, not just each test: the second and third cases expect the same log
        // line, so without this the third would count it twice.
        Engine::Log::Clear();
        HomeScene home(Headless(k.safe, k.width, k.height));
        home.app.StepFrames(1);
        HomeSceneCtrl& c = home.ctrl();
        // Anchors are fractions of the screen, so canvas units carry float rounding.
        EXPECT_NEAR(home.HeaderHeight(c.HomeHeader), k.home, 1e-3);
        EXPECT_NEAR(home.HeaderHeight(c.PuzzleHeader), k.puzzle, 1e-3);
        EXPECT_EQ(c.HomeHeader->GetComponent<Engine::RectTransform>()->sizeDelta.x, 0);
        EXPECT_EQ(Engine::Log::Count(k.minLine), 1);
    }
}

// A world point's place on the canvas, worked out by hand: the camera shows 9.6
// units above and below the centre, the canvas is 1080 x 1920 units about its
// centre, so one world unit is 100 canvas units on any screen of that shape.
TEST_F(HomeSceneTest, WorldPointsLandOnTheCanvasWhereTheCameraShowsThem) {
    struct Case {
        const char* what;
        int width, height;
        Engine::Vector3 world;
        Engine::Vector2 canvas;
    };
    const Case cases[] = {
        {"screen centre", 1080, 1920, {0, 0, 0}, {0, 0}},
        {"board centre at home", 1080, 1920, {0, 2.5f, 0}, {0, 250}},
        {"bottom-left screen corner", 1080, 1920, {-5.4f, -9.6f, 0}, {-540, -960}},
        {"top-right screen corner", 1080, 1920, {5.4f, 9.6f, 0.3f}, {540, 960}},
        {"a cell right of and below the centre", 1080, 1920, {1.792f, -3.584f, 0}, {179.2f, -358.4f}},
        // Half the pixels: the same canvas units.
        {"half-size bottom-left corner", 540, 960, {-5.4f, -9.6f, 0}, {-540, -960}},
        {"half-size board centre", 540, 960, {0, 2.5f, 0}, {0, 250}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HomeScene home(Headless(std::nullopt, k.width, k.height));
        home.app.StepFrames(1);
        const Engine::Vector3 p = home.ctrl().WorldToCanvasPoint(k.world);
        EXPECT_NEAR(p.x, k.canvas.x, 0.05f);
        EXPECT_NEAR(p.y, k.canvas.y, 0.05f);
        // The canvas point is flat whatever the depth of the world point: the top-right case goes
        // in with z = 0.3 and must still come out with 0.
        EXPECT_EQ(p.z, 0);
    }
}

// The safe area reaches from pixel 80 to 80 + 1760 = 1840. Measured from the canvas centre, 960
// units up, its top edge is 1840 - 960 = 880.
TEST_F(HomeSceneTest, HeaderSizingLogsTopEdgesAndSafeHeight) {
    HomeScene home(Headless(Engine::Rect{0, 80, 1080, 1760}));
    home.app.StepFrames(1);
    EXPECT_EQ(Engine::Log::Count("canvas_yMax=960 safe_yMax=880 safe_height=1760"), 1);
    // The safe-area panel logs its fit once; an unchanged safe area adds nothing.
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:0, 80"), 1);
    home.app.StepFrames(5);
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:"), 1);
}

namespace {

// bgmNo and the next draws of one start of the scene, with the local time fixed
// at the given millisecond.
std::vector<int> StartSequence(std::optional<uint32_t> seed, int millisecond) {
    // The application lives only as long as this call, so two calls share no generator state and
    // can be compared draw by draw.
    Engine::AppOptions o = Headless();
    o.seed = seed;
    HomeScene home(o);
    // The clock must be fixed before the first frame, because the scene seeds its generator during
    // that frame.
    home.app.localClock().Fix(*Engine::DateTime::FromFields(2024, 5, 1, 10, 0, 0), millisecond);
    home.app.StepFrames(1);
    // bgmNo has just three possible values and could agree by chance. The 20 further draws come
    // from the state the scene left behind, so equal sequences mean the same seed and the same
    // number of draws before them.
    std::vector<int> seq{home.ctrl().bgmNo};
    for (int i = 0; i < 20; ++i) seq.push_back(Engine::Random::Range(0, 1000));
    return seq;
}

}  // namespace

// The first pair differs in the millisecond and must agree; the second differs in the seed and
// must not.
TEST_F(HomeSceneTest, SeedFromCommandLineReplacesTheMillisecond) {
    const auto a = StartSequence(12345u, 100);
    EXPECT_EQ(a, StartSequence(12345u, 900));  // the time does not matter
    EXPECT_NE(a, StartSequence(54321u, 100));
}

TEST_F(HomeSceneTest, WithoutSeedTheMillisecondOfLocalTimeSeeds) {
    // Two starts in the same millisecond draw the same sequence: the one the
    // generator gives for that millisecond.
    const auto at123 = StartSequence(std::nullopt, 123);
    EXPECT_EQ(at123, StartSequence(std::nullopt, 123));
    EXPECT_NE(at123, StartSequence(std::nullopt, 124));

    // Rebuilds the sequence by hand on a separate generator state. The single draw from 0 to 2
    // stands for bgmNo, so this also requires the first frame to draw nothing else at random. Any
    // new draw in the set-up shifts the later numbers and fails the test.
    Engine::RandomState expected;
    Engine::Random::Use(&expected);
    Engine::Random::InitState(123);
    std::vector<int> seq{Engine::Random::Range(0, 3)};
    for (int i = 0; i < 20; ++i) seq.push_back(Engine::Random::Range(0, 1000));
    // The generator has to let go of the local state before that goes out of scope.
    Engine::Random::Use(nullptr);
    EXPECT_EQ(at123, seq);
}

// The price and the top rank come from the master table, so the cases stay on the boundary when
// the table changes: one coin short shows no notice, the exact price does. At the top rank even a
// billion coins must not show it, as there is no next rank to buy.
TEST_F(HomeSceneTest, IconNoticesFollowTheLoadedState) {
    const int price = Kivrel::KivrelSystem::GetTreeRankMaster(0).rankUpCoin;
    const int topRank = Kivrel::KivrelSystem::CountTreeRankMaster() - 1;
    struct Case {
        const char* what;
        int rank, coins;
        bool unreadEntry;
        bool upgrade, book;
    };
    const Case cases[] = {
        {"short of the price", 0, price - 1, false, false, false},
        {"exactly the price", 0, price, false, true, false},
        {"top rank has no rank-up", topRank, 1000000000, false, false, false},
        {"an unread book entry", 0, 0, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HomeScene home(Headless());
        home.app.MakeCurrent();
        // Rank, coins and the book entry go into the shared record before the first frame, since
        // that frame sets the notices from them. The entry exists in all four cases; only its
        // unread flag differs, so a read entry is covered as well.
        Quorbel::SaveData& save = Quorbel::SaveDataCtrl::GetInstance().saveData;
        save.treeRank = k.rank;
        save.beetleCoin = k.coins;
        save.lib[0] = {0, k.unreadEntry, 1};
        save.libCnt = 1;
        home.app.StepFrames(1);
        HomeSceneCtrl& c = home.ctrl();
        EXPECT_EQ(save.beetleCoin, k.coins);  // AddBeetleCoin(0) adds nothing
        EXPECT_EQ(c.IconUpgrade->Find("ImageNotice")->activeSelf(), k.upgrade);
        EXPECT_EQ(c.IconLibraly->Find("ImageNotice")->activeSelf(), k.book);
    }
}

// Commands are passed straight to Execute, which returns the reply as text, so both streams stay
// empty. The save's grid is expected as one flat list of 121 values, as many as the floor pool has
// objects.
TEST_F(HomeSceneTest, AutomationStateShowsStateSceneAndSaveData) {
    HomeScene home(Headless());
    Quorbel::SaveDataCtrl::GetInstance().saveData.beetleCoin = 4321;
    std::istringstream in;
    std::ostringstream out;
    Engine::Automation automation(home.app, in, out);
    automation.Execute("frames 1");
    const auto state = Engine::Json::Parse(automation.Execute("state"));
    ASSERT_TRUE(state.has_value());
    ASSERT_NE(state->Find("stateScene"), nullptr);
    EXPECT_EQ(state->Find("stateScene")->AsInt(-1), 1);  // state 0 ran in the first frame
    const Engine::Json* save = state->Find("saveData");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Find("beetleCoin")->AsInt(), 4321);
    EXPECT_EQ(save->Find("floorData")->Size(), 121u);
    EXPECT_EQ(state->Find("scene")->AsString(), "HomeScene");
}

// Goes through the real argument parser instead of filling the options by hand. The count of 6
// includes the program name.
TEST_F(HomeSceneTest, CommandLineSafeAreaAndSeedReachTheScene) {
    const char* args[] = {"popurino", "--headless", "--safe-area", "0,80,1080,1760", "--seed", "7"};
    std::string error;
    auto options = Engine::ParseCommandLine(6, const_cast<char**>(args), error);
    ASSERT_TRUE(options.has_value()) << error;
    // HomeScene loads the scene itself, so the first scene named in the parsed options is emptied
    // to keep it from being loaded by the application too.
    options->firstScene = "";
    HomeScene home(*options);
    home.app.StepFrames(1);
    HomeSceneCtrl& c = home.ctrl();
    EXPECT_NEAR(home.HeaderHeight(c.HomeHeader), 230, 1e-3);
    EXPECT_NEAR(home.HeaderHeight(c.PuzzleHeader), 320, 1e-3);
    EXPECT_EQ(StartSequence(7u, 500).front(), c.bgmNo);
}

// The process id in the folder name keeps test processes that run side by side out of each other's
// files, and the folder is emptied first in case an earlier process with the same id left one
// behind.
TEST_F(HomeSceneTest, SaveTheDataCountsAndKeepsEveryTask) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("popurino-homescene-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Engine::AppOptions o = Headless();
    o.dataDir = dir.string();
    HomeScene home(o);
    home.app.StepFrames(1);
    HomeSceneCtrl& c = home.ctrl();
    // saveCount is static and carries over from other tests in the same process, so the test
    // measures the difference rather than expecting 2.
    const int before = HomeSceneCtrl::saveCount;
    c.SaveTheData();
    c.SaveTheData();
    EXPECT_EQ(HomeSceneCtrl::saveCount, before + 2);
    ASSERT_EQ(c.saveTaskList.size(), 2u);
    // The saves run as tasks of their own. Waiting for both makes sure the file is complete and
    // the end line logged before they are checked, and that nothing is still writing when the
    // folder is removed.
    for (const auto& task : c.saveTaskList) task.Wait();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "savedata" / "file.dat"));
    EXPECT_EQ(Engine::Log::Count("End:" + std::to_string(before + 2)), 1);
    std::filesystem::remove_all(dir);
}
