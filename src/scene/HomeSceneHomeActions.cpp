// The home screen's buttons: the upgrade window and the rank-up, the windows of
// the score ranking, how to play and settings, the push switch, and the windows
// of the board refresh and the coin gift.
#include <string>

#include "actors/HandTapCtrl.h"
#include "audio/AudioCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/DateTime.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "ui/home/HomeUICtrl.h"
#include "ui/home/OptionsUICtrl.h"

namespace {

using Kivrel::KivrelSystem;

constexpr float VOL_SE_RANKUP = 0.7f;
constexpr int TUTORIAL_RANKUP = 100;
constexpr int TUTORIAL_DONE = 1000;
// Where the tutorial's hand sits relative to the rank-up button.
constexpr float HAND_RANKUP_DX = 250;
constexpr float HAND_RANKUP_DY = -80;

// The rank the tree is shown at: a rank the table does not hold (only a damaged
// save has one) counts as the top rank, which also refuses every rank-up.
int ShownTreeRank(int treeRank) {
    if (KivrelSystem::GetTreeRankMaster(treeRank).rank >= 0) return treeRank;
    return KivrelSystem::TreeRankMasterList[KivrelSystem::CountTreeRankMaster() - 1].rank;
}

}  // namespace

void HomeSceneCtrl::SetTreeSprite() {
    auto* tree = HomeTree ? HomeTree->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (tree) tree->SetSprite("Sprites/Home/Tree" + std::to_string(ShownTreeRank(saveData->treeRank)));
}

void HomeSceneCtrl::ClickBtnUpgrade() {
    const int tutorial = saveData->tutorialState;
    if (tutorial < TUTORIAL_RANKUP || !homeUICtrl) return;
    if (tutorial == TUTORIAL_RANKUP && ImageHandTap) {
        ImageHandTap->SetActive(true);
        if (handTapCtrl) handTapCtrl->InitHandTap(0, false);
        const Vector3 button = homeUICtrl->GetPositionButtonRankup();
        const float z = ImageHandTap->transform.localPosition.z;
        ImageHandTap->transform.localPosition = {button.x + HAND_RANKUP_DX, button.y + HAND_RANKUP_DY, z};
    }
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenUpgradeWindow();
    homeUICtrl->SetInfoUpgrade(ShownTreeRank(saveData->treeRank));
}

void HomeSceneCtrl::ClickBtnRankup() {
    const int oldRank = saveData->treeRank;
    // An unknown rank has no next row either, so it is refused like the top rank.
    if (!KivrelSystem::HasNextTreeRank(oldRank)) {
        audioCtrl->PlayOneShot("SeClickNg", Quorbel::AudioCtrl::VOL_SE_NG);
        return;
    }
    const int price = KivrelSystem::GetTreeRankMaster(oldRank).rankUpCoin;
    if (saveData->beetleCoin < price) {
        audioCtrl->PlayOneShot("SeClickNg", Quorbel::AudioCtrl::VOL_SE_NG);
        if (homeUICtrl) homeUICtrl->OpenRankupNg(true);
        stateAddCoin = 10;  // the gift can be taken from the shortfall panel
        return;
    }

    audioCtrl->PlayOneShot("SeRankup", VOL_SE_RANKUP);
    saveData->treeRank = oldRank + 1;
    AddBeetleCoin(-price);
    if (homeUICtrl) homeUICtrl->SetCoinCounterCoin(saveData->beetleCoin, COIN_COUNT_RATIO);
    const Kivrel::TreeRankMaster row = KivrelSystem::GetTreeRankMaster(saveData->treeRank);
    saveData->floorSizeMax = row.size;
    saveData->insectAppearSet = row.kindLv;
    saveData->rarePutMax = row.rareCnt;
    // The next board is built at the full size of the new rank, as soon as no
    // window is open.
    saveData->difficultyLevel = 3;
    saveData->updateTimeRefresh = Engine::DateTime::Now().ToString();
    if (saveData->tutorialState == TUTORIAL_RANKUP) {
        if (ImageHandTap) ImageHandTap->SetActive(false);
        saveData->tutorialState = TUTORIAL_DONE;
        if (homeUICtrl) homeUICtrl->ActivateKenBoy(-1);
    }
    SetTreeSprite();
    if (homeUICtrl) {
        homeUICtrl->OpenRankupResult(saveData->treeRank);
        homeUICtrl->SetInfoUpgrade(saveData->treeRank);
    }
    SaveTheData();
    SetHomeKenTalk();
}

void HomeSceneCtrl::ClickBtnCloseRankupNg() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) homeUICtrl->CloseRankupNg();
    stateAddCoin = 0;
}

void HomeSceneCtrl::ClickBtnOpenScore() {
    if (saveData->tutorialState < TUTORIAL_DONE || !homeUICtrl) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenScore();
}

void HomeSceneCtrl::ClickBtnCloseScore() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) homeUICtrl->CloseScore();
}

void HomeSceneCtrl::ClickBtnOpenHowToPlay() {
    if (saveData->tutorialState < TUTORIAL_DONE || !homeUICtrl) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenHowToPlay();
}

void HomeSceneCtrl::ClickBtnCloseHowToPlay() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) homeUICtrl->CloseHowToPlay();
}

void HomeSceneCtrl::ClickBtnOpenSettings() {
    if (saveData->tutorialState < TUTORIAL_DONE || !homeUICtrl) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenSettings();
    if (optionsUICtrl) optionsUICtrl->ShowSettings(*saveData);
}

void HomeSceneCtrl::ClickBtnCloseSettings() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) homeUICtrl->CloseSettings();
    SaveTheData();  // keeps the volumes and the push setting
}

void HomeSceneCtrl::pushToggleChanged() {
    if (!homeUICtrl) return;
    saveData->flgPush = homeUICtrl->SetDispPushToggle();
    SetSchedulePush();
}

void HomeSceneCtrl::ClickBtnOpenPuzzleRefresh() {
    if (saveData->tutorialState < TUTORIAL_DONE || !homeUICtrl) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenPuzzleRefresh();
    stateRefresh = 10;
}

void HomeSceneCtrl::ClickBtnRefreshReward() {
    if (stateRefresh != 10) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    stateRefresh = 14;
}

void HomeSceneCtrl::ClickBtnOpenAddCoin() {
    if (saveData->tutorialState < TUTORIAL_DONE || !homeUICtrl) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenAddCoin();
    stateAddCoin = 10;
}

void HomeSceneCtrl::ClickBtnAddCoin() {
    if (stateAddCoin != 10) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    stateAddCoin = 14;
}
