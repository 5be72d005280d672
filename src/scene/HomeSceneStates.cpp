#include <string>

#include "actors/HandTapCtrl.h"
#include "actors/InsectObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "board/BoardRules.h"
#include "core/InputCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/DateTime.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/ReviewRequestCtrl.h"
#include "ui/home/HomeUICtrl.h"

namespace {

constexpr float HOME_BOARD_SCALE = 0.7f;  // the board's insects are seen on the tree at 70 %
const Engine::Vector3 HOME_BOARD_POS{0, 2.5f, 0};
constexpr float HOME_BGM_VOLUME = Quorbel::AudioCtrl::VOL_BGM;
constexpr float HOME_BGM_FADE_TIME = 3;

void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

template <size_t N>
void HidePool(const std::array<Engine::GameObject*, N>& pool) {
    for (Engine::GameObject* obj : pool) SetActive(obj, false);
}

// Play time (s) and the insect timer's share of it, by tree rank.
struct TimerRule {
    float playTimerMax;
    double share;
};
TimerRule TimerRuleForRank(int rank) {
    switch (rank) {
        case 3: return {50, 1.0};
        case 4: return {60, 0.95};
        case 5: return {75, 0.9};
        case 6: return {80, 0.85};
        case 7: return {95, 0.8};
        case 8: return {110, 0.75};
        case 9: return {130, 0.7};
        default: return rank < 3 ? TimerRule{90, 1.0} : TimerRule{130, 0.65};
    }
}

}  // namespace

// The rules of a new board belong to the board library; the tool uses them too.
int HomeSceneCtrl::FloorSizeFor(int floorSizeMax, int difficultyLevel) {
    return Kivrel::BoardRules::FloorSizeFor(floorSizeMax, difficultyLevel);
}
int HomeSceneCtrl::AdvanceMaxForRank(int treeRank) { return Kivrel::BoardRules::AdvanceMaxForRank(treeRank); }
float HomeSceneCtrl::FloorScaleForSize(int n) { return Kivrel::BoardRules::FloorScaleForSize(n); }

// Codes below 1000 are the home side, codes from 1000 up a stage; a code the
// switch does not know does nothing.
void HomeSceneCtrl::StateUpdate() {
    // The rank-up result closes on a tap in any state; closing the one that
    // reached rank 5 or 9 asks for a store review.
    if (ObjHomeUI && ObjHomeUI->activeSelf() && homeUICtrl && homeUICtrl->IsWaitCloseRankupResult() &&
        inputCtrl->mIsInputTap())
        CloseRankupResult();
    // The board grows into place while a stage starts.
    if (stateScene >= 1000 && stateScene <= 1100 && !isFinishedScalePuzzleBoard) ScalePuzzleBoardUpdate();

    switch (stateScene) {
        case 0: StateEnterHome(); break;
        case 1: StateHideAll(); break;
        case 2: StateObtainBoard(); break;
        case 3: StateLayOutBoard(); break;
        case 10: StateShowHome(); break;
        case 100: StateHomeIdle(); break;
        case 1000: StateStageSetUp(); break;
        case 1010: StateCountDownStart(); break;
        case 1020: StateCountDown(); break;
        case 1100: StatePlay(); break;
        case 1130: StateSettleInsectTimer(); break;
        case 1140: StateSettlePlayTimer(); break;
        case 1154: StateContinue(); break;
        case 1200: StateCleared(); break;
        case 1300: StateResultFailure(); break;
        case 1350: StateScoreOpen(); break;
        case 1351: StateScoreCounting(); break;
        case 1352: StateScoreWait(); break;
        case 1353: StateScoreRank(); break;
        case 1400: StateResultSuccess(); break;
        case 1414: StateMoreCoins(); break;
        case 1415: StateMoreCoinsShown(); break;
        case 1500: StateBackHome(); break;
        default: break;
    }
}

void HomeSceneCtrl::StateEnterHome() {
    SetActive(Loading, true);
    if (PuzzleBoard) {
        PuzzleBoard->transform.localScale = {HOME_BOARD_SCALE, HOME_BOARD_SCALE, 1};
        PuzzleBoard->transform.SetPosition(HOME_BOARD_POS);
    }
    isFinishedScalePuzzleBoard = false;
    // Already playing (back from a stage that kept it): it goes on untouched.
    if (!audioCtrl->IsPlayBgm("BgmHome")) {
        audioCtrl->PlayBgm("BgmHome", 0, false);
        audioCtrl->FadeBgm("BgmHome", HOME_BGM_VOLUME, HOME_BGM_FADE_TIME);
    }
    if (homeUICtrl) homeUICtrl->SetCoinCounterCoin(saveData->beetleCoin, 1);
    SetTreeSprite();
    stateScene = 1;
}

void HomeSceneCtrl::StateHideAll() {
    for (GameObject* obj :
         {ObjHomeUI, HomeHeader, ObjGameUI, PuzzleHeader, Cage, ImageHandTap, ImageHikari1, ImageHikari2, LoadingCover})
        SetActive(obj, false);
    for (GameObject* obj : insectObjList) {
        if (!obj) continue;
        if (auto* actor = obj->GetComponent<InsectObjCtrl>()) actor->orderDeactivate();
        obj->SetActive(false);
    }
    HidePool(floorObjList);
    HidePool(handObjList);
    HidePool(efcGetObjList);
    HidePool(coinObjList);
    HidePool(penaltyObjList);
    stateScene = 2;
}

bool HomeSceneCtrl::IsRefreshDue() const {
    // A time that does not parse counts as passed: the new period writes a valid one.
    const auto due = Engine::DateTime::Parse(saveData->updateTimeRefresh);
    return !due || due->SecondsSince(Engine::DateTime::Now()) <= 0;
}

void HomeSceneCtrl::StartNewBoardPeriod() {
    saveData->InitPuzzleData();
    saveData->updateTimeRefresh =
        Engine::DateTime::Now().AddMinutes(static_cast<std::int64_t>(refreshInterval)).ToString();
    SetSchedulePush();
}

void HomeSceneCtrl::StateObtainBoard() {
    // An expired board is discarded; during the tutorial every entry makes a
    // fresh tutorial board.
    if (IsRefreshDue() || saveData->tutorialState == 0) StartNewBoardPeriod();

    if (saveData->floorSize >= 4) {
        RestoreSavedBoard();
    } else if (saveData->tutorialState != 0) {
        GenerateBoard();
    } else {
        saveData->difficultyLevel = 0;
        saveData->floorSize = 4;
        saveData->eventLevel = 0;
        saveData->playTimerMax = 0;
        saveData->insectTimerMax = 0;
        CreateTutorialPuzzleData();
        StoreBoard();
        SaveTheData();
    }

    isFirstDiscoveryInsect = false;
    for (const InsectData& d : insectDataList) {
        if (d.kind < 0) continue;
        for (const auto& entry : saveData->lib) {
            if (entry.kind != d.kind) continue;
            if (entry.catchCount < 1) isFirstDiscoveryInsect = true;
            break;
        }
    }
    stateScene = 3;
}

void HomeSceneCtrl::RestoreSavedBoard() {
    for (auto& column : floorData)
        for (int& cell : column) cell = -1;
    insectDataList.fill(initInsectData);

    const int n = saveData->floorSize;
    for (int m = 0; m < FLOOR_LIST_MAX; ++m)
        if (m / n < n) floorData[m / n][m % n] = saveData->floorData[m];

    for (int k = 0; k < INSECT_LIST_MAX; ++k) {
        const int kind = saveData->istData_kind[k];
        if (kind < 0) continue;
        BindInsectObj(k);
        InsectData& d = insectDataList[k];
        d.kind = kind;
        d.masuBase = {saveData->istData_baseX[k], saveData->istData_baseY[k]};
        d.dir = saveData->istData_dir[k];
        d.size = Kivrel::KivrelSystem::GetInsectMaster(kind).size;
    }
    SetBoardRulesByRank();
    CreateEventRemainInsList();
}

void HomeSceneCtrl::SetBoardRulesByRank() {
    const int r = saveData->treeRank;
    isBombActivate = r > 3;
    advanceMax = AdvanceMaxForRank(r);
}

void HomeSceneCtrl::GenerateBoard() {
    Quorbel::SaveData& s = *saveData;
    const int level = s.difficultyLevel;
    s.floorSize = FloorSizeFor(s.floorSizeMax, level);

    const int r = s.treeRank;
    const TimerRule rule = TimerRuleForRank(r);
    double share = rule.share;
    if (level == 2 || level == 4) share *= 0.8;
    s.playTimerMax = rule.playTimerMax;
    s.insectTimerMax = static_cast<float>(share * rule.playTimerMax);

    s.eventLevel = Kivrel::BoardRules::DrawEventLevel(r, level);

    SetBoardRulesByRank();
    CreatePuzzleData();
    StoreBoard();
    SaveTheData();
}

void HomeSceneCtrl::StoreBoard() {
    Quorbel::SaveData& s = *saveData;
    const int n = s.floorSize;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) s.floorData[i * n + j] = floorData[i][j];
    for (int k = 0; k < INSECT_LIST_MAX; ++k) {
        const InsectData& d = insectDataList[k];
        const bool used = d.kind >= 0;
        s.istData_kind[k] = used ? d.kind : -1;
        s.istData_baseX[k] = used ? d.masuBase.x_idx : -1;
        s.istData_baseY[k] = used ? d.masuBase.y_idx : -1;
        s.istData_dir[k] = used ? d.dir : -1;
    }
}

void HomeSceneCtrl::StateLayOutBoard() {
    const int n = saveData->floorSize;
    floorScale = FloorScaleForSize(n);

    // The panels are placed now and stay hidden until the stage's countdown ends.
    const float s = PuzzleBoard ? PuzzleBoard->transform.localScale.x : 1.0f;
    const Vector3 b = PuzzleBoard ? PuzzleBoard->transform.position() : Vector3{};
    const float c = n * 0.5f - 0.5f;
    const float pitch = FLOOR_PANEL_SIZE * floorScale * s;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            GameObject* panel = floorObjList[i * n + j];
            if (!panel) continue;
            panel->SetActive(true);
            if (auto* r = panel->GetComponent<Engine::SpriteRenderer>())
                r->SetSprite(floorData[i][j] == FLOOR_KIND_BLOCK ? "Sprites/Common/PanelBlock"
                                                                 : "Sprites/Common/PanelMitsu");
            panel->transform.SetPosition({(i - c) * pitch + b.x, (j - c) * pitch + b.y, (j + 1) * 0.01f});
            panel->transform.localScale = {floorScale, floorScale, 1};
            panel->SetActive(false);
        }

    escInsCnt = putInsCnt = getInsCnt = 0;
    // One speed is drawn for every slot, empty ones too.
    for (int k = 0; k < INSECT_LIST_MAX; ++k) {
        const float v = Engine::Random::Range(0.25f, 0.5f);
        InstantiateInsectObj(k, v * floorScale);
    }
    stateScene = 10;
}

void HomeSceneCtrl::StateShowHome() {
    SetActive(ObjHomeUI, true);
    SetActive(HomeHeader, true);
    const int tutorial = saveData->tutorialState;
    if (tutorial == 100 || tutorial == 0) {
        // The tutorial points at the upgrade button (rank up first) or the start button.
        const bool toUpgrade = tutorial == 100;
        if (homeUICtrl) homeUICtrl->ActivateKenBoy(toUpgrade ? 101 : 100);
        // The hand points in from the lower right: the upgrade button sits by the
        // screen's left edge, and at the start button the finger stays clear of
        // the label.
        Vector3 pos;
        if (homeUICtrl && toUpgrade) {
            const Vector3 button = homeUICtrl->GetPositionButtonUpgrade();
            pos = {button.x + 90, button.y - 70, button.z};
        } else if (homeUICtrl) {
            const Vector3 button = homeUICtrl->GetPositionButtonPuzzleStart();
            pos = {button.x + 250, button.y - 80, 0};
        }
        if (ImageHandTap) {
            ImageHandTap->SetActive(true);
            ImageHandTap->transform.localPosition = pos;
        }
        if (handTapCtrl) handTapCtrl->InitHandTap(0, false);
    } else {
        SetHomeKenTalk();
    }
    SetActive(Loading, false);
    stateScene = 100;
}

void HomeSceneCtrl::DeactivateAllInsects() {
    for (GameObject* obj : insectObjList)
        if (auto* actor = obj ? obj->GetComponent<InsectObjCtrl>() : nullptr) actor->orderDeactivate();
}

void HomeSceneCtrl::StateHomeIdle() {
    // Once the home screen is up, the sounds still to come are made behind it.
    if (audioCtrl) audioCtrl->PreloadSe();
    // A due refresh waits until every window is closed, and never comes during
    // the tutorial. The old insects vanish and the new ones fly in.
    if (homeUICtrl && homeUICtrl->IsCloseAllWindow() && saveData->tutorialState >= 1000 && IsRefreshDue()) {
        DeactivateAllInsects();
        StartNewBoardPeriod();
        stateScene = 2;
    }
    LibralyUpdate();
    RefreshUpdate();
    AddCoinUpdate();
}

void HomeSceneCtrl::ClickButtonPuzzleStart() {
    if (saveData->tutorialState == 100) return;  // the player must rank up first
    if (saveData->tutorialState == 0) SetActive(ImageHandTap, false);
    if (stateScene != 100) return;
    audioCtrl->PlayOneShot("SeBtnStart", Quorbel::AudioCtrl::VOL_SE_START);
    stateScene = 1000;
}
