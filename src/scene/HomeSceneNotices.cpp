/*
 * Keeps two notice marks on the home icons in step with the save: the upgrade mark follows each
 * coin change made here, the other shows while some entry of lib is flagged.
 */
#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"

namespace {
void ShowNotice(Engine::GameObject* icon, bool show) {
    if (!icon) return;
    if (Engine::GameObject* notice = icon->Find("ImageNotice")) notice->SetActive(show);
}
}  // namespace

void HomeSceneCtrl::AddBeetleCoin(int coin) {
    // Callers that also change treeRank do so first, since the mark is judged by the saved rank.
    saveData->beetleCoin = Quorbel::SaveData::AddSaturating(saveData->beetleCoin, coin);
    const int rank = saveData->treeRank;
    const bool affordable = Kivrel::KivrelSystem::HasNextTreeRank(rank) &&
                            saveData->beetleCoin >= Kivrel::KivrelSystem::GetTreeRankMaster(rank).rankUpCoin;
    ShowNotice(IconUpgrade, affordable);
}

void HomeSceneCtrl::ResetLibralyNotice() {
    bool unread = false;
    for (const auto& entry : saveData->lib) unread = unread || entry.isNotice;
    ShowNotice(IconLibraly, unread);
}
