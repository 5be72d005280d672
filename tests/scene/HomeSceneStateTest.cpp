/*
 * Runs the home scene frame by frame from a chosen clock time and checks what each state leaves in
 * the controller, the save record, the scheduled reminders and the screen. The frame count picks
 * the state: after frames one to five the controller stands at 1, 2, 3, 10 and 100, where 100 is
 * idle. Tests write their save fields after building a HomeApp and before stepping it, since the
 * states read them while laying out the board. BoardOf reduces a board to a comparable value,
 * which is how a restored or untouched board is told from a new one. Tests that loop over cases
 * empty the shared data folder before each one.
 */
#include <optional>
#include <sstream>
#include <vector>

#include "actors/HandTapCtrl.h"
#include "actors/InsectObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "platform/Automation.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/services/Json.h"
#include "platform/services/RecordingDeviceServices.h"
#include "ui/home/HomeUICtrl.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "HomeSceneStateTestSupport.h"
#include "support/InsectActors.h"
#include "support/MusicSupport.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;
using testsupport::ActorOf;
using testsupport::AllResting;

namespace {

// The tutorial's hand lies wholly on the screen and points at the button from
// its lower right, upright.
void ExpectHandOnScreenAndRightOf(Engine::GameObject* hand, Engine::Vector3 button) {
    // The rect is in the element's own coordinates, so both edges go through toScreen before they
    // are compared with the screen width in pixels.
    const auto f = Engine::RectTransform::FrameOf(hand->transform);
    const float left = f.toScreen.MultiplyPoint({f.rect.xMin(), 0, 0}).x;
    const float right = f.toScreen.MultiplyPoint({f.rect.xMax(), 0, 0}).x;
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, static_cast<float>(Engine::Screen::width()));
    // Lower right means a larger x and a smaller y, as y grows upwards. The button position has to
    // be in the same space as the hand's localPosition for this to hold.
    EXPECT_GT(hand->transform.localPosition.x, button.x);
    EXPECT_LT(hand->transform.localPosition.y, button.y);
    EXPECT_FALSE(hand->GetComponent<HandTapCtrl>()->flgReverse);
}

// What a board is made of: the grid inside the edge and the used slots (the
// object bound to a slot is not part of it).
struct Board {
    int n = 0;
    std::vector<int> cells;
    std::vector<Kivrel::InsectData> insects;
    // Compares the size, then cells and insects element by element, so the order of the insects
    // counts as well as their data.
    bool operator==(const Board&) const = default;
};

// Copies the n by n corner of floorData column by column: cell (x, y) lands at x * n + y, so (1,
// 2) of a 4 x 4 board is entry 6. A cleared board with n = 0 gives no cells.
Board BoardOf(const HomeSceneCtrl& c, int n) {
    Board b;
    b.n = n;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) b.cells.push_back(c.floorData[x][y]);
    // The loop takes each slot by value, so the change to objIdx stays out of the controller's own
    // list.
    for (Kivrel::InsectData d : c.insectDataList)
        if (d.kind >= 0) {
            // The same insect may be shown by another actor after a reload; a fixed index keeps
            // that from making two equal boards differ.
            d.objIdx = 0;
            b.insects.push_back(d);
        }
    return b;
}

// A slot with a negative kind is free. The comparison adds 1 for each used slot and 0 for each
// free one.
int CountInsects(const HomeSceneCtrl& c) {
    int used = 0;
    for (const auto& d : c.insectDataList) used += d.kind >= 0;
    return used;
}

}  // namespace

// A first start of the game: no save, the tutorial board.
class HomeSceneFreshStart : public HomeSceneStateTest {
protected:
    // The base set-up comes first, and the app is built only after it, once per test.
    void SetUp() override {
        HomeSceneStateTest::SetUp();
        home.emplace(dir, 11, T0());
    }
    // The five frames to the idle home screen.
    void StepToIdle() {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE so that they stop too.
        home->app.StepFrames(5);
        ASSERT_EQ(ctrl().stateScene, 100);
    }
    HomeSceneCtrl& ctrl() { return home->ctrl(); }

    // Optional because the app is built in SetUp and not with the fixture object; ctrl() may be
    // used only after that.
    std::optional<HomeApp> home;
};

TEST_F(HomeSceneFreshStart, IdlesInTheFifthFrameWithOnlyTheLoadingPanelOnMeanwhile) {
    // Each entry is the state the controller stands at when the frame ends, which is the one the
    // next frame will run.
    const std::vector<int> expected{1, 2, 3, 10, 100};
    for (size_t f = 0; f < expected.size(); ++f) {
        home->app.StepFrames(1);
        HomeSceneCtrl& c = ctrl();
        EXPECT_EQ(c.stateScene, expected[f]) << "after frame " << f + 1;
        // The second frame has just run state 1, although stateScene already reads 2.
        if (f == 1) {  // state 1: everything hidden but the loading panel
            EXPECT_FALSE(c.ObjHomeUI->activeSelf());
            EXPECT_FALSE(c.ImageHandTap->activeSelf());
            EXPECT_FALSE(c.Cage->activeSelf());
            EXPECT_TRUE(c.Loading->activeSelf());
            for (auto* insect : c.insectObjList) EXPECT_FALSE(insect->activeSelf());
            for (auto* panel : c.floorObjList) EXPECT_FALSE(panel->activeSelf());
        }
    }
}

TEST_F(HomeSceneFreshStart, TheTutorialBoardIsLaidOutStoredAndSaved) {
    ASSERT_NO_FATAL_FAILURE(StepToIdle());
    HomeSceneCtrl& c = ctrl();
    Quorbel::SaveData& s = home->save();
    // 4 x 4, no timers, three insects with the rare one.
    EXPECT_EQ(s.floorSize, 4);
    EXPECT_EQ(s.playTimerMax, 0);
    EXPECT_EQ(s.insectTimerMax, 0);
    EXPECT_EQ(c.floorScale, 0.35f);
    EXPECT_EQ(CountInsects(c), 3);
    EXPECT_EQ(c.insectDataList[0].kind, 100);
    // The controller keeps this count itself; it has to agree with the number of used slots.
    EXPECT_EQ(c.putInsCnt, 3);
    // It is stored in the save record and a save was started.
    EXPECT_EQ(BoardOf(c, 4).cells, std::vector<int>(s.floorData.begin(), s.floorData.begin() + 16));
    EXPECT_EQ(s.istData_kind[0], 100);
    // Slots past the three insects must be stored as free, or a later load would find insects that
    // are not on the board.
    EXPECT_EQ(s.istData_kind[3], -1);
    EXPECT_EQ(c.saveTaskList.size(), 1u);
}

TEST_F(HomeSceneFreshStart, ANewBoardPeriodIsDueInAnHourWithFiveReminders) {
    ASSERT_NO_FATAL_FAILURE(StepToIdle());
    // The save record holds the due time as text, so the expected time is brought into the same
    // format.
    EXPECT_EQ(home->save().updateTimeRefresh, T0().AddMinutes(60).ToString());
    const auto reminders = home->app.recordedServices()->notifications.Scheduled();
    // Fatal, because entries 0 and 4 are read below.
    ASSERT_EQ(reminders.size(), 5u);
    // The first reminder goes off at the very moment the new board is due; the last one comes five
    // days after the start.
    EXPECT_EQ(reminders[0].fireTime, T0().AddMinutes(60));
    EXPECT_EQ(reminders[0].text, "にいちゃん むしが いれかわったよ！");
    EXPECT_EQ(reminders[4].fireTime, T0().AddDays(5));
}

TEST_F(HomeSceneFreshStart, TheHomeScreenShowsTheBoysFirstLineAndPointsAtTheStartButton) {
    ASSERT_NO_FATAL_FAILURE(StepToIdle());
    HomeSceneCtrl& c = ctrl();
    EXPECT_TRUE(c.ObjHomeUI->activeSelf());
    EXPECT_TRUE(c.HomeHeader->activeSelf());
    EXPECT_FALSE(c.Loading->activeSelf());
    // The expected line is looked up under key 100 in the talk list, so rewording the text does
    // not break the test.
    EXPECT_EQ(home->ui().kenTalkText->text, std::string(Kivrel::KivrelSystem::GetTalk(
                                                Kivrel::KivrelSystem::KenBoyTalkList, 100).text));
    EXPECT_TRUE(c.ImageHandTap->activeSelf());
    ExpectHandOnScreenAndRightOf(c.ImageHandTap, home->ui().GetPositionButtonPuzzleStart());
}

TEST_F(HomeSceneFreshStart, TheInsectsFlyInAndLandOnTheBoardAtSeventyPercent) {
    ASSERT_NO_FATAL_FAILURE(StepToIdle());
    HomeSceneCtrl& c = ctrl();
    // On their way at the idle screen; the panels are placed but hidden.
    for (const auto& d : c.insectDataList) {
        if (d.kind >= 0) {
            EXPECT_TRUE(ActorOf(c, d)->IsStateMoving());
        }
    }
    for (auto* panel : c.floorObjList) EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(c.PuzzleBoard->transform.localScale, (Engine::Vector3{0.7f, 0.7f, 1}));

    // They land on their cells of the board at 70 %: on the tree.
    for (int i = 0; i < 15 * 30 && !AllResting(c); ++i) home->app.StepFrames(1);
    // The loop above gives up after 450 frames. Without this check the positions below would be
    // compared for insects still in flight.
    ASSERT_TRUE(AllResting(c));
    EXPECT_EQ(c.stateScene, 100);
    for (const auto& d : c.insectDataList) {
        if (d.kind < 0) continue;
        const Engine::Transform& t = c.insectObjList[d.objIdx]->transform;
        const Engine::Vector3 want = c.GetInsectPosOnFloor(d, 0.7f);
        EXPECT_NEAR(t.position().x, want.x, 1e-4);
        EXPECT_NEAR(t.position().y, want.y, 1e-4);
        // The insect's own scale of 0.35 is multiplied by the board's 0.7, giving 0.245 in the
        // world.
        EXPECT_NEAR(t.lossyScale().x, 0.35f * 0.7f, 1e-5);
    }
}

TEST_F(HomeSceneStateTest, FloorPanelsArePlacedOnTheGridAndHidden) {
    HomeApp home(dir, 5, T0());
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    // Distance between neighbouring cells in the world: 5.12 x 0.35 x 0.7 = 1.2544. The 4 x 4
    // board and the scale of 0.35 are those of a first start.
    const float pitch = 5.12f * 0.35f * 0.7f;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(::testing::Message() << "cell " << i << "," << j);
            // Panels are numbered column by column, like the cells in BoardOf.
            Engine::GameObject* panel = c.floorObjList[i * 4 + j];
            const Engine::Vector3 p = panel->transform.position();
            // The grid is centred on x = 0: columns 0 and 3 lie 1.5 pitches to either side, at
            // -1.8816 and 1.8816. In y the centre is raised to 2.5, so row 0 is at 0.6184.
            EXPECT_NEAR(p.x, (i - 1.5f) * pitch, 1e-4);
            EXPECT_NEAR(p.y, (j - 1.5f) * pitch + 2.5f, 1e-4);
            EXPECT_NEAR(p.z, (j + 1) * 0.01f, 1e-6);
            // The panel's own scale stays at 0.35; the 0.7 comes from the board above it and shows
            // only in the world positions.
            EXPECT_EQ(panel->transform.localScale, (Engine::Vector3{0.35f, 0.35f, 1}));
            const auto* sprite = panel->GetComponent<Engine::SpriteRenderer>()->sprite;
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->path, c.floorData[i][j] == 1000 ? "Sprites/Common/PanelBlock" : "Sprites/Common/PanelMitsu");
        }
}

namespace {

// The board a first start makes after the tutorial, saved to the data folder.
Board MakeSavedBoard(const std::filesystem::path& dir, int rank) {
    // This app lives only inside the function, so it is gone before the caller builds the one that
    // loads the save.
    HomeApp first(dir, 21, T0());
    Quorbel::SaveData& s = first.save();
    // Set before any frame runs, as the tutorial value and the rank decide which board the layout
    // makes.
    s.tutorialState = 1000;
    SetRank(s, rank);
    s.difficultyLevel = 3;
    first.StepToIdle();
    // The save runs as a task of its own; the file has to be complete before the app goes away and
    // the caller reads it.
    first.WaitSaves();
    return BoardOf(first.ctrl(), s.floorSize);
}

}  // namespace

TEST_F(HomeSceneStateTest, SavedBoardYoungerThanAnHourIsRestoredOlderIsReplaced) {
    struct Case {
        const char* what;
        int minutesLater;
        bool restored;
    };
    // The period ends at T0 plus 60 minutes, and that minute already counts as due: 59 brings the
    // old board back, 60 replaces it.
    const Case cases[] = {
        {"59 minutes later", 59, true},
        {"exactly due", 60, false},
        {"61 minutes later", 61, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(dir);
        const Board saved = MakeSavedBoard(dir, 2);
        // Makes sure that the comparisons below are between boards with insects on them.
        ASSERT_GE(saved.insects.size(), 3u);

        const Engine::DateTime later = T0().AddMinutes(k.minutesLater);
        HomeApp home(dir, 99, later);
        // Reads the file the first app wrote. It has to happen before the first frame, because the
        // states choose between restoring and replacing by the loaded due time.
        ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
        // A copy, since the record's own value is overwritten when the board is replaced.
        const std::string dueBefore = home.save().updateTimeRefresh;
        EXPECT_EQ(dueBefore, T0().AddMinutes(60).ToString());
        home.StepToIdle();
        HomeSceneCtrl& c = home.ctrl();
        Quorbel::SaveData& s = home.save();

        const Board now = BoardOf(c, s.floorSize);
        if (k.restored) {
            EXPECT_EQ(now, saved);  // cell for cell, insect for insect
            EXPECT_EQ(s.updateTimeRefresh, dueBefore);
            EXPECT_TRUE(c.saveTaskList.empty());  // nothing new to save
            EXPECT_TRUE(home.app.recordedServices()->notifications.Scheduled().empty());
        } else {
            EXPECT_NE(now, saved);
            // The new period counts from this start and not from the missed due time: started at
            // 61 minutes, it ends at T0 plus 121.
            EXPECT_EQ(s.updateTimeRefresh, later.AddMinutes(60).ToString());
            EXPECT_EQ(c.saveTaskList.size(), 1u);
            EXPECT_EQ(home.app.recordedServices()->notifications.Scheduled().size(), 5u);
        }
        // Either way every slot has its own resting-ready actor on the way in,
        // and the rank's rules hold: no bomb below rank 4.
        EXPECT_EQ(c.putInsCnt, static_cast<int>(now.insects.size()));
        EXPECT_FALSE(c.isBombActivate);
        EXPECT_EQ(c.advanceMax, 1);
        for (const auto& d : c.insectDataList) {
            if (d.kind >= 0) {
                // A restored board is flown in as well; its insects do not appear on their cells
                // at once.
                EXPECT_TRUE(ActorOf(c, d)->IsStateMoving());
            }
        }
    }
}

TEST_F(HomeSceneStateTest, BoardSizeAndTimersFollowTreeRankAndDifficulty) {
    struct Case {
        int rank, sizeMax, level;
        int floorSize;
        float playTimer, insectTimer;
        int eventLevel;  // -1: drawn, 0 or 1
        bool bomb;
        int advanceMax;
        // Goes with the board size and not the rank: 0.35 for 5 cells, 0.29 for 7, 0.20 for 10 and
        // 0.18 for 11.
        float floorScale;
    };
    // The sizes come to sizeMax less 2 at level 0, less 1 at levels 1 and 2, and unchanged at 3
    // and 4, with 5 as the least: rank 5 gives 8 - 2 = 6. The insect timer is the play time times
    // a factor that is 1 up to rank 3 and then falls by 0.05 a rank, to 0.65 at rank 10. Levels 2
    // and 4 take a further 0.8: rank 4 gives 60 x 0.95 x 0.8 = 45.6.
    const Case cases[] = {
        {0, 5, 0, 5, 90, 90, 0, false, 1, 0.35f},     // 5 - 2 = 3 becomes 5
        {1, 6, 1, 5, 90, 90, 0, false, 1, 0.35f},
        {2, 6, 2, 5, 90, 72, 0, false, 1, 0.35f},     // level 2 shortens the insect timer
        {3, 7, 3, 7, 50, 50, 0, false, 1, 0.29f},     // the shortest play time
        {4, 7, 4, 7, 60, 45.6f, 0, true, 3, 0.29f},
        {5, 8, 0, 6, 75, 67.5f, 0, true, 3, 0.32f},
        {6, 8, 4, 8, 80, 54.4f, 1, true, 5, 0.26f},
        {7, 9, 3, 9, 95, 76, -1, true, 5, 0.23f},
        {8, 10, 4, 10, 110, 66, 2, true, 5, 0.20f},  // 110 x 0.75 x 0.8
        {9, 11, 1, 10, 130, 91, -1, true, 5, 0.20f},
        {10, 11, 3, 11, 130, 84.5f, -1, true, 5, 0.18f},
        {12, 11, 3, 11, 130, 84.5f, -1, true, 5, 0.18f},  // beyond the table: as the top rank
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "rank " << k.rank << " level " << k.level);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 7, T0());
        Quorbel::SaveData& s = home.save();
        s.tutorialState = 1000;
        // SetRank is given 10 at most; the next line then writes the row's own rank, so that 12
        // reaches the layout unchanged.
        SetRank(s, k.rank < 11 ? k.rank : 10);
        s.treeRank = k.rank;
        // Written after SetRank so that the row's value is the one in force.
        s.floorSizeMax = k.sizeMax;
        s.difficultyLevel = k.level;
        // Size and timers are settled once state 3 has run, so the idle screen is not needed here.
        home.app.StepFrames(4);  // through state 3
        HomeSceneCtrl& c = home.ctrl();
        EXPECT_EQ(s.floorSize, k.floorSize);
        EXPECT_FLOAT_EQ(s.playTimerMax, k.playTimer);
        // This value is a product of fractions such as 0.95 and 0.8, so it is given a tolerance
        // for rounding.
        EXPECT_NEAR(s.insectTimerMax, k.insectTimer, 1e-4);
        if (k.eventLevel >= 0) {
            EXPECT_EQ(s.eventLevel, k.eventLevel);
        } else {
            EXPECT_TRUE(s.eventLevel == 0 || s.eventLevel == 1) << s.eventLevel;
        }
        EXPECT_EQ(c.isBombActivate, k.bomb);
        EXPECT_EQ(c.advanceMax, k.advanceMax);
        EXPECT_EQ(c.floorScale, k.floorScale);
        // The layout reads the chosen level and must leave it as it was.
        EXPECT_EQ(s.difficultyLevel, k.level);
        EXPECT_GT(CountInsects(c), 0);
        EXPECT_EQ(c.saveTaskList.size(), 1u);
    }
}

TEST_F(HomeSceneStateTest, DueRefreshWaitsForClosedWindowsAndTheEndOfTheTutorial) {
    HomeApp home(dir, 3, T0());
    Quorbel::SaveData& s = home.save();
    s.tutorialState = 1000;
    SetRank(s, 1);
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    const Board first = BoardOf(c, s.floorSize);
    // Counted here because the first board has already started a save; only the growth matters
    // later.
    const int savesBefore = static_cast<int>(c.saveTaskList.size());

    // The hour passes while the refresh window is open: nothing happens.
    home.ui().RefreshWindow->SetActive(true);
    // The clock moves in seconds: 3660 of them put it one minute past the due time.
    home.app.localClock().Move(61 * 60);
    home.app.StepFrames(10);
    EXPECT_EQ(c.stateScene, 100);
    EXPECT_EQ(BoardOf(c, s.floorSize), first);

    // Closed: in that frame the old insects go and the board period restarts.
    home.ui().RefreshWindow->SetActive(false);
    // The next period is measured from the moved clock, so it ends at T0 plus 121 minutes although
    // the old one was due at 60.
    const Engine::DateTime now = T0().AddSeconds(61 * 60);
    home.app.StepFrames(1);
    // The idle state goes back to 2, so the scene's first two states are not run again.
    EXPECT_EQ(c.stateScene, 2);
    for (auto* insect : c.insectObjList) {
        EXPECT_FALSE(insect->activeSelf());
        EXPECT_EQ(insect->GetComponent<InsectObjCtrl>()->stateCtrl, 0);
    }
    EXPECT_EQ(s.floorSize, 0);  // the saved board was cleared
    EXPECT_EQ(s.updateTimeRefresh, now.AddMinutes(60).ToString());
    EXPECT_EQ(home.app.recordedServices()->notifications.Scheduled().size(), 5u);  // replaced, not added

    // States 2, 3, 10: a new board flies in.
    home.app.StepFrames(3);
    EXPECT_EQ(c.stateScene, 100);
    EXPECT_NE(BoardOf(c, s.floorSize), first);
    // Clearing the old board adds no save; the one new entry belongs to the new layout.
    EXPECT_EQ(static_cast<int>(c.saveTaskList.size()), savesBefore + 1);
    EXPECT_EQ(s.updateTimeRefresh, now.AddMinutes(60).ToString());
    EXPECT_FALSE(c.Loading->activeSelf());
}

TEST_F(HomeSceneStateTest, NoRefreshOnTheIdleScreenDuringTheTutorial) {
    // Both values below 1000 count as tutorial: 0 is the first start and 100 the wait for the
    // first rank-up.
    for (int tutorial : {0, 100}) {
        SCOPED_TRACE(tutorial);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 3, T0());
        home.save().tutorialState = tutorial;
        home.StepToIdle();
        HomeSceneCtrl& c = home.ctrl();
        const Board first = BoardOf(c, home.save().floorSize);
        home.app.localClock().Move(2 * 3600);
        // Outside the tutorial a due refresh acts within a single idle frame, so five quiet frames
        // are enough to show that it is held back.
        home.app.StepFrames(5);
        EXPECT_EQ(c.stateScene, 100);
        EXPECT_EQ(BoardOf(c, home.save().floorSize), first);
    }
}

TEST_F(HomeSceneStateTest, StartButtonStartsAStageOnlyFromTheIdleScreen) {
    struct Case {
        const char* what;
        int tutorial;
        int framesBefore;  // 5: idle
        int stateAfter;
        bool handShown;
    };
    // 1000 is the state a started stage leaves. In the row with tutorial 100 the press is refused:
    // the scene stays idle and the hand stays on.
    const Case cases[] = {
        {"tutorial stage from the idle screen", 0, 5, 1000, false},
        {"tutorial, board still being laid out", 0, 3, 3, false},
        {"waiting for the first rank-up", 100, 5, 100, true},
        {"after the tutorial", 1000, 5, 1000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 4, T0());
        home.save().tutorialState = k.tutorial;
        // Only the very first stage is played at rank 0; the other rows need a rank above it.
        SetRank(home.save(), k.tutorial == 0 ? 0 : 1);
        home.app.StepFrames(k.framesBefore);
        HomeSceneCtrl& c = home.ctrl();
        const size_t soundsBefore = home.app.sound().started().size();
        // The layout's button runs the handler it names.
        home.ui().ButtonPuzzleStart->GetComponent<Engine::Button>()->Click();
        EXPECT_EQ(c.stateScene, k.stateAfter);
        EXPECT_EQ(c.ImageHandTap->activeSelf(), k.handShown);
        const auto& started = home.app.sound().started();
        // The count is compared first: if the press played nothing, back() would be an older sound
        // or the list might be empty. The clip is checked before its path is read.
        const bool startSound = started.size() > soundsBefore && started.back().clip &&
                                started.back().clip->path.find("SeBtnStart") != std::string::npos;
        EXPECT_EQ(startSound, k.stateAfter == 1000);
    }
}

TEST_F(HomeSceneStateTest, AfterTheFirstWinTheHandPointsAtTheUpgradeButton) {
    HomeApp home(dir, 8, T0());
    // With 100 the first stage counts as won, and at rank 0 the first upgrade is still to come, so
    // the hand moves on from the start button.
    home.save().tutorialState = 100;
    SetRank(home.save(), 0);
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    const Engine::Vector3 up = home.ui().GetPositionButtonUpgrade();
    EXPECT_TRUE(c.ImageHandTap->activeSelf());
    ExpectHandOnScreenAndRightOf(c.ImageHandTap, up);
    EXPECT_EQ(home.ui().kenTalkText->text,
              std::string(Kivrel::KivrelSystem::GetTalk(Kivrel::KivrelSystem::KenBoyTalkList, 101).text));
    // A generated board, not the tutorial's.
    EXPECT_GE(home.save().floorSize, 5);
}

TEST_F(HomeSceneStateTest, FirstDiscoveryMeansAKindOnTheBoardNeverCaught) {
    // The tutorial board holds kinds 100 and 0.
    struct Case {
        const char* what;
        int rareCatches, ordinaryCatches;
        bool bookHasRare;
        bool expected;
    };
    const Case cases[] = {
        {"both caught before", 1, 3, true, false},
        {"the rare one never caught", 0, 3, true, true},
        {"the ordinary one never caught", 2, 0, true, true},
        // The book gives a kind it has no entry for one with no catches before the board is set up.
        {"a kind the book had no entry for is new", 0, 1, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 2, T0());
        Quorbel::SaveData& s = home.save();
        // A book entry is given as kind, flag and number of catches.
        s.lib[0] = {0, false, k.ordinaryCatches};
        if (k.bookHasRare) s.lib[1] = {100, false, k.rareCatches};
        // Has to match the entries filled above; with 1 the book has no entry for kind 100.
        s.libCnt = k.bookHasRare ? 2 : 1;
        // The flag is already decided when state 2 has run, two frames before the idle screen.
        home.app.StepFrames(3);
        EXPECT_EQ(home.ctrl().isFirstDiscoveryInsect, k.expected);
    }
}

TEST_F(HomeSceneStateTest, PushSettingOffLeavesNoReminder) {
    HomeApp home(dir, 2, T0());
    home.save().flgPush = false;
    home.StepToIdle();
    EXPECT_TRUE(home.app.recordedServices()->notifications.Scheduled().empty());
    // The setting holds back only the reminders; the board period itself is still recorded.
    EXPECT_EQ(home.save().updateTimeRefresh, T0().AddMinutes(60).ToString());
}

TEST_F(HomeSceneStateTest, AutomationStateDescribesTheBoard) {
    HomeApp home(dir, 6, T0());
    home.StepToIdle();
    // Insects must be at rest first, as the state and the screen point checked below are those of
    // a landed insect.
    for (int i = 0; i < 15 * 30 && !AllResting(home.ctrl()); ++i) home.app.StepFrames(1);
    // The streams only satisfy the constructor; the command is passed straight to Execute.
    std::istringstream in;
    std::ostringstream out;
    Engine::Automation automation(home.app, in, out);
    const auto state = Engine::Json::Parse(automation.Execute("state"));
    ASSERT_TRUE(state.has_value());
    const Engine::Json* board = state->Find("board");
    ASSERT_NE(board, nullptr);
    HomeSceneCtrl& c = home.ctrl();
    EXPECT_EQ(board->Get("n").AsInt(), 4);
    EXPECT_FLOAT_EQ(board->Get("floorScale").AsFloat(), 0.35f);
    const Engine::Json& insects = board->Get("insects");
    ASSERT_EQ(insects.Size(), 3u);
    for (const Engine::Json& e : insects.Items()) {
        // The fallback of -1 makes an entry without idx fail the next check, where 0 would pass as
        // the first slot.
        const int idx = e.Get("idx").AsInt(-1);
        ASSERT_GE(idx, 0);
        // idx is the slot in insectDataList and also the number written into the floor cells the
        // insect covers. The actor is found through objIdx instead.
        const Kivrel::InsectData& d = c.insectDataList[idx];
        EXPECT_EQ(e.Get("kind").AsInt(), d.kind);
        EXPECT_EQ(e.Get("dir").AsInt(), d.dir);
        EXPECT_EQ(e.Get("state").AsInt(), 20);
        const Engine::Json& cells = e.Get("cells");
        // An insect covers its full rectangle: one of 2 by 3 cells has to list 6.
        EXPECT_EQ(static_cast<int>(cells.Size()), d.size.x_idx * d.size.y_idx);
        for (const Engine::Json& cell : cells.Items())
            EXPECT_EQ(c.floorData[cell.At(0).AsInt()][cell.At(1).AsInt()], idx);
        // The screen point is where the resting insect is drawn.
        const Engine::Vector3 want =
            Engine::Camera::main()->WorldToScreenPoint(c.insectObjList[d.objIdx]->transform.position());
        EXPECT_NEAR(e.Get("screen").At(0).AsFloat(), want.x, 0.01);
        EXPECT_NEAR(e.Get("screen").At(1).AsFloat(), want.y, 0.01);
        EXPECT_GT(want.x, 0);
        EXPECT_LT(want.x, 1080);
    }
}

TEST_F(HomeSceneStateTest, HomeMusicFadesInWhenSilentAndPlaysOnWhenAlreadyPlaying) {
    HomeApp home(dir, 1, T0());
    Quorbel::AudioCtrl& audio = Quorbel::AudioCtrl::GetInstance();
    // As the title scene leaves it: the home track loaded (on a worker) and silent.
    const int slot = audio.ActivateBgm("BgmHome");
    // The callback lets the audio controller take over the loaded track without stepping the app,
    // whose first frame would already run state 0 and start the fade.
    ASSERT_TRUE(testsupport::LoadMusic({"BgmHome"}, [&] { audio.Update(); }));
    ASSERT_EQ(audio.IsActivateBgm("BgmHome"), slot);
    // The fade-in is expected only for a silent track, so this has to hold before the first frame.
    ASSERT_FALSE(audio.IsPlayBgm("BgmHome"));

    home.app.StepFrames(1);  // state 0
    EXPECT_TRUE(audio.IsPlayBgm("BgmHome"));
    // A rise to 0.6 in 3 s is 0.2 a second, so any frame shorter than a quarter of a second stays
    // below this bound.
    EXPECT_LT(audio.bgmVolume[slot], 0.05f);  // from 0, one frame into the fade
    EXPECT_FLOAT_EQ(audio.bgmVolFadeTo[slot], 0.6f);
    EXPECT_NEAR(audio.bgmFadeTime[slot], 3.0f, 0.05f);

    // 120 frames are enough to outlast the 3 s fade.
    for (int i = 0; i < 4 * 30; ++i) home.app.StepFrames(1);
    EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.6f);
    // Taken after the fade has ended, so that a restart on the way back home would show as one
    // more sound.
    const size_t started = home.app.sound().started().size();

    // Back home from a stage with the music still on: it goes on untouched.
    home.ctrl().stateScene = 0;
    home.app.StepFrames(1);
    EXPECT_EQ(home.ctrl().stateScene, 1);
    EXPECT_TRUE(audio.IsPlayBgm("BgmHome"));
    // A second fade-in would begin at 0, so the full volume shows that none was started.
    EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.6f);
    EXPECT_EQ(home.app.sound().started().size(), started);  // not restarted
}
