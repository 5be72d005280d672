// The stage half of the scene state machine (codes from 1000 up): set-up,
// countdown, play, time-out and continue, score and ranking, result and payout,
// and the way back home; with the board's scale-in and the puzzle screen's
// buttons that move these states on.
#include <algorithm>
#include <string>

#include "actors/HandObjCtrl.h"
#include "actors/HandTapCtrl.h"
#include "actors/Hikari8Ctrl.h"
#include "actors/InsectObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "core/UpdateCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "ui/home/HomeUICtrl.h"
#include "ui/home/OptionsUICtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"
#include "ui/puzzle/ScoreRankCtrl.h"

namespace {

constexpr float COUNT_DOWN_STEP = 1;      // seconds per count image
constexpr float PUZZLE_BGM_VOLUME = Quorbel::AudioCtrl::VOL_BGM;
constexpr float STAGE_END_FADE_TIME = 1;  // the track fades out when the board is cleared
constexpr float TIME_OUT_FADE_TIME = 0.5f;
constexpr float BELL_FADE_TIME = 0.5f;
constexpr float JINGLE_FADE_TIME = 0.5f;
constexpr float MORE_COINS_HOLD = 0.8f;  // seconds the raised pay stays up once counted
constexpr float SCORE_RANK_WAIT = 0.5f;   // pause between the counted score and the ranking slide
constexpr int PUZZLE_BGM_COUNT = 3;
constexpr int DIFFICULTY_LEVEL_MAX = 4;
// Caps the seconds that count towards the time bonus, which squares them in CalcScoreResult: at
// this cap the bonus is worth at most 20 * 20 = 400 points.
constexpr float TIME_BONUS_CAP_LOW_RANK = 20;  // seconds, tree ranks 0 to 2

// Tutorial board (4 x 4): the hint hand over cell (1, 2), the flashes on its sides.
constexpr int TUTORIAL_HAND_PANEL = 6;
// Panels are numbered x * n + y, so on the 4 x 4 board panel 2 is cell (0, 2), panel 6 is cell (1,
// 2) and panel 10 is cell (2, 2).
constexpr int TUTORIAL_HIKARI1_PANEL = 2;
constexpr int TUTORIAL_HIKARI2_PANEL = 10;
const Engine::Vector3 TUTORIAL_HAND_OFFSET{60, 140, 0};
constexpr float TUTORIAL_FLUSH_INTERVAL = 0.4f;

// Accepts null, so a scene object that is not bound is skipped and the states below need no check
// of their own.
void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// bgmNo counts from 0 and the track names from 1: bgmNo 0 gives "BgmPuzzle1" and 2 gives
// "BgmPuzzle3".
std::string PuzzleBgmName(int bgmNo) { return "BgmPuzzle" + std::to_string(bgmNo + 1); }

}  // namespace

// ---- Board scale-in ----

void HomeSceneCtrl::ScalePuzzleBoardUpdate() {
    // Grows the board by 1 percent a step up to scale 1, while its height above the resting y of 1
    // shrinks to 85 percent a step. From scale 0.5 the growth takes 70 steps; a height of 10
    // settles in 43. The two end at different times, so the finish flag waits for both. The scale
    // has to start above zero, since a product with zero would not grow.
    if (!PuzzleBoard) return;
    Engine::Transform& t = PuzzleBoard->transform;
    float l = t.localScale.x;
    Vector3 pos = t.position();
    float o = pos.y - 1;
    // Runs as many steps as mUpdateFlame says, so a frame that covers several steps moves the
    // board by the same amount as several short frames. The transform is written once, after the
    // loop.
    for (int i = 0; i < updateCtrl->mUpdateFlame; ++i) {
        const float l2 = l * 1.01f;
        const float o2 = o * 0.85f;
        l = l2 < 1 ? l2 : 1;
        // The shrinking height would approach zero without reaching it, so it snaps to 0 once it
        // is down to 0.01.
        o = o2 > 0.01f ? o2 : 0;
        if (o2 <= 0.01f && l2 >= 1) {
            isFinishedScalePuzzleBoard = true;
            break;
        }
    }
    t.localScale = {l, l, 1};
    pos.y = o + 1;
    t.SetPosition(pos);

    // Insects still flying in land on their cells of the moving board.
    for (const InsectData& d : insectDataList) {
        if (d.objIdx < 0 || d.objIdx >= INSECT_LIST_MAX) continue;  // 999: no object was bound
        GameObject* obj = insectObjList[d.objIdx];
        if (!obj || !obj->activeSelf()) continue;
        auto* actor = obj->GetComponent<InsectObjCtrl>();
        if (actor && actor->IsStateMoving()) actor->SetToPos(GetInsectPosOnFloor(d, l));
    }
}

// ---- States ----

void HomeSceneCtrl::StateStageSetUp() {
    // Swaps the home screen for the puzzle screen and clears what the last stage left behind:
    // coins, catch rows, combo counts, timers and the reward flag. The score, the talk lines and
    // the payout read these values later, so a new field of this kind needs its reset here too.
    SetActive(ObjHomeUI, false);
    SetActive(HomeHeader, false);
    SetActive(ObjGameUI, true);
    SetActive(PuzzleHeader, true);
    if (puzzleUICtrl) puzzleUICtrl->SetHeaderInfo(saveData->treeRank, saveData->stageClearCount);
    // The floor grows in with the board during the countdown, so the insects
    // flying in land on their cells rather than on the bare background.
    const int n = saveData->floorSize;
    for (int p = 0; p < n * n && p < FLOOR_LIST_MAX; ++p) SetActive(floorObjList[p], true);
    // The play clock stays stopped through the countdown and the first moments of play; StatePlay
    // checks neither time-out while this is false.
    isActiveGamePlayTimer = false;
    puzzleCoin = 0;
    catchCountList.fill({-1, 0});
    catchCountCnt = 0;
    if (puzzleUICtrl) {
        puzzleUICtrl->SetCageGetCount(0);
        puzzleUICtrl->SetCageComboCount(0, 0);
        puzzleUICtrl->DeactivateCageInfo();
    }
    gamePlayTimer = saveData->playTimerMax;
    if (puzzleUICtrl) puzzleUICtrl->SetPlayTimerProgress(1);
    comboTimer = 0;
    comboCount = comboChainCnt = comboChainMax = 0;
    isWatchedReward = false;
    stateTutorialSub = 0;
    // The relaxed mode starts after the tutorial; a stage keeps the mode it began in.
    isRelaxStage = saveData->isRelaxMode && saveData->tutorialState != 0;
    isRelaxFinished = false;
    stagePlayTime = 0;
    audioCtrl->FadeBgm("BgmHome", 0, 1);
    stateScene = 1010;
}

void HomeSceneCtrl::StateCountDownStart() {
    // Shows 3, 2 and 1 for one COUNT_DOWN_STEP apiece. mTimer[0] is shared with the score pause
    // and the coin display, which works because those states do not overlap; a state that waits on
    // it has to set it on the way in.
    countDown = 3;
    updateCtrl->mTimer[0] = COUNT_DOWN_STEP;
    if (puzzleUICtrl) {
        puzzleUICtrl->SetCountDown(3);
        if (saveData->tutorialState == 0) puzzleUICtrl->DispTutorialText(1);
    }
    stateScene = 1020;
}

void HomeSceneCtrl::StateCountDown() {
    if (updateCtrl->mTimer[0] > 0) return;
    --countDown;
    // The timer is restarted at zero as well, so the 0 image stays for one more step while play is
    // already running. StatePlay takes it down when this last step ends.
    updateCtrl->mTimer[0] = COUNT_DOWN_STEP;
    if (puzzleUICtrl) puzzleUICtrl->SetCountDown(countDown);
    if (countDown > 0) return;
    StartStagePlay();
}

void HomeSceneCtrl::StartStagePlay() {
    const int n = saveData->floorSize;

    // -1 means that no insect carries a timer. StatePlay tests this index before it looks at
    // insectTimer, so a value left from an earlier stage cannot end this one.
    insectTimerDataIdx = -1;
    if (isBombActivate && !isRelaxStage && saveData->insectTimerMax > 0) {
        insectTimer = saveData->insectTimerMax;
        insectTimerDataIdx = 0;  // the generator places the rare insect first
        const Masu base = insectDataList[0].masuBase;
        // With n = 4 and the base cell (1, 2) the panel is 1 * 4 + 2 = 6. The range check on the
        // next line covers a base cell outside the floor list, in which case the timer still runs
        // but is not placed on the board.
        const int panel = base.x_idx * n + base.y_idx;
        GameObject* obj = panel >= 0 && panel < FLOOR_LIST_MAX ? floorObjList[panel] : nullptr;
        if (puzzleUICtrl) {
            if (obj) puzzleUICtrl->ActivateInsectTimer(WorldToCanvasPoint(obj->transform.position()), floorScale);
            puzzleUICtrl->SetInsectTimerProgress(1);
        }
    }

    SetActive(Cage, true);
    if (puzzleUICtrl && Cage) puzzleUICtrl->ActivateCageInfo(WorldToCanvasPoint(Cage->transform.position()));

    if (saveData->tutorialState == 0) ShowTutorialHints();
    if (optionsUICtrl) optionsUICtrl->ShowFinishButton(isRelaxStage);
    hintIdleTimer = 0;
    hintDataIdx = -1;
    // Takes the current catch count as the starting point for the idle hint, so catches made
    // before this moment do not count as progress.
    hintLastGetInsCnt = getInsCnt;

    // Steps through the tracks 0, 1, 2 and back to 0, one per stage. The number is kept because
    // StatePlay and TimeOutSteps must fade the same track, and StateContinue starts it again.
    bgmNo = bgmNo >= PUZZLE_BGM_COUNT - 1 ? 0 : bgmNo + 1;
    audioCtrl->PlayBgm(PuzzleBgmName(bgmNo), PUZZLE_BGM_VOLUME, true);
    stateScene = 1100;
    stateGamePlayable = 0;
}

// Places the hand and the two flashes on the canvas from the world positions of their panels. It
// runs when play starts, after the countdown in which the board scales in. A missing panel or
// image drops just that hint.
void HomeSceneCtrl::ShowTutorialHints() {
    if (GameObject* panel = floorObjList[TUTORIAL_HAND_PANEL]; panel && ImageHandTap) {
        Vector3 pos = WorldToCanvasPoint(panel->transform.position());
        pos = {pos.x + TUTORIAL_HAND_OFFSET.x, pos.y + TUTORIAL_HAND_OFFSET.y, 0};
        ImageHandTap->SetActive(true);
        ImageHandTap->transform.localPosition = pos;
        if (handTapCtrl) handTapCtrl->InitHandTap(90, false);
    }
    const std::pair<GameObject*, int> flashes[] = {{ImageHikari1, TUTORIAL_HIKARI1_PANEL},
                                                   {ImageHikari2, TUTORIAL_HIKARI2_PANEL}};
    for (const auto& [image, idx] : flashes) {
        GameObject* panel = floorObjList[idx];
        if (!image || !panel) continue;
        image->SetActive(true);
        image->transform.localPosition = WorldToCanvasPoint(panel->transform.position());
        if (auto* flash = image->GetComponent<Hikari8Ctrl>())
            flash->InitFlush(TUTORIAL_FLUSH_INTERVAL, 2 * panel->transform.localScale.x, false);
    }
}

void HomeSceneCtrl::StatePlay() {
    // Removes the 0 image left by the countdown or by a continue. Setting countDown to -1 makes
    // this happen once.
    if (countDown == 0 && updateCtrl->mTimer[0] <= 0) {
        if (puzzleUICtrl) puzzleUICtrl->ClearCountDown(0);
        countDown = -1;
    }
    // Events are handled before the tests below, so a catch made in this frame already counts
    // towards clearing the board.
    DetectEvents();
    GamePlayableUpdate();
    if (isRelaxStage) RelaxUpdate();
    // Adds up the frames spent in play, also those in which isActiveGamePlayTimer is false, so it
    // can differ from playTimerMax - gamePlayTimer.
    stagePlayTime += Engine::Time::deltaTime();
    HintUpdate();

    // Checked before the timers: a board cleared in the frame a timer runs out is won.
    if (getInsCnt + escInsCnt >= putInsCnt) {
        Engine::Log::Write("PuzzlePlayEnd (getInsCnt + escInsCnt) >= putInsCnt");
        audioCtrl->FadeBgm(PuzzleBgmName(bgmNo), 0, STAGE_END_FADE_TIME);
        HideHint();
        if (optionsUICtrl) optionsUICtrl->ShowFinishButton(false);
        stateScene = 1200;
        return;
    }
    if (!isActiveGamePlayTimer) return;
    if (gamePlayTimer <= 0) {
        // The handle is kept so that StateSettlePlayTimer can fade the bell out once the timer
        // icon has burst and the coins are in.
        idxSeLoopBell = audioCtrl->PlayManagedSe("SeClockBell", Quorbel::AudioCtrl::VOL_SE, false);
        if (puzzleUICtrl) puzzleUICtrl->orderBurstPlayTimerIcon();
        TimeOutSteps();
        stateScene = 1140;
    }
    if (insectTimerDataIdx >= 0 && insectTimer <= 0) {
        if (puzzleUICtrl) puzzleUICtrl->BreakInsectTimer();
        TimeOutSteps();
        stateScene = 1130;
    }
}

// The part both time-outs share: it removes the hint, fades the track and tells the hand objects
// to go. The caller sets the state, since the two time-outs wait for different animations.
void HomeSceneCtrl::TimeOutSteps() {
    HideHint();
    audioCtrl->FadeBgm(PuzzleBgmName(bgmNo), 0, TIME_OUT_FADE_TIME);
    for (GameObject* obj : handObjList)
        if (auto* hand = obj ? obj->GetComponent<HandObjCtrl>() : nullptr) hand->orderChangeDeactive();
}

void HomeSceneCtrl::StateSettleInsectTimer() {
    DetectEvents();
    // The offer waits until the coins in flight have landed and the broken timer's animation is
    // over. Without a puzzleUICtrl there is no animation to wait for, so the state goes on instead
    // of hanging.
    if (IsFinishAllCoin() && (!puzzleUICtrl || puzzleUICtrl->IsEndInsectTimer())) OpenContinueOffer();
}

void HomeSceneCtrl::StateSettlePlayTimer() {
    DetectEvents();
    if (!IsFinishAllCoin() || (puzzleUICtrl && !puzzleUICtrl->IsEndBurstPlayTimer())) return;
    if (idxSeLoopBell >= 0) audioCtrl->StopManagedSe(idxSeLoopBell, BELL_FADE_TIME);
    OpenContinueOffer();
}

// Prepares the stage for going on before the player has answered: the insect timer is unbound, so
// it cannot end the stage a second time, and the play time is refilled. The running chain is
// dropped, while comboCount and comboChainMax stay because the score uses them.
void HomeSceneCtrl::OpenContinueOffer() {
    insectTimerDataIdx = -1;
    if (puzzleUICtrl) {
        puzzleUICtrl->DeactivateInsectTimer();
        puzzleUICtrl->OpenConfirmRewardOverPlayTimer();
    }
    comboTimer = 0;
    comboChainCnt = 0;
    gamePlayTimer = saveData->playTimerMax;
    stateScene = 1150;
}

void HomeSceneCtrl::StateContinue() {
    if (puzzleUICtrl) puzzleUICtrl->CloseConfirmRewardOverPlayTimer();
    isWatchedReward = true;
    // Play goes on at once, with no count from 3: the 0 image is shown for one step and StatePlay
    // clears it. The state returns to 1100 directly, so StartStagePlay does not choose a new track
    // or bind the insect timer again.
    countDown = 0;
    updateCtrl->mTimer[0] = COUNT_DOWN_STEP;
    if (puzzleUICtrl) puzzleUICtrl->SetCountDown(0);
    // The full time runs again from the next release on an insect.
    isActiveGamePlayTimer = false;
    audioCtrl->PlayBgm(PuzzleBgmName(bgmNo), PUZZLE_BGM_VOLUME, true);
    stateScene = 1100;
    stateGamePlayable = 0;
}

void HomeSceneCtrl::StateCleared() {
    DetectEvents();
    // A relaxed stage ended by its finish button leaves its insects on the board.
    if ((!isRelaxFinished && !IsFinishAllObj()) || !IsFinishAllCoin()) return;
    // Fixed here, after the last objects and coins have settled, because the score screens and the
    // ranking read the stored value.
    scoreResult = CalcScoreResult();
    stateScene = isRelaxStage ? 1400 : 1350;  // relaxed scores stay out of the ranking
}

// Example at tree rank 0: 20 caught, none escaped, 3 combos, a longest chain of 2 and 30 seconds
// left give 40 * 40 + 20 * 20 + 9 * 9 + 66 * 66 = 6437. Above rank 2 the cap is half of
// playTimerMax, so 45 seconds for a limit of 90.
int HomeSceneCtrl::CalcScoreResult() const {
    const int g = getInsCnt, e = escInsCnt, c = comboCount, m = comboChainMax;
    const float cap =
        saveData->treeRank <= 2 ? TIME_BONUS_CAP_LOW_RANK : saveData->playTimerMax * 0.75f * 2 / 3;
    const float t = isWatchedReward ? 0 : std::min(gamePlayTimer, cap);
    const int score = (2 * g) * (2 * g) + static_cast<int>(t * t) + 9 * c * c + (3 * m + 60) * (3 * m + 60) - 1500 * e;
    // Escapes can outweigh the rest: no catch, combo or time bonus and 3 escapes give 3600 - 4500
    // = -900, which becomes 0.
    return score < 0 ? 0 : score;
}

void HomeSceneCtrl::StateScoreOpen() {
    if (puzzleUICtrl) {
        puzzleUICtrl->OpenScoreCounter();
        puzzleUICtrl->SetValueScoreCounter(scoreResult);
    }
    stateScene = 1351;
}

void HomeSceneCtrl::StateScoreCounting() {
    if (puzzleUICtrl && !puzzleUICtrl->IsStopScoreCounter()) return;
    updateCtrl->mTimer[0] = SCORE_RANK_WAIT;
    stateScene = 1352;
}

void HomeSceneCtrl::StateScoreWait() {
    if (updateCtrl->mTimer[0] > 0) return;
    if (puzzleUICtrl) puzzleUICtrl->MoveScoreObjects();
    stateScene = 1353;
}

void HomeSceneCtrl::StateScoreRank() {
    if (puzzleUICtrl && puzzleUICtrl->IsMovingScoreObjects()) return;
    // A score equal to a stored one goes after it; a tie with the fifth is not ranked.
    const int place = ScoreRankCtrl::InsertScore(saveData->score, scoreResult);
    if (puzzleUICtrl) {
        puzzleUICtrl->ActivateFocus(place);
        puzzleUICtrl->ActivateAllScoreObjects();
    }
    stateScene = 1355;
}

void HomeSceneCtrl::StateResultSuccess() {
    // Pays the stage and records the win. The order matters: the result panel takes
    // stageClearCount before it is raised, and the talk line and reward button depend on
    // tutorialState before and after it changes. It must run for one frame only, so it ends by
    // moving to 1410, where the buttons take over.
    Quorbel::SaveData& s = *saveData;
    if (puzzleUICtrl) puzzleUICtrl->DeactivateAllScoreObjects();
    idxJingle = audioCtrl->PlayManagedSe("JinglePzlSuccess", Quorbel::AudioCtrl::VOL_JINGLE, false);
    if (puzzleUICtrl)
        puzzleUICtrl->OpenResultSuccess(s.stageClearCount, getInsCnt, escInsCnt, s.playTimerMax - gamePlayTimer);

    // 3 with probability 1/3, 2 otherwise.
    rewardCoinRate = 2 + Engine::Random::Range(0, 3) % 2;
    if (puzzleUICtrl) {
        puzzleUICtrl->SwitchOnBtnReward(rewardCoinRate);
        puzzleUICtrl->SetCoinValueResultS(puzzleCoin);
    }
    // Only a won stage pays its coins.
    AddBeetleCoin(puzzleCoin);

    int talk = 100;  // the tutorial's own line
    if (s.tutorialState != 0) {
        // The first entry, -1, can be drawn on any stage after the tutorial; the others join when
        // they apply. At most three are added, which fills the array exactly. Range leaves out its
        // upper bound, so cnt is the number of choices.
        int candidates[4] = {-1};
        int cnt = 1;
        if (!isWatchedReward && escInsCnt == 0) candidates[cnt++] = 110;
        // The praise for speed needs a running clock, which a relaxed stage has not.
        if (!isWatchedReward && !isRelaxStage && gamePlayTimer >= 0.55f * s.playTimerMax) candidates[cnt++] = 111;
        if (gamePlayTimer <= 5) candidates[cnt++] = 112;
        talk = candidates[Engine::Random::Range(0, cnt)];
    }
    if (puzzleUICtrl) puzzleUICtrl->ActivateWinResultKenBoy(talk);

    if (s.tutorialState == 0) {
        s.tutorialState = 100;
        if (puzzleUICtrl) puzzleUICtrl->SwitchOffBtnReward();  // no extra coins in the tutorial
    }
    // Five wins in a row from level 0 go 1, 2, 3, 4 and back to 0. A failure takes one level off
    // instead, see StateResultFailure.
    if (++s.difficultyLevel > DIFFICULTY_LEVEL_MAX) s.difficultyLevel = 0;
    s.getCoinMaxPerOnce = std::max(s.getCoinMaxPerOnce, puzzleCoin);
    s.stageClearCount =
        Quorbel::SaveData::AddSaturating(s.stageClearCount, 1, Quorbel::SaveData::STAGE_CLEAR_COUNT_MAX);

    // Moves the catches of this stage into the saved library. This happens on a win alone, so
    // kinds caught in a failed stage stay unrecorded.
    for (int i = 0; i < catchCountCnt && i < CATCH_COUNT_LIST_MAX; ++i) {
        const CatchCounts& row = catchCountList[i];
        Engine::Log::Write("catchCountList[" + std::to_string(i) + "] : kind=" + std::to_string(row.insKind) +
                           ", cnt=" + std::to_string(row.addCnt));
        for (auto& entry : s.lib) {
            if (entry.kind != row.insKind) continue;
            // Tested before the count is raised, since afterwards a first catch would look like
            // any other.
            if (entry.catchCount < 1) {  // a kind caught for the first time
                if (homeUICtrl) homeUICtrl->OpenBookObj(row.insKind);
                entry.isNotice = true;
            }
            entry.catchCount = Quorbel::SaveData::AddSaturating(entry.catchCount, row.addCnt);
            break;
        }
    }
    ResetLibralyNotice();
    RecordStage(true);
    stateScene = 1410;
}

void HomeSceneCtrl::StateMoreCoins() {
    // The base amount was paid in StateResultSuccess, so this adds just the difference. With 30
    // coins and a rate of 3 the extra is 60 and the panel counts up to 90.
    const int extra = puzzleCoin * (rewardCoinRate - 1);
    AddBeetleCoin(extra);
    puzzleCoin = Quorbel::SaveData::AddSaturating(puzzleCoin, extra);
    if (puzzleUICtrl) puzzleUICtrl->CountCoinValueResultSTo(puzzleCoin);
    // The result stays up a moment to show the new amount; the coins are kept
    // at once, so closing the game meanwhile loses none of them.
    SaveTheData();
    updateCtrl->mTimer[0] = MORE_COINS_HOLD;
    stateScene = 1415;
}

void HomeSceneCtrl::StateMoreCoinsShown() {
    if (puzzleUICtrl && puzzleUICtrl->IsCountingCoinValueResultS()) {
        // Restarts the hold while the number is still counting, so the 0.8 seconds begin when the
        // final amount is visible.
        updateCtrl->mTimer[0] = MORE_COINS_HOLD;
        return;
    }
    if (updateCtrl->mTimer[0] > 0) return;
    if (puzzleUICtrl) puzzleUICtrl->CloseResultSuccess();
    LeavePuzzleScreen();
    stateScene = 1500;
}

void HomeSceneCtrl::StateResultFailure() {
    idxJingle = audioCtrl->PlayManagedSe("JinglePzlFailure", Quorbel::AudioCtrl::VOL_JINGLE, false);
    if (puzzleUICtrl) puzzleUICtrl->OpenResultFailure(saveData->stageClearCount);
    // The second line is offered on a narrow loss. With 20 put, 12 caught and 3 escaped, 5 are
    // left, so either entry is drawn with equal chance; with 6 left it is -1 for certain.
    int candidates[2] = {-1, 100};
    const int cnt = putInsCnt - getInsCnt - escInsCnt <= 5 ? 2 : 1;
    const int talk = candidates[Engine::Random::Range(0, cnt)];
    if (puzzleUICtrl) puzzleUICtrl->ActivateLoseResultKenBoy(talk);
    saveData->difficultyLevel = std::max(0, saveData->difficultyLevel - 1);
    // The coins of a lost stage are dropped; AddBeetleCoin has not been called for them.
    puzzleCoin = 0;
    RecordStage(false);
    stateScene = 1310;
}

void HomeSceneCtrl::StateBackHome() {
    // The played board is discarded; the home side makes the next one.
    StartNewBoardPeriod();
    if (homeUICtrl) homeUICtrl->SetCoinCounterCoin(saveData->beetleCoin, 1);
    // Saves after the new board period has begun, so the stored data does not bring back the board
    // just played.
    SaveTheData();
    stateScene = 0;
}

// Shared by both ways out of a result, the back button and the end of the raised payout. The
// callers close their own result panel first and set state 1500 afterwards.
void HomeSceneCtrl::LeavePuzzleScreen() {
    if (optionsUICtrl) optionsUICtrl->ShowFinishButton(false);
    if (puzzleUICtrl) {
        puzzleUICtrl->DeactivateResultKenBoy();
        puzzleUICtrl->DeactivateUI();
    }
    SetActive(ObjGameUI, false);
    SetActive(PuzzleHeader, false);
}

// ---- Buttons of the puzzle screen ----

void HomeSceneCtrl::ClickButtonReward() {
    // The button acts in the offer state alone. The press itself leaves that state, so a second
    // press, or one on the cancel button, has no effect.
    if (stateScene != 1150) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    stateScene = 1154;
}

void HomeSceneCtrl::ClickButtonRewardCancel() {
    if (stateScene != 1150) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (puzzleUICtrl) puzzleUICtrl->CloseConfirmRewardOverPlayTimer();
    stateScene = 1300;
}

void HomeSceneCtrl::ClickBtnCloseScoreRank() {
    if (stateScene == 1355) stateScene = 1400;
}

void HomeSceneCtrl::ClickButtonResultReward() {
    if (stateScene != 1410) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    // Stops the jingle at once, where the way home fades it over JINGLE_FADE_TIME. A negative
    // index means there is no sound to stop.
    if (idxJingle >= 0) audioCtrl->StopManagedSe(idxJingle, 0);
    stateScene = 1414;
}

void HomeSceneCtrl::ClickButtonBackHome() {
    if (stateScene != 1310 && stateScene != 1410) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (puzzleUICtrl) {
        // The state tells which panel is open, so it has to be read before it is set to 1500
        // below.
        if (stateScene == 1310) puzzleUICtrl->CloseResultFailure();
        else puzzleUICtrl->CloseResultSuccess();
    }
    if (idxJingle >= 0) audioCtrl->StopManagedSe(idxJingle, JINGLE_FADE_TIME);
    LeavePuzzleScreen();
    stateScene = 1500;
}

void HomeSceneCtrl::ClickBtnOpenPzlHowToPlay() {
    // The first win sets tutorialState to 100, which is still below this limit, so the button
    // stays without effect until the tutorial has gone further.
    if (saveData->tutorialState < 1000) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    // Stops the time-outs while the help is open, as StatePlay returns before both checks.
    // Clearing the board is still tested.
    isActiveGamePlayTimer = false;
    if (puzzleUICtrl) puzzleUICtrl->OpenHowToPlay();
}

void HomeSceneCtrl::ClickBtnClosePzlHowToPlay() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    // Closing always sets the timers running, also before the first release.
    isActiveGamePlayTimer = true;
    if (puzzleUICtrl) puzzleUICtrl->CloseHowToPlay();
}
