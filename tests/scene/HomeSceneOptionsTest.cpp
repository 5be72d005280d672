// The settings window's options played through the real scene with touches on
// the layout: the language switch, the hint, the relaxed mode and the record.
#include <string>
#include <string_view>

#include "HomeTapSupport.h"
#include "actors/InsectObjCtrl.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Text.h"
#include "text/LocalizeCtrl.h"
#include "ui/home/OptionsUICtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;
using hometap::TapAt;
using hometap::TapUi;

namespace {

constexpr const char* SETTINGS = "Canvas/ObjHomeUI/SettingsMask/PanelWindow/";
constexpr const char* MAIN = "Canvas/ObjHomeUI/HomeMain/";
// Frames per second of the stepped scene; multiplying by it turns seconds of play into a frame
// count.
constexpr int FPS = 30;

// A missing object is recorded as a failure and read as an empty text. Inactive labels are
// included, so the texts of a closed window can be read too.
std::string TextAt(HomeApp& home, std::string_view path) {
    Engine::GameObject* obj = home.app.scene()->Find(path);
    EXPECT_NE(obj, nullptr) << path;
    auto* t = obj ? obj->GetComponentInChildren<Engine::Text>(true) : nullptr;
    return t ? t->text : "";
}

// Nothing is checked for null here, so the path must exist and hold a Text. The tests read the
// text at the same path first.
std::string FontAt(HomeApp& home, std::string_view path) {
    auto* t = home.app.scene()->Find(path)->GetComponentInChildren<Engine::Text>(true);
    return t->font();
}

// The state is tested before each step, so this returns at once when it already holds and
// otherwise stops in the first frame that reaches it. The default limit is 60 seconds, or 1800
// frames.
bool StepUntil(HomeApp& home, int state, int maxFrames = 60 * FPS) {
    for (int i = 0; i < maxFrames && home.ctrl().stateScene != state; ++i) home.app.StepFrames(1);
    return home.ctrl().stateScene == state;
}

// A player past the tutorial on the given rank, at the idle home screen.
void Seasoned(HomeApp& home, int rank) {
    home.save().tutorialState = 1000;
    SetRank(home.save(), rank);
    home.StepToIdle();
    home.app.StepFrames(60);  // the board has flown in
}

// An ASSERT inside a helper ends only the helper. The calling test goes on even when the window
// did not open.
void OpenSettings(HomeApp& home) {
    TapUi(home, std::string(MAIN) + "ButtonSettings");
    ASSERT_TRUE(home.ctrl().homeUICtrl->SettingsWindow->activeSelf());
}

void CloseSettings(HomeApp& home) {
    TapUi(home, std::string(SETTINGS) + "BtnClose");
    home.app.StepFrames(2);
}

// The tap flips the toggle, so this switches an option on only if it was off before. It ends at
// the idle home screen, where the next stage can be started.
void SwitchOn(HomeApp& home, const char* row) {
    OpenSettings(home);
    TapUi(home, std::string(SETTINGS) + row + "/Toggle");
    CloseSettings(home);
    StepUntil(home, 100);
}

// The second stepped at the end already counts as play time, which matters to tests that measure
// the hint's ten seconds.
void StartStage(HomeApp& home) {
    TapUi(home, std::string(MAIN) + "ButtonPuzzleStart");
    ASSERT_TRUE(StepUntil(home, 1100));
    home.app.StepFrames(FPS);  // the board grows to its place
}

// The index is one into insectDataList; its objIdx leads to the object in insectObjList. The two
// lists must not be indexed with the same number.
Engine::Vector2 ScreenOfInsect(HomeApp& home, int dataIdx) {
    HomeSceneCtrl& c = home.ctrl();
    const Engine::Vector3 w = c.insectObjList[c.insectDataList[dataIdx].objIdx]->transform.position();
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
}

// Taps the first insect that can be caught now, else the first that can walk
// on; false when neither is there.
bool TapSomeInsect(HomeApp& home) {
    HomeSceneCtrl& c = home.ctrl();
    // A negative answer means that nothing can be caught now, and only then does the loop look for
    // an insect that can walk. The kind test stands first in its condition, so rows outside 0 to
    // 199 never reach the object lookup.
    int pick = c.FindHintInsect();
    for (int d = 0; pick < 0 && d < HomeSceneCtrl::INSECT_LIST_MAX; ++d) {
        const auto& data = c.insectDataList[d];
        if (data.kind >= 0 && data.kind < 200 && c.IsEmptyAdvanceFloor4PutNow(data, d) &&
            c.insectObjList[data.objIdx]->GetComponent<InsectObjCtrl>()->IsStateOrder())
            pick = d;
    }
    if (pick < 0) return false;
    TapAt(home.app, ScreenOfInsect(home, pick));
    return true;
}

// Plays a stage by taps to its result: 1410 won, 1310 lost (a time-out given up).
int PlayToResult(HomeApp& home) {
    // One action is taken per round, chosen by the scene state. A time-out offer is declined, the
    // ranking is closed, and during play an insect is tapped and given half a second to move;
    // otherwise one frame passes. If no result comes within the limit, the current state is
    // returned, so callers must compare it.
    HomeSceneCtrl& c = home.ctrl();
    for (int i = 0; i < 600 * FPS; ++i) {
        const int s = c.stateScene;
        if (s == 1410 || s == 1310) return s;
        if (s == 1150) TapUi(home, "Canvas/ObjGameUI/PanelMaskComfirmReward/PanelBoard/BtnRewardCancel");
        else if (s == 1355) TapUi(home, "Canvas/ObjGameUI/ScoreResult/BtnClose");
        else if (s == 1100 && TapSomeInsect(home)) home.app.StepFrames(FPS / 2);
        else home.app.StepFrames(1);
    }
    return c.stateScene;
}

// The result panel gets a second to appear before its button is tapped. Won and lost stages have
// separate panels, and every result other than 1410 is taken as lost.
void BackHome(HomeApp& home, int result) {
    home.app.StepFrames(FPS);
    TapUi(home, result == 1410 ? "Canvas/ObjGameUI/PanelMaskResultS/PanelTitle/BtnBackHome"
                               : "Canvas/ObjGameUI/PanelMaskResultF/PanelTitle/BtnBackHome");
    ASSERT_TRUE(StepUntil(home, 100));
    home.app.StepFrames(60);
}

Engine::GameObject* HintImage(HomeApp& home) { return home.ctrl().optionsUICtrl->HintImage; }

// The empty class only gives these tests a suite name of their own; directory and setup come from
// the base.
class HomeSceneOptionsTest : public HomeSceneStateTest {};

}  // namespace

TEST_F(HomeSceneOptionsTest, LanguageSwitchTakesEffectAtOnceAndSurvivesARestart) {
    const std::string title = std::string(SETTINGS) + "TextTitle";
    {
        HomeApp home(dir, 3, T0());
        Seasoned(home, 1);
        ASSERT_EQ(home.save().Language, "_jp");
        OpenSettings(home);
        EXPECT_EQ(TextAt(home, title), "せってい");
        TapUi(home, std::string(SETTINGS) + "LanguageSetting/ButtonEn");
        // Texts and fonts at once, the window still open.
        EXPECT_EQ(home.save().Language, "_en");
        EXPECT_EQ(TextAt(home, title), "Settings");
        // This label lies on the home screen behind the open window, so it shows that the switch
        // reaches more than the settings.
        EXPECT_EQ(TextAt(home, std::string(MAIN) + "ButtonPuzzleStart"), "Start");
        EXPECT_EQ(FontAt(home, title), "mplus-1p-black");
        EXPECT_EQ(TextAt(home, std::string(SETTINGS) + "PushSetting/Toggle/Label"), "ON");
        // Closing the settings queues the save that the second app in this test depends on.
        CloseSettings(home);
        // The game's own texts follow: the upgrade window and the boy's line.
        TapUi(home, std::string(MAIN) + "ButtonUpgrade");
        EXPECT_EQ(TextAt(home, "Canvas/ObjHomeUI/UpgradeMask/PanelWindow/PanelTreeStatus/TextSize"), "5 × 5 cells");
        // The line is requested directly, so its translation can be checked without playing up to
        // the moment where it appears.
        home.ctrl().homeUICtrl->ActivateKenBoy(100);
        EXPECT_EQ(home.ctrl().homeUICtrl->kenTalkText->text, "Big brother!\nLet's go bug hunting!\nPress Start");
    }
    {
        HomeApp home(dir, 4, T0());
        // The record is loaded before the scene steps to idle, so the home screen is built in the
        // saved language from the start.
        ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
        home.StepToIdle();
        EXPECT_EQ(home.save().Language, "_en");
        EXPECT_EQ(TextAt(home, title), "Settings");
        EXPECT_EQ(TextAt(home, std::string(MAIN) + "ButtonSettings"), "Settings");
        EXPECT_EQ(FontAt(home, title), "mplus-1p-black");
        // And back: the Japanese layout texts to the letter.
        home.app.StepFrames(60);
        OpenSettings(home);
        TapUi(home, std::string(SETTINGS) + "LanguageSetting/ButtonJp");
        EXPECT_EQ(home.save().Language, "_jp");
        EXPECT_EQ(TextAt(home, title), "せってい");
        EXPECT_EQ(TextAt(home, std::string(MAIN) + "ButtonPuzzleStart"), "スタート");
        EXPECT_EQ(FontAt(home, title), "mplus-1mn-bold");
    }
}

TEST_F(HomeSceneOptionsTest, HintMarksACatchableInsectAfterTenSecondsAndGoesAtTheNextTouch) {
    HomeApp home(dir, 5, T0());
    Seasoned(home, 2);
    SwitchOn(home, "HintSetting");
    ASSERT_TRUE(home.save().isHint);
    StartStage(home);
    HomeSceneCtrl& c = home.ctrl();
    home.app.StepFrames(8 * FPS);  // with the board's growth, nine seconds of play
    EXPECT_FALSE(HintImage(home)->activeSelf());
    // StartStage used one second and the step above eight. These 32 frames carry the play time
    // just past ten seconds, with two frames to spare.
    home.app.StepFrames(FPS + 2);
    ASSERT_TRUE(HintImage(home)->activeSelf());
    // The index is kept in a local because the tap below ends the hint, and the insect is still
    // needed after that.
    const int marked = c.hintDataIdx;
    ASSERT_GE(marked, 0);
    // The marked insect must really be catchable: it may be picked up, and the cells at its side
    // in its direction are empty.
    EXPECT_TRUE(c.IsPickupOk(marked));
    const auto& data = c.insectDataList[marked];
    EXPECT_TRUE(c.IsEmptySideMasuNow(data.masuBase, data.size, data.dir));
    // The flash sits on the insect.
    const Engine::Vector3 at = c.WorldToCanvasPoint(c.insectObjList[data.objIdx]->transform.position());
    // The insect's world position is converted to canvas coordinates first, as the flash is placed
    // on the canvas. One unit of difference is allowed.
    EXPECT_NEAR(HintImage(home)->transform.localPosition.x, at.x, 1);
    EXPECT_NEAR(HintImage(home)->transform.localPosition.y, at.y, 1);
    // Tapping it catches it, and the flash goes with the touch.
    const int caught = c.getInsCnt;
    TapAt(home.app, ScreenOfInsect(home, marked));
    EXPECT_FALSE(HintImage(home)->activeSelf());
    EXPECT_EQ(c.getInsCnt, caught + 1);
    // The clock starts again from the catch.
    home.app.StepFrames(9 * FPS);
    EXPECT_FALSE(HintImage(home)->activeSelf());
}

// The same stage played the same way with and without the hint: the flash
// changes nothing the game counts.
TEST_F(HomeSceneOptionsTest, HintNeverChangesScoreCoinsOrTimers) {
    struct Figures {
        float play, insect, combo;
        int coins, got, score;
        bool hinted;
    };
    // Each run has a directory of its own and otherwise the same start values and steps, so the
    // hint setting is the only difference between the two sets of figures.
    auto play = [&](bool hint, const char* name) {
        HomeApp home(dir / name, 6, T0());
        home.save().isHint = hint;
        Seasoned(home, 4);  // a board with the bomb's insect timer
        StartStage(home);
        HomeSceneCtrl& c = home.ctrl();
        TapSomeInsect(home);  // the first release starts the timers
        // Eleven seconds without a touch is past the hint's ten, so the flash is lit when the
        // figures of the second run are taken.
        home.app.StepFrames(11 * FPS);
        EXPECT_EQ(c.stateScene, 1100);
        const bool hinted = HintImage(home)->activeSelf();
        return Figures{c.gamePlayTimer, c.insectTimer, c.comboTimer, c.puzzleCoin, c.getInsCnt,
                       c.CalcScoreResult(), hinted};
    };
    const Figures off = play(false, "off");
    const Figures on = play(true, "on");
    // These two checks come first because equal figures mean nothing unless the flash was absent
    // in one run and present in the other.
    EXPECT_FALSE(off.hinted);
    EXPECT_TRUE(on.hinted);
    // The floats are compared exactly: both runs step the same number of frames, so even the
    // smallest drift counts as a change.
    EXPECT_EQ(on.play, off.play);
    EXPECT_EQ(on.insect, off.insect);
    EXPECT_EQ(on.combo, off.combo);
    EXPECT_EQ(on.coins, off.coins);
    EXPECT_EQ(on.got, off.got);
    EXPECT_EQ(on.score, off.score);
    // The timer must have run at all, or the equal values above could be plain zeros.
    EXPECT_GT(off.play, 0);
}

// Each round removes one of the two conditions for a hint, the finished tutorial or the setting.
// Fifteen seconds of waiting is well past the ten after which a hint would show.
TEST_F(HomeSceneOptionsTest, NoHintInTheTutorialOrWithTheSettingOff) {
    for (bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial, hint on" : "after the tutorial, hint off");
        HomeApp home(dir / (tutorial ? "t" : "o"), 7, T0());
        if (tutorial) {
            home.save().isHint = true;
            home.StepToIdle();
            home.app.StepFrames(60);
        } else {
            Seasoned(home, 1);
        }
        StartStage(home);
        home.app.StepFrames(15 * FPS);
        EXPECT_EQ(home.ctrl().stateScene, 1100);
        EXPECT_FALSE(HintImage(home)->activeSelf());
        EXPECT_EQ(home.ctrl().hintDataIdx, -1);
    }
}

TEST_F(HomeSceneOptionsTest, RelaxedStageNeverTimesOutHasNoBombPaysAndStaysOutOfTheRanking) {
    HomeApp home(dir, 8, T0());
    home.save().beetleCoin = 0;
    Seasoned(home, 5);  // rank 5 boards carry the insect timer
    SwitchOn(home, "RelaxSetting");
    ASSERT_TRUE(home.save().isRelaxMode);
    EXPECT_TRUE(home.app.scene()->Find(std::string(MAIN) + "RelaxBadge")->activeInHierarchy());
    const auto scoresBefore = home.save().score;
    // The board must be one that would carry an insect timer in a normal stage. Otherwise the -1
    // below would not show that the relaxed mode took it away.
    ASSERT_GT(home.save().insectTimerMax, 0);

    StartStage(home);
    HomeSceneCtrl& c = home.ctrl();
    EXPECT_EQ(c.insectTimerDataIdx, -1);
    EXPECT_FALSE(c.puzzleUICtrl->InsectTimer->activeSelf());
    EXPECT_TRUE(home.app.scene()->Find("Canvas/ObjGameUI/ButtonRelaxFinish")->activeInHierarchy());
    ASSERT_TRUE(TapSomeInsect(home));
    home.app.StepFrames(FPS);
    const int caught = c.getInsCnt;
    // No insect is tapped after this point, so the stage's coins stay at this figure until they
    // are paid out.
    const int coins = c.puzzleCoin;
    ASSERT_GT(caught, 0);
    // Far beyond the play timer: still playing, the timer full.
    home.app.StepFrames(static_cast<int>(home.save().playTimerMax + 30) * FPS);
    EXPECT_EQ(c.stateScene, 1100);
    EXPECT_EQ(c.gamePlayTimer, home.save().playTimerMax);

    TapUi(home, "Canvas/ObjGameUI/ButtonRelaxFinish");
    ASSERT_TRUE(StepUntil(home, 1410));
    // The total was set to 0 before the stage, so it must now equal what this stage alone earned.
    EXPECT_EQ(home.save().beetleCoin, coins);  // paid for the catches, as a won stage
    EXPECT_EQ(home.save().score, scoresBefore);
    // The best scores are indexed by tree rank counted from 0, so entry 5 belongs to the rank
    // played here.
    EXPECT_EQ(home.save().record.bestScore[5], 0);
    BackHome(home, 1410);
    EXPECT_FALSE(home.app.scene()->Find("Canvas/ObjGameUI/ButtonRelaxFinish")->activeInHierarchy());
}

TEST_F(HomeSceneOptionsTest, RecordAddsUpAScriptedSeriesOfStagesAndShowsInItsWindow) {
    HomeApp home(dir, 9, T0());
    Seasoned(home, 1);
    HomeSceneCtrl& c = home.ctrl();
    int caughtNormal = 0, caughtRare = 0, escapes = 0, combo = 0, cleared = 0, best = 0;
    float seconds = 0;
    // This reads the controller's counters for the current stage, so it has to run after the
    // result is reached and before the next stage starts. The sums are kept apart from the record
    // and compared with it at the end.
    auto tally = [&] {
        for (int i = 0; i < c.catchCountCnt; ++i) {
            const auto& row = c.catchCountList[i];
            (Kivrel::KivrelSystem::IsRareKind(row.insKind) ? caughtRare : caughtNormal) += row.addCnt;
        }
        escapes += c.escInsCnt;
        combo = std::max(combo, c.comboChainMax);
        seconds += c.stagePlayTime;
    };
    // Two stages played out by taps, then one ended by the time-out.
    for (int stage = 0; stage < 2; ++stage) {
        StartStage(home);
        const int result = PlayToResult(home);
        tally();
        // A lost stage adds to the catches, escapes and play time, but not to the cleared count or
        // the best score.
        if (result == 1410) {
            ++cleared;
            best = std::max(best, c.scoreResult);
        }
        BackHome(home, result);
    }
    StartStage(home);
    TapSomeInsect(home);
    // After a single tap the stage is left alone until the play timer runs out, with 200 seconds
    // as the limit. Declining the offer at 1150 turns the time-out into a lost stage.
    ASSERT_TRUE(StepUntil(home, 1150, 200 * FPS));
    TapUi(home, "Canvas/ObjGameUI/PanelMaskComfirmReward/PanelBoard/BtnRewardCancel");
    ASSERT_TRUE(StepUntil(home, 1310));
    tally();
    BackHome(home, 1310);

    const Quorbel::PlayerRecord& r = home.save().record;
    EXPECT_EQ(r.stagePlayed, 3);
    EXPECT_EQ(r.stageCleared, cleared);
    // At least one stage must have been won, or the best score and the cleared count would only be
    // compared as zeros.
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(r.catchNormal, caughtNormal);
    EXPECT_EQ(r.catchRare, caughtRare);
    EXPECT_GT(r.catchNormal + r.catchRare, 0);
    EXPECT_EQ(r.escapes, escapes);
    EXPECT_EQ(r.comboBest, combo);
    // The tolerance of three seconds leaves room for one second in each of the three stages.
    EXPECT_NEAR(r.playSeconds, seconds, 3);
    EXPECT_GT(r.playSeconds, 0);
    EXPECT_EQ(r.bestScore[1], best);
    EXPECT_EQ(r.bestScore[0], 0);

    // The window from the settings window shows the same figures.
    OpenSettings(home);
    TapUi(home, std::string(SETTINGS) + "BtnRecord");
    const std::string values = "Canvas/ObjHomeUI/RecordMask/PanelWindow/RecordValues/";
    EXPECT_EQ(TextAt(home, values + "Value0"), "3");
    EXPECT_EQ(TextAt(home, values + "Value1"), std::to_string(cleared));
    EXPECT_EQ(TextAt(home, values + "Value2"), std::to_string(caughtNormal + caughtRare));
    // The row at index 1 is labelled with rank 2, since ranks are stored from 0 and shown from 1.
    EXPECT_EQ(TextAt(home, "Canvas/ObjHomeUI/RecordMask/PanelWindow/RecordBestScores/Best1"),
              "ランク2  " + std::to_string(best));
    // The back key closes the record first, then the settings window.
    home.app.QueueBackKey();
    home.app.StepFrames(1);
    EXPECT_FALSE(c.optionsUICtrl->IsRecordOpen());
    EXPECT_TRUE(c.homeUICtrl->SettingsWindow->activeSelf());
}

// Finished before any catch: nothing paid, and the result shows 0 coins, not
// the figure of the stage before.
TEST_F(HomeSceneOptionsTest, RelaxedStageFinishedAtOnceShowsAndPaysNoCoins) {
    HomeApp home(dir, 10, T0());
    Seasoned(home, 1);
    StartStage(home);
    ASSERT_EQ(PlayToResult(home), 1410);
    const int paid = home.save().beetleCoin;
    // The first stage must leave a coin figure above zero, because only then could a leftover
    // value be told from the 0 expected later.
    ASSERT_GT(home.ctrl().puzzleCoin, 0);
    home.app.StepFrames(3 * FPS);
    BackHome(home, 1410);
    SwitchOn(home, "RelaxSetting");
    StartStage(home);
    TapUi(home, "Canvas/ObjGameUI/ButtonRelaxFinish");
    ASSERT_TRUE(StepUntil(home, 1410));
    // The result gets two seconds on screen, so a coin value that counts up would have moved away
    // from 0 by now.
    home.app.StepFrames(2 * FPS);
    EXPECT_EQ(home.ctrl().puzzleUICtrl->rsCoinValue->text, "0");
    EXPECT_EQ(home.ctrl().getInsCnt, 0);
    EXPECT_EQ(home.save().beetleCoin, paid);
}
