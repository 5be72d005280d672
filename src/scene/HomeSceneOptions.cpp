// The options of the settings window: the language switch, the hint flash after
// a while without a catch, the relaxed mode (no play timer, no bomb, a finish
// button, no ranking), and the player's record over all stages.
#include <algorithm>
#include <string>

#include "actors/HandObjCtrl.h"
#include "actors/Hikari8Ctrl.h"
#include "actors/InsectObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "core/InputCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "text/LocalizeCtrl.h"
#include "ui/home/HomeUICtrl.h"
#include "ui/home/OptionsUICtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"

using Kivrel::KivrelSystem;

namespace {
constexpr float HINT_FLASH_INTERVAL = 0.4f;  // as the tutorial's flashes
constexpr float RELAX_END_FADE_TIME = 1;     // as a cleared board
}  // namespace

// ---- Language ----

void HomeSceneCtrl::ClickBtnLanguageJp() { ChangeLanguage("_jp"); }
void HomeSceneCtrl::ClickBtnLanguageEn() { ChangeLanguage("_en"); }

void HomeSceneCtrl::ChangeLanguage(const char* language) {
    if (!saveData || saveData->Language == language) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    saveData->Language = language;
    if (localizeCtrl) localizeCtrl->ChangeLanguage(language);
    if (optionsUICtrl) {
        optionsUICtrl->ShowSettings(*saveData);
        if (optionsUICtrl->IsRecordOpen()) optionsUICtrl->FillRecord(saveData->record);
    }
    SetSchedulePush();  // the reminders speak the new language
    SaveTheData();
}

// ---- Hint and relaxed-mode switches ----

void HomeSceneCtrl::hintToggleChanged() {
    if (!optionsUICtrl) return;
    saveData->isHint = optionsUICtrl->IsHintToggleOn();
    optionsUICtrl->SetDispToggles();
}

void HomeSceneCtrl::relaxToggleChanged() {
    if (!optionsUICtrl) return;
    saveData->isRelaxMode = optionsUICtrl->IsRelaxToggleOn();
    optionsUICtrl->SetDispToggles();
}

// ---- Record window ----

void HomeSceneCtrl::ClickBtnOpenRecord() {
    if (!optionsUICtrl || !homeUICtrl || homeUICtrl->IsCloseAllWindow()) return;  // from the settings window only
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    optionsUICtrl->OpenRecord(saveData->record);
}

void HomeSceneCtrl::ClickBtnCloseRecord() {
    if (!optionsUICtrl || !optionsUICtrl->IsRecordOpen()) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    optionsUICtrl->CloseRecord();
}

// ---- Hint ----

bool HomeSceneCtrl::IsPickupOk(int d) const {
    if (d < 0 || d >= INSECT_LIST_MAX) return false;
    const InsectData& data = insectDataList[d];
    if (data.kind < 0 || KivrelSystem::IsHornetKind(data.kind)) return false;
    const GameObject* obj = data.objIdx >= 0 && data.objIdx < INSECT_LIST_MAX ? insectObjList[data.objIdx] : nullptr;
    const InsectObjCtrl* actor = obj && obj->activeSelf() ? obj->GetComponent<InsectObjCtrl>() : nullptr;
    return actor && actor->IsStateOrder() && IsEmptySideMasuNow(data.masuBase, data.size, data.dir);
}

bool HomeSceneCtrl::IsPushToPickupOk(int d) const {
    if (d < 0 || d >= INSECT_LIST_MAX) return false;
    const InsectData& data = insectDataList[d];
    if (data.kind < 0 || KivrelSystem::IsHornetKind(data.kind)) return false;
    const GameObject* obj = data.objIdx >= 0 && data.objIdx < INSECT_LIST_MAX ? insectObjList[data.objIdx] : nullptr;
    const InsectObjCtrl* actor = obj && obj->activeSelf() ? obj->GetComponent<InsectObjCtrl>() : nullptr;
    if (!actor || !actor->IsStateOrder()) return false;
    // The walk of a push: hop by hop while the way is free, stopping where it
    // can be pinched; a walk that runs into something ends in an escape.
    Masu base = data.masuBase;
    for (int hop = 0; hop < FLOOR_SIZE_MAX; ++hop) {
        base = GetAdvanceMasu(base, data.dir);
        if (!IsEmptyFloor4PutNow(d, base, data.size, data.dir)) return false;
        if (IsEmptySideMasuNow(base, data.size, data.dir)) return true;
    }
    return false;
}

int HomeSceneCtrl::FindHintInsect() const {
    for (int d = 0; d < INSECT_LIST_MAX; ++d)
        if (IsPickupOk(d)) return d;
    for (int d = 0; d < INSECT_LIST_MAX; ++d)
        if (IsPushToPickupOk(d)) return d;
    return -1;
}

void HomeSceneCtrl::HideHint() {
    if (hintDataIdx < 0) return;
    hintDataIdx = -1;
    if (GameObject* image = optionsUICtrl ? optionsUICtrl->HintImage : nullptr) image->SetActive(false);
}

void HomeSceneCtrl::HintUpdate() {
    // Never in the tutorial, which shows its own flashes.
    if (!saveData->isHint || saveData->tutorialState == 0) return;
    if (getInsCnt != hintLastGetInsCnt) {
        hintLastGetInsCnt = getInsCnt;
        hintIdleTimer = 0;
        HideHint();
    }
    if (hintDataIdx >= 0) {
        if (inputCtrl && inputCtrl->mIsInputDown()) {
            HideHint();
            hintIdleTimer = 0;
        } else if (!IsPickupOk(hintDataIdx) && !IsPushToPickupOk(hintDataIdx)) {
            HideHint();  // a board event moved things: a new mark is chosen next frame
        }
        return;
    }
    hintIdleTimer += Engine::Time::deltaTime();
    GameObject* image = optionsUICtrl ? optionsUICtrl->HintImage : nullptr;
    if (hintIdleTimer < HINT_IDLE_TIME || !image) return;
    const int d = FindHintInsect();
    if (d < 0) return;  // none to show yet: looked for again next frame
    const InsectData& data = insectDataList[d];
    const int panel = data.masuBase.x_idx * GetFloorSize() + data.masuBase.y_idx;
    GameObject* floor = panel >= 0 && panel < FLOOR_LIST_MAX ? floorObjList[panel] : nullptr;
    GameObject* insect = insectObjList[data.objIdx];
    hintDataIdx = d;
    image->SetActive(true);
    image->transform.localPosition = WorldToCanvasPoint(insect->transform.position());
    if (auto* flash = image->GetComponent<Hikari8Ctrl>())
        flash->InitFlush(HINT_FLASH_INTERVAL, 2 * (floor ? floor->transform.localScale.x : floorScale), false);
}

// ---- Relaxed mode ----

void HomeSceneCtrl::RelaxUpdate() {
    // The play timer never starts and stands full; the combo timer keeps its pace.
    isActiveGamePlayTimer = false;
    gamePlayTimer = saveData->playTimerMax;
    if (puzzleUICtrl) puzzleUICtrl->SetPlayTimerProgress(1);
    comboTimer = std::max(0.0f, comboTimer - Engine::Time::deltaTime());
}

void HomeSceneCtrl::ClickBtnRelaxFinish() {
    if (stateScene != 1100 || !isRelaxStage) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    audioCtrl->FadeBgm("BgmPuzzle" + std::to_string(bgmNo + 1), 0, RELAX_END_FADE_TIME);
    for (GameObject* obj : handObjList)
        if (auto* hand = obj ? obj->GetComponent<HandObjCtrl>() : nullptr) hand->orderChangeDeactive();
    HideHint();
    if (optionsUICtrl) optionsUICtrl->ShowFinishButton(false);
    isRelaxFinished = true;
    stateScene = 1200;
}

// ---- Record ----

void HomeSceneCtrl::RecordStage(bool cleared) {
    using Quorbel::SaveData;
    Quorbel::PlayerRecord& r = saveData->record;
    r.stagePlayed = SaveData::AddSaturating(r.stagePlayed, 1);
    if (cleared) r.stageCleared = SaveData::AddSaturating(r.stageCleared, 1);
    for (int i = 0; i < catchCountCnt && i < CATCH_COUNT_LIST_MAX; ++i) {
        const CatchCounts& row = catchCountList[i];
        if (KivrelSystem::IsRareKind(row.insKind)) r.catchRare = SaveData::AddSaturating(r.catchRare, row.addCnt);
        else if (row.insKind >= 0 && !KivrelSystem::IsHornetKind(row.insKind))
            r.catchNormal = SaveData::AddSaturating(r.catchNormal, row.addCnt);
    }
    r.comboBest = std::max(r.comboBest, comboChainMax);
    r.escapes = SaveData::AddSaturating(r.escapes, escInsCnt);
    r.playSeconds = SaveData::AddSaturating(r.playSeconds, static_cast<int>(stagePlayTime));
    // Relaxed stages stay out of the best scores, as out of the ranking.
    const int rank = saveData->treeRank;
    if (cleared && !isRelaxStage && rank >= 0 && rank < Quorbel::PlayerRecord::RANK_MAX)
        r.bestScore[rank] = std::max(r.bestScore[rank], scoreResult);
}
