// The home screen's steps that the idle state runs and the reminders: book
// selection, the granted board refresh and coin gift, the boy's home line, and
// the local notifications of a new board period.
#include <array>
#include <cstdint>

#include "audio/AudioCtrl.h"
#include "core/InputCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/services/DateTime.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/ILocalNotification.h"
#include "shell/NotificationCtrl.h"
#include "text/LocalizeCtrl.h"
#include "ui/home/HomeUICtrl.h"

namespace {

bool IsNoticeShown(const Engine::GameObject* icon) {
    const Engine::GameObject* notice = icon ? icon->Find("ImageNotice") : nullptr;
    return notice && notice->activeSelf();
}

}  // namespace

void HomeSceneCtrl::SetSchedulePush() {
    Quorbel::ILocalNotification* push = notificationCtrl ? notificationCtrl->notification() : nullptr;
    if (!push) return;
    push->CancelAll();
    if (!saveData->flgPush) return;

    const std::string title(Quorbel::Tr("GameName", "ポプリノ"));
    // The first tells of the new insects; the others call the player back over
    // the following days.
    if (const auto refresh = Engine::DateTime::Parse(saveData->updateTimeRefresh))
        push->Schedule(title, std::string(Quorbel::Tr("PushRefresh", "にいちゃん むしが いれかわったよ！")), *refresh);
    struct DayReminder {
        int days;
        const char* key;
        const char* text;
    };
    static constexpr DayReminder DAYS[] = {
        {1, "PushDay1", "にいちゃん きょうも むしとりに いこうよ！"},
        {2, "PushDay2", "にいちゃん きょうこそは むしとりに いこうよ！"},
        {3, "PushDay3", "にいちゃん たいくつだよ！ むしとりに つれてってよ！"},
        {5, "PushDay5", "にいちゃん さいきん あそんでくれてないよ…"},
    };
    for (const DayReminder& r : DAYS)
        push->Schedule(title, std::string(Quorbel::Tr(r.key, r.text)), Engine::DateTime::Now().AddDays(r.days));
}

void HomeSceneCtrl::LibralyUpdate() {
    if (stateLibraly != 10 || !inputCtrl->mIsInputTap()) return;
    GameObject* pressed = inputCtrl->mObjDown;
    if (!pressed || pressed->name != "Book(Clone)" || !homeUICtrl) return;
    homeUICtrl->BookSelectOFF(selectLibObj);
    selectLibObj = pressed;
    homeUICtrl->BookSelectON(selectLibObj);
    homeUICtrl->ViewBookInfoFromObj(selectLibObj);
}

void HomeSceneCtrl::RefreshUpdate() {
    if (stateRefresh != 14) return;
    // Due now: the idle state replaces the board once no window is open.
    saveData->updateTimeRefresh = Engine::DateTime::Now().ToString();
    ClickBtnClosePuzzleRefresh();
}

void HomeSceneCtrl::ClickBtnClosePuzzleRefresh() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) homeUICtrl->ClosePuzzleRefresh();
    stateRefresh = 0;
}

void HomeSceneCtrl::AddCoinUpdate() {
    if (stateAddCoin != 14) return;
    saveData->addCoinTime =
        Engine::DateTime::Now().AddMinutes(static_cast<std::int64_t>(coinAddInterval)).ToString();
    AddBeetleCoin(COIN_GIFT);
    if (homeUICtrl) {
        homeUICtrl->SetCoinCounterCoin(saveData->beetleCoin, COIN_COUNT_RATIO);
        homeUICtrl->CloseRankupNg();
    }
    ClickBtnCloseAddCoin();
}

void HomeSceneCtrl::ClickBtnCloseAddCoin() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) homeUICtrl->CloseAddCoin();
    stateAddCoin = 0;
}

void HomeSceneCtrl::SetHomeKenTalk() {
    if (saveData->tutorialState < 1000 || !homeUICtrl) return;  // the tutorial shows its own lines
    std::array<int, 5> candidates{};
    int count = 0;
    candidates[count++] = -1;  // a random ordinary line
    if (isFirstDiscoveryInsect) candidates[count++] = 110;
    if (IsNoticeShown(IconUpgrade)) candidates[count++] = 111;
    if (IsNoticeShown(IconLibraly)) candidates[count++] = 112;
    if (saveData->difficultyLevel == 4) candidates[count++] = 113;
    homeUICtrl->ActivateKenBoy(candidates[Engine::Random::Range(0, count)]);
}
