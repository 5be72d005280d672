/*
 * These tests play a stage of the home scene inside a running app, stepped frame by frame, and
 * check the scene state, the save data, the screen and the sounds. The start button leads through
 * 1000, 1010 and 1020 to play at 1100; a time-out goes on to the continue offer at 1150, a cleared
 * board through 1200 and 1355 to the result at 1410, and both come home through 1500 to 0. Save
 * fields that shape the board are set before the app steps to idle. Ends of play are forced by
 * writing timers and counters on the controller, which acts on them in the next frame.
 */
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "actors/InsectObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/puzzle/PuzzleUICtrl.h"
#include "HomeSceneStateTestSupport.h"
#include "support/MusicSupport.h"

using homestate::ClickButton;
using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;

namespace {

// Matches a part of the clip's path against the whole list of started sounds, so a sound from an
// earlier phase of the same app also counts. Entries without a clip are skipped.
bool Started(HomeApp& home, std::string_view name) {
    for (const auto& s : home.app.sound().started())
        if (s.clip && s.clip->path.find(name) != std::string::npos) return true;
    return false;
}

// Steps frames until the scene reaches `state`; false when it never does.
bool StepUntil(HomeApp& home, int state, int maxFrames = 300) {
    // The state is tested before each step, so a scene already there costs no frame. The test
    // after the loop catches a state reached by the very last step. A state that is entered and
    // left within one frame goes unseen.
    for (int i = 0; i < maxFrames; ++i) {
        if (home.ctrl().stateScene == state) return true;
        home.app.StepFrames(1);
    }
    return home.ctrl().stateScene == state;
}

// From a fresh start to play (state 1100) through the start button.
void StartStage(HomeApp& home) {
    home.StepToIdle();
    ClickButton(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
    // A failed assert returns from this helper only; the calling test keeps running with the
    // failure on record.
    ASSERT_TRUE(StepUntil(home, 1100));
}

// The board is emptied as if every insect had been caught: the actors leave and
// the counts say so; `coins` and one tally row stand for what the catches earned.
void ForceClear(HomeSceneCtrl& c, int coins, int kind, int count) {
    for (auto& d : c.insectDataList) {
        // A negative index means the row has no actor, so it must be skipped before the index is
        // used on the object list.
        if (d.objIdx < 0) continue;
        Engine::GameObject* obj = c.insectObjList[d.objIdx];
        obj->GetComponent<InsectObjCtrl>()->orderDeactivate();
        obj->SetActive(false);
    }
    // With every placed insect counted as caught, the end-of-play check sees caught plus escaped
    // reach the placed count in the next frame, and the escape count stays as it was.
    c.getInsCnt = c.putInsCnt;
    c.puzzleCoin = coins;
    // Row 0 is overwritten and the row count set to 1, so tallies from real catches in later rows
    // no longer count.
    c.catchCountList[0] = {kind, count};
    c.catchCountCnt = 1;
}

// Returns a reference into the save, so callers see its present values. For a kind without an
// entry it records a failure and falls back to the first row, because a function that returns a
// value cannot use a fatal assert.
Quorbel::Library& LibEntry(Quorbel::SaveData& s, int kind) {
    for (auto& e : s.lib)
        if (e.kind == kind) return e;
    ADD_FAILURE() << "no book entry for kind " << kind;
    return s.lib[0];
}

// Reads the line from the game's own table, so a change of wording there does not break the tests
// that compare against it.
std::string TalkText(int idx) {
    return std::string(Kivrel::KivrelSystem::GetTalk(Kivrel::KivrelSystem::KenBoyWinResultTalkList, idx).text);
}

class HomeSceneStageTest : public HomeSceneStateTest {};

}  // namespace

// Follows the countdown frame by frame: set-up in one frame, the count in the next, then play with
// the board grown, the music changed and the flying insects redirected.
TEST_F(HomeSceneStageTest, StartButtonCountsDownThreeSecondsIntoPlay) {
    HomeApp home(dir, 3, T0());
    home.save().tutorialState = 1000;
    SetRank(home.save(), 1);
    // Loaded as the title scene does, so the stage can play it.
    ASSERT_TRUE(testsupport::LoadMusic({"BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3"},
                                       [] { Quorbel::AudioCtrl::GetInstance().Update(); }));
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    const int bgmBefore = c.bgmNo;
    ClickButton(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
    // The click changes the state at once, with no frame in between; the set-up itself waits for
    // the next step.
    ASSERT_EQ(c.stateScene, 1000);
    std::vector<int> flying;  // data indices of insects still flying in
    for (int k = 0; k < HomeSceneCtrl::INSECT_LIST_MAX; ++k) {
        const auto& d = c.insectDataList[k];
        if (d.objIdx >= 0 && c.insectObjList[d.objIdx]->GetComponent<InsectObjCtrl>()->IsStateMoving())
            flying.push_back(k);
    }
    // With nothing in flight the target check at the end would loop over an empty list and prove
    // nothing, so the test stops here.
    ASSERT_FALSE(flying.empty());

    home.app.StepFrames(1);  // set-up
    EXPECT_EQ(c.stateScene, 1010);
    EXPECT_FALSE(c.ObjHomeUI->activeSelf());
    EXPECT_TRUE(c.ObjGameUI->activeSelf());
    EXPECT_TRUE(c.PuzzleHeader->activeSelf());
    // The play timer is filled but does not run yet; the countdown must not eat into the play
    // time.
    EXPECT_EQ(c.gamePlayTimer, home.save().playTimerMax);
    EXPECT_FALSE(c.isActiveGamePlayTimer);
    // The floor is there under the insects from the start of the countdown.
    const int n = home.save().floorSize;
    // The active floor objects are the first n * n of the list: for a size of 3, indices 0 to 8
    // are on and the rest off.
    for (int p = 0; p < static_cast<int>(c.floorObjList.size()); ++p) EXPECT_EQ(c.floorObjList[p]->activeSelf(), p < n * n) << p;
    home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 1020);
    EXPECT_EQ(c.countDown, 3);

    // One count a second; play starts with the last one, three seconds on.
    int frames = 0;
    // Frames in which each count was showing, indexed by the count; the range check below keeps -1
    // out of the array.
    int seen[4] = {0, 0, 0, 0};
    while (c.stateScene == 1020 && frames < 200) {
        home.app.StepFrames(1);
        ++frames;
        if (c.countDown >= 0 && c.countDown <= 3) seen[c.countDown]++;
    }
    EXPECT_EQ(c.stateScene, 1100);
    // Three seconds at 30 frames a second are 90 frames; the tolerance allows about 3 either way.
    EXPECT_NEAR(frames / 30.0, 3.0, 0.1);
    // A full second is 30 frames, so more than 20 shows that the count really stayed up and did
    // not flash past.
    EXPECT_GT(seen[2], 20);
    EXPECT_GT(seen[1], 20);
    EXPECT_EQ(c.countDown, 0);
    for (int p = 0; p < n * n; ++p) EXPECT_TRUE(c.floorObjList[p]->activeSelf()) << p;
    EXPECT_TRUE(c.Cage->activeSelf());
    // The track number cycles 0, 1, 2, 0, while the clip names start at 1: after 2 comes 0, which
    // plays BgmPuzzle1.
    EXPECT_EQ(c.bgmNo, (bgmBefore + 1) % 3);
    EXPECT_TRUE(Quorbel::AudioCtrl::GetInstance().IsPlayBgm("BgmPuzzle" + std::to_string(c.bgmNo + 1)));
    // The board has grown from its home placement into place.
    EXPECT_TRUE(c.isFinishedScalePuzzleBoard);
    EXPECT_FLOAT_EQ(c.PuzzleBoard->transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(c.PuzzleBoard->transform.position().y, 1);
    // Those in flight were sent on to their cells of the grown board.
    for (int k : flying) {
        const auto& d = c.insectDataList[k];
        // Insects took off while the board had its home placement. Their targets must now equal
        // the cell positions worked out from the grown board, or they would land beside their
        // cells.
        const Engine::Vector3 to = c.insectObjList[d.objIdx]->GetComponent<InsectObjCtrl>()->toPos;
        const Engine::Vector3 cell = c.GetInsectPosOnFloor(d, 1);
        EXPECT_NEAR(to.x, cell.x, 1e-4f) << k;
        EXPECT_NEAR(to.y, cell.y, 1e-4f) << k;
    }
    // The last count image goes a second later.
    home.app.StepFrames(31);
    // The 31 frames are one second plus one to spare; -1 stands for no count on show.
    EXPECT_EQ(c.countDown, -1);
}

// Runs out of time twice: the first offer is accepted and play resumes, the second is declined and
// the stage is lost.
TEST_F(HomeSceneStageTest, TimeOutOffersAContinueAndDecliningLosesTheStage) {
    // A loss lowers the difficulty by one level but not below 0: 3 becomes 2, and 0 stays 0.
    struct Case {
        int levelBefore, levelAfter;
    };
    for (const Case k : {Case{0, 0}, Case{3, 2}}) {
        SCOPED_TRACE(k.levelBefore);
        // Clears what the previous pass left on disk, so this pass starts from a new save.
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 5, T0());
        Quorbel::SaveData& s = home.save();
        s.tutorialState = 1000;
        s.difficultyLevel = k.levelBefore;
        s.beetleCoin = 1234;
        SetRank(s, 1);
        StartStage(home);
        HomeSceneCtrl& c = home.ctrl();

        // Buttons out of their states do nothing.
        ClickButton(home, "HomeSceneCtrl.ClickButtonReward");
        ClickButton(home, "HomeSceneCtrl.ClickButtonBackHome");
        EXPECT_EQ(c.stateScene, 1100);

        // The timer normally starts with a release on the board, which this test does not make, so
        // the flag is set by hand.
        c.isActiveGamePlayTimer = true;
        c.gamePlayTimer = 0;
        home.app.StepFrames(1);
        EXPECT_EQ(c.stateScene, 1140);
        EXPECT_TRUE(Started(home, "SeClockBell"));
        ASSERT_TRUE(StepUntil(home, 1150));
        // The timer is already full again while the offer is up, before the player has answered.
        EXPECT_EQ(c.gamePlayTimer, s.playTimerMax);

        ClickButton(home, "HomeSceneCtrl.ClickButtonReward");
        home.app.StepFrames(1);
        EXPECT_EQ(c.stateScene, 1100);
        // This flag outlasts the resumed play; the score calculation reads it to withhold the time
        // bonus.
        EXPECT_TRUE(c.isWatchedReward);
        EXPECT_FALSE(c.isActiveGamePlayTimer);  // runs again from the next release

        // Out of time again; this time the player gives up.
        c.isActiveGamePlayTimer = true;
        c.gamePlayTimer = 0;
        ASSERT_TRUE(StepUntil(home, 1150));
        ClickButton(home, "HomeSceneCtrl.ClickButtonRewardCancel");
        EXPECT_EQ(c.stateScene, 1300);
        home.app.StepFrames(1);
        EXPECT_EQ(c.stateScene, 1310);
        EXPECT_TRUE(Started(home, "JinglePzlFailure"));
        EXPECT_EQ(s.difficultyLevel, k.levelAfter);
        EXPECT_EQ(c.puzzleCoin, 0);

        // Counted just before the click, so that the check below proves exactly one save on the
        // way home.
        const int savesBefore = static_cast<int>(c.saveTaskList.size());
        ClickButton(home, "HomeSceneCtrl.ClickButtonBackHome");
        EXPECT_EQ(c.stateScene, 1500);
        EXPECT_FALSE(c.ObjGameUI->activeSelf());
        home.app.StepFrames(1);
        EXPECT_EQ(c.stateScene, 0);
        EXPECT_EQ(s.floorSize, 0);  // the played board is gone
        EXPECT_EQ(static_cast<int>(c.saveTaskList.size()), savesBefore + 1);
        EXPECT_EQ(s.beetleCoin, 1234);  // a lost stage pays nothing
        EXPECT_EQ(s.stageClearCount, 0);
        EXPECT_TRUE(StepUntil(home, 100));
    }
}

// The tutorial stage pays coins, enters the score table and moves the tutorial on, but has no time
// bonus and no offer of extra coins.
TEST_F(HomeSceneStageTest, AClearedTutorialBoardIsScoredRankedAndPaid) {
    HomeApp home(dir, 7, T0());
    Quorbel::SaveData& s = home.save();
    // Highest first. The result is meant to fall between 30000 and 1000, so it takes index 3, 1000
    // moves down to index 4 and 10 drops out.
    s.score = {90000, 50000, 30000, 1000, 10};
    s.beetleCoin = 50;
    s.lib[0] = {100, false, 0};  // the tutorial's rare kind, never caught
    s.libCnt = 1;
    StartStage(home);  // the tutorial board
    HomeSceneCtrl& c = home.ctrl();
    ASSERT_EQ(s.tutorialState, 0);
    // The hint hand over cell (1, 2), the flashes on the cells beside it.
    ASSERT_TRUE(c.ImageHandTap->activeSelf());
    // With four cells to a row, cell (1, 2) is index 1 * 4 + 2 = 6; index 10 below is the same
    // column one row on.
    const Engine::Vector3 cell = c.WorldToCanvasPoint(c.floorObjList[6]->transform.position());
    EXPECT_EQ(c.ImageHandTap->transform.localPosition, (Engine::Vector3{cell.x + 60, cell.y + 140, 0}));
    EXPECT_TRUE(c.ImageHikari1->activeSelf());
    EXPECT_TRUE(c.ImageHikari2->activeSelf());
    EXPECT_EQ(c.ImageHikari2->transform.localPosition,
              c.WorldToCanvasPoint(c.floorObjList[10]->transform.position()));

    ForceClear(c, 30, 100, 1);
    home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 1200);
    // Set before the score is worked out on the way to 1355; one combo gives the 9 in the expected
    // sum.
    c.comboCount = 1;
    EXPECT_TRUE(Engine::Log::Contains("PuzzlePlayEnd (getInsCnt + escInsCnt) >= putInsCnt"));
    ASSERT_TRUE(StepUntil(home, 1355));
    // No play time in the tutorial, so no time bonus.
    const int g = c.getInsCnt;
    EXPECT_EQ(c.scoreResult, 4 * g * g + 9 + 60 * 60);
    EXPECT_EQ(s.score[3], c.scoreResult);
    EXPECT_EQ(s.score[4], 1000);

    ClickButton(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
    home.app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1410);
    EXPECT_TRUE(Started(home, "JinglePzlSuccess"));
    // The 50 coins held before plus the 30 earned. They are paid on entering the result, not on
    // going home, so the total is still 80 at the end.
    EXPECT_EQ(s.beetleCoin, 80);
    EXPECT_EQ(s.stageClearCount, 1);
    EXPECT_EQ(s.difficultyLevel, 1);
    EXPECT_EQ(s.tutorialState, 100);
    EXPECT_EQ(s.getCoinMaxPerOnce, 30);
    EXPECT_EQ(LibEntry(s, 100).catchCount, 1);
    // The entry had no catches before this stage, so the first one sets the new mark.
    EXPECT_TRUE(LibEntry(s, 100).isNotice);
    EXPECT_TRUE(Engine::Log::Contains("catchCountList[0] : kind=100, cnt=1"));
    EXPECT_EQ(c.puzzleUICtrl->kenTalkText->text, TalkText(100));
    // The tutorial offers no extra coins.
    EXPECT_FALSE(c.puzzleUICtrl->rsBtnReward->activeSelf());
    EXPECT_TRUE(c.puzzleUICtrl->rsBtnNextTutorial->activeSelf());

    const int savesBefore = static_cast<int>(c.saveTaskList.size());
    ClickButton(home, "HomeSceneCtrl.ClickButtonBackHome");
    home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 0);
    EXPECT_EQ(s.floorSize, 0);
    EXPECT_EQ(static_cast<int>(c.saveTaskList.size()), savesBefore + 1);
    EXPECT_EQ(s.beetleCoin, 80);
}

// Covers the wrap from level 4 to 0 and the reward button, which raises the stage's payment to a
// multiple of its coins.
TEST_F(HomeSceneStageTest, AWinAtTheTopLevelWrapsAndTheRewardButtonMultipliesTheCoins) {
    HomeApp home(dir, 9, T0());
    Quorbel::SaveData& s = home.save();
    s.tutorialState = 1000;
    s.difficultyLevel = 4;
    s.beetleCoin = 0;
    s.stageClearCount = 6;
    SetRank(s, 1);
    StartStage(home);
    HomeSceneCtrl& c = home.ctrl();
    // The board's contents are known only once the stage has started, so the book entry is written
    // after that, for a kind that is really on the board.
    const int kind = c.insectDataList[0].kind;
    s.lib[0] = {kind, false, 2};  // seen before: no new-entry mark
    s.libCnt = 1;

    ForceClear(c, 40, kind, 3);
    ASSERT_TRUE(StepUntil(home, 1355));
    ClickButton(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
    home.app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1410);
    EXPECT_EQ(s.difficultyLevel, 0);
    EXPECT_EQ(s.stageClearCount, 7);
    EXPECT_EQ(s.beetleCoin, 40);
    // Two catches before plus the three in the forced tally.
    EXPECT_EQ(LibEntry(s, kind).catchCount, 5);
    EXPECT_FALSE(LibEntry(s, kind).isNotice);
    // The rate may be either value, so the checks below are worked out from it: 40 coins become 80
    // or 120.
    ASSERT_TRUE(c.rewardCoinRate == 2 || c.rewardCoinRate == 3);

    const size_t savesBefore = c.saveTaskList.size();
    ClickButton(home, "HomeSceneCtrl.ClickButtonResultReward");
    home.app.StepFrames(1);
    // The first 40 were already paid, so the button adds the difference: at rate 3 it adds 80 for
    // a total of 120, not 160.
    EXPECT_EQ(s.beetleCoin, 40 * c.rewardCoinRate);
    EXPECT_EQ(c.puzzleCoin, 40 * c.rewardCoinRate);
    EXPECT_EQ(s.getCoinMaxPerOnce, 40);  // the single amount
    EXPECT_GT(c.saveTaskList.size(), savesBefore);  // kept before the result closes

    // The result stays up, without the button, until its counter shows the new
    // amount, and a moment longer.
    const std::string paid = std::to_string(40 * c.rewardCoinRate);
    Engine::GameObject* result = c.ObjGameUI->Find("PanelMaskResultS");
    Engine::GameObject* button = result->Find("PanelTitle/PanelCoin/BtnReward");
    auto* value = result->Find("PanelTitle/PanelCoin/TextCoinValue")->GetComponent<Engine::Text>();
    int shownFrames = 0;
    // The panel and button are checked before each step, so the frame that leaves the result is
    // not tested for a visible panel. The limit of 300 ends the loop if the scene never moves on.
    while (c.stateScene != 1500 && shownFrames < 300) {
        EXPECT_TRUE(result->activeInHierarchy());
        EXPECT_FALSE(button->activeSelf());
        home.app.StepFrames(1);
        ++shownFrames;
    }
    EXPECT_EQ(c.stateScene, 1500);
    EXPECT_FALSE(c.ObjGameUI->activeSelf());
    EXPECT_EQ(value->text, paid);
    EXPECT_GE(shownFrames, 24);  // at least the 0.8 s hold at 30 frames a second
    // Three seconds at most, so the counter cannot keep the player waiting.
    EXPECT_LE(shownFrames, 90);
    home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 0);
    // Home at once with the new total, no old figure in between.
    EXPECT_EQ(home.ui().CoinCounterText->text, std::to_string(s.beetleCoin));
}

// The edges of two rules of a won stage: the difficulty climbs to the top level
// before it wraps, and only a kind never caught before gets the book's new mark.
TEST_F(HomeSceneStageTest, AWinBelowTheTopLevelClimbsAndAKindCaughtOnceGetsNoNewMark) {
    HomeApp home(dir, 9, T0());
    Quorbel::SaveData& s = home.save();
    s.tutorialState = 1000;
    s.difficultyLevel = 3;
    SetRank(s, 1);
    StartStage(home);
    HomeSceneCtrl& c = home.ctrl();
    const int kind = c.insectDataList[0].kind;
    // A single earlier catch is the closest case to a new kind: 1 + 2 makes 3 and no mark is set.
    s.lib[0] = {kind, false, 1};
    s.libCnt = 1;

    ForceClear(c, 40, kind, 2);
    ASSERT_TRUE(StepUntil(home, 1355));
    ClickButton(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
    home.app.StepFrames(1);
    ASSERT_EQ(c.stateScene, 1410);
    EXPECT_EQ(s.difficultyLevel, 4);
    EXPECT_EQ(LibEntry(s, kind).catchCount, 3);
    EXPECT_FALSE(LibEntry(s, kind).isNotice);
    // The icon on the home screen must agree with the entry and show no notice either.
    EXPECT_FALSE(c.IconLibraly->Find("ImageNotice")->activeSelf());
}

// Calls the score calculation directly on an idle scene. Each case writes every input the table
// names, so nothing carries over from the case before.
TEST_F(HomeSceneStageTest, ScoreAddsCatchesTimeCombosAndChainLessEscapes) {
    HomeApp home(dir, 2, T0());
    // The tutorial gives no time bonus, so it must be over for the time cases to mean anything.
    home.save().tutorialState = 1000;
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    struct Case {
        const char* what;
        int rank;
        float playTimerMax, timeLeft;
        bool continued;
        int g, e, combos, chain;
        int expected;
    };
    // In the first row 20 catches give 4 * 400, 30 seconds give 900, 5 combos give 225, a chain of
    // 3 gives 69 squared and one escape costs 1500: 5986 in all. Without a chain that term is
    // still 60 squared, 3600. Half of 90 caps 60 seconds at 45, low ranks at 20, and 1.5 squared
    // is 2.25, cut to 2. In the last row 3600 - 7500 would be -3900, so the result is 0.
    const Case cases[] = {
        {"the worked example, cap 45", 5, 90, 30, false, 20, 1, 5, 3, 1600 + 900 + 225 + 4761 - 1500},
        {"time capped at half the play time", 5, 90, 60, false, 0, 0, 0, 0, 45 * 45 + 3600},
        {"low ranks cap the time at 20 s", 2, 90, 60, false, 0, 0, 0, 0, 400 + 3600},
        {"the time squared is truncated", 2, 90, 1.5f, false, 0, 0, 0, 0, 2 + 3600},
        {"no time bonus after a continue", 5, 90, 30, true, 1, 0, 0, 0, 4 + 3600},
        {"escapes never make it negative", 0, 90, 0, false, 0, 5, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        home.save().treeRank = k.rank;
        home.save().playTimerMax = k.playTimerMax;
        c.gamePlayTimer = k.timeLeft;
        c.isWatchedReward = k.continued;
        c.getInsCnt = k.g;
        c.escInsCnt = k.e;
        c.comboCount = k.combos;
        c.comboChainMax = k.chain;
        EXPECT_EQ(c.CalcScoreResult(), k.expected);
    }
}

TEST_F(HomeSceneStageTest, HowToPlayPausesTheTimersOnlyAfterTheTutorial) {
    for (const int tutorial : {0, 1000}) {
        SCOPED_TRACE(tutorial);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 6, T0());
        home.save().tutorialState = tutorial;
        SetRank(home.save(), 1);
        StartStage(home);
        HomeSceneCtrl& c = home.ctrl();
        c.isActiveGamePlayTimer = true;
        ClickButton(home, "HomeSceneCtrl.ClickBtnOpenPzlHowToPlay");
        // During the tutorial the flag stays on while the help is open; afterwards opening the
        // help turns it off.
        EXPECT_EQ(c.isActiveGamePlayTimer, tutorial < 1000);
        // Turned off by hand so that both passes start alike and closing has to be what turns it
        // on.
        c.isActiveGamePlayTimer = false;
        // Closing sets the timers running even before the first release.
        ClickButton(home, "HomeSceneCtrl.ClickBtnClosePzlHowToPlay");
        EXPECT_TRUE(c.isActiveGamePlayTimer);
    }
}

// Forces the ends of play in one frame and checks which wins: a cleared board first, then the
// insect timer, then the play timer.
TEST_F(HomeSceneStageTest, WhichTimerEndsThePlayAndAClearedBoardWinsOverBoth) {
    struct Case {
        const char* what;
        bool cleared, playOut, insectOut;
        int state;
    };
    const Case cases[] = {
        {"play time up", false, true, false, 1140},
        {"insect timer up", false, false, true, 1130},
        {"both in one frame: the insect timer's state", false, true, true, 1130},
        {"cleared in the frame both run out", true, true, true, 1200},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 12, T0());
        Quorbel::SaveData& s = home.save();
        s.tutorialState = 1000;
        SetRank(s, 4);  // rank 4 and up carry the insect timer
        StartStage(home);
        HomeSceneCtrl& c = home.ctrl();
        ASSERT_EQ(c.insectTimerDataIdx, 0);
        EXPECT_FLOAT_EQ(c.insectTimer, s.insectTimerMax);

        // Marks where the list of sounds stood, so that bells from before this frame are not
        // counted.
        const size_t soundsBefore = home.app.sound().started().size();
        c.isActiveGamePlayTimer = true;
        if (k.playOut) c.gamePlayTimer = 0;
        if (k.insectOut) c.insectTimer = 0;
        if (k.cleared) c.getInsCnt = c.putInsCnt;
        home.app.StepFrames(1);
        EXPECT_EQ(c.stateScene, k.state);
        int bells = 0;
        const auto& started = home.app.sound().started();
        for (size_t i = soundsBefore; i < started.size(); ++i)
            bells += started[i].clip && started[i].clip->path.find("SeClockBell") != std::string::npos;
        // The bell belongs to the play timer, not to the state: when both timers run out the state
        // is 1130, yet the bell still rings once. A cleared board silences it.
        EXPECT_EQ(bells, k.playOut && !k.cleared ? 1 : 0);
        // A cleared board goes on to its score, so no continue offer follows to be checked.
        if (k.cleared) continue;

        // Once the board has settled the offer comes up, and the insect timer is gone for good.
        ASSERT_TRUE(StepUntil(home, 1150));
        EXPECT_EQ(c.insectTimerDataIdx, -1);
        ClickButton(home, "HomeSceneCtrl.ClickButtonReward");
        // One frame returns to play; the second lets play run, to show that it does not bring the
        // insect timer back.
        home.app.StepFrames(2);
        EXPECT_EQ(c.stateScene, 1100);
        EXPECT_EQ(c.insectTimerDataIdx, -1);
    }
}

// The result line is picked from those that qualify, so the test plays several seeds and counts
// how often one of the two praise lines comes up.
TEST_F(HomeSceneStageTest, PraiseForNoEscapesOrQuickPlayIsNotOfferedAfterAContinue) {
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued);
        int praised = 0;
        // Eight fixed seeds vary the pick but keep the test repeatable.
        for (uint32_t seed = 20; seed < 28; ++seed) {
            std::filesystem::remove_all(dir);
            HomeApp home(dir, seed, T0());
            home.save().tutorialState = 1000;
            SetRank(home.save(), 1);
            StartStage(home);
            HomeSceneCtrl& c = home.ctrl();
            // The continue refills the play time, so both passes clear the board with full time
            // and no escapes; the continue itself is what differs.
            if (continued) {
                c.isActiveGamePlayTimer = true;
                c.gamePlayTimer = 0;
                ASSERT_TRUE(StepUntil(home, 1150));
                ClickButton(home, "HomeSceneCtrl.ClickButtonReward");
                ASSERT_TRUE(StepUntil(home, 1100));
            }
            // No escape and the whole play time left: lines 110 and 111 qualify, 112 does not.
            ForceClear(c, 10, c.insectDataList[0].kind, 1);
            ASSERT_TRUE(StepUntil(home, 1355));
            ClickButton(home, "HomeSceneCtrl.ClickBtnCloseScoreRank");
            home.app.StepFrames(1);
            ASSERT_EQ(c.stateScene, 1410);
            const std::string line = c.puzzleUICtrl->kenTalkText->text;
            EXPECT_NE(line, TalkText(112));
            praised += line == TalkText(110) || line == TalkText(111);
        }
        // After a continue not one of the eight runs may praise. Without one a single hit is
        // enough, since other qualifying lines may be picked instead.
        if (continued) EXPECT_EQ(praised, 0);
        else EXPECT_GT(praised, 0);
    }
}
