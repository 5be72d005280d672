// The back key (Escape in the window): it closes the topmost window the way its
// own close control does, with the same sound and saves. Where no window is
// open, and on choices that cost something (the continue offer, the results),
// it does nothing: a stray key never ends a stage or leaves it unsaved.
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/ReviewRequestCtrl.h"
#include "ui/home/HomeUICtrl.h"

namespace {

// The close controls, below the Canvas, topmost first: a panel opened over
// another window comes before that window.
constexpr std::string_view CLOSE_CONTROLS[] = {
    "ObjHomeUI/RecordMask/PanelWindow/BtnClose",
    "ObjHomeUI/UpgradeMask/RankupNgMask/PanelBoard/BtnClose",
    "ObjHomeUI/UpgradeMask/PanelWindow/BtnClose",
    "ObjHomeUI/LibralyMask/PanelWindow/BtnClose",
    "ObjHomeUI/ScoreRankingMask/BtnClose",
    "ObjHomeUI/HowtoMask/PanelWindow/BtnClose",
    "ObjHomeUI/SettingsMask/PanelWindow/BtnClose",
    "ObjHomeUI/RefreshMask/PanelBoard/BtnClose",
    "ObjHomeUI/AddCoinMask/PanelBoard/BtnClose",
    "ObjGameUI/PanelMaskHowto/PanelWindow/BtnClose",
    "ObjGameUI/ScoreResult/BtnClose",
};

}  // namespace

void HomeSceneCtrl::CloseRankupResult() {
    homeUICtrl->CloseRankupResult();
    if ((saveData->treeRank == 5 || saveData->treeRank == 9) && reviewRequestCtrl)
        reviewRequestCtrl->PopReviewRequest();
}

bool HomeSceneCtrl::CloseTopmostWindow() {
    // The rank-up result lies over the upgrade window and closes as a tap does.
    if (ObjHomeUI && ObjHomeUI->activeSelf() && homeUICtrl && homeUICtrl->IsWaitCloseRankupResult()) {
        CloseRankupResult();
        return true;
    }
    if (!Canvas) return false;
    for (std::string_view path : CLOSE_CONTROLS) {
        GameObject* obj = Canvas->Find(path);
        if (!obj || !obj->activeInHierarchy()) continue;
        auto* button = obj->GetComponent<Engine::Button>();
        if (!button || !button->enabled || !button->IsInteractable()) continue;
        button->Click();
        return true;
    }
    return false;
}

void HomeSceneCtrl::BackKeyUpdate() {
    if (Engine::Input::GetBackKeyDown()) CloseTopmostWindow();
}
