#include "ui/home/HomeUICtrl.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "data/KivrelSystem.h"
#include "platform/engine/Binder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveDataCtrl.h"

namespace {
void Hide(Engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
}
}  // namespace

void HomeUICtrl::Bind(Engine::Binder& b) {
    b.Link("CoinCounterText", CoinCounterText);
    b.Link("SettingsWindow", SettingsWindow);
    b.Link("UpgradeWindow", UpgradeWindow);
    b.Link("LibralyWindow", LibralyWindow);
    b.Link("ScoreRankWindow", ScoreRankWindow);
    b.Link("HowtoWindow", HowtoWindow);
    b.Link("RefreshWindow", RefreshWindow);
    b.Link("AddCoinWindow", AddCoinWindow);
    b.Link("ugPanelRankup", ugPanelRankup);
    b.Link("ugPanelRankupNg", ugPanelRankupNg);
    b.Link("ObjKenBoy", ObjKenBoy);
    b.Link("ButtonPuzzleStart", ButtonPuzzleStart);
    b.Link("ButtonUpgrade", ButtonUpgrade);
    b.Handler("DeactivateKenBoy", [this] { DeactivateKenBoy(); });
}

void HomeUICtrl::Start() {
    saveData = &Quorbel::SaveDataCtrl::GetInstance().saveData;
    if (ObjKenBoy) {
        if (GameObject* o = ObjKenBoy->Find("ImageKenBoy")) kenImage = o->GetComponent<Engine::Image>();
        if (GameObject* o = ObjKenBoy->Find("PanelTalk")) kenTalkBalloon = o->GetComponent<Engine::RectTransform>();
        if (GameObject* o = ObjKenBoy->Find("PanelTalk/TextTalk")) kenTalkText = o->GetComponent<Engine::Text>();
    }
    nowCoinValue = 0;
    toCoinValue = 0;
    coinCountRatio = 1;
    ugRankupState = 0;
    BuildBook();
    ClearView();
    for (GameObject* w : Windows()) Hide(w);
    Hide(ObjKenBoy);
}

void HomeUICtrl::Update() {
    updateCtrl.PreUpdate();
    UpdateCoinCounter();
    if (ugRankupState == 10) {
        updateCtrl.mTimer[0] = 0.5f;
        ugRankupState = 11;
    } else if (ugRankupState == 11 && updateCtrl.mTimer[0] <= 0) {
        ugRankupState = 20;
    }
}

std::array<Engine::GameObject*, 9> HomeUICtrl::Windows() const {
    return {SettingsWindow, UpgradeWindow, LibralyWindow,  ScoreRankWindow, ugPanelRankup,
            ugPanelRankupNg, HowtoWindow,  RefreshWindow, AddCoinWindow};
}

bool HomeUICtrl::IsCloseAllWindow() const {
    for (const GameObject* w : Windows())
        if (w && w->activeSelf()) return false;
    return true;
}

void HomeUICtrl::SetCoinCounterCoin(int coin, float ratio) {
    toCoinValue = coin;
    coinCountRatio = ratio;
}

void HomeUICtrl::UpdateCoinCounter() {
    if (toCoinValue == nowCoinValue) return;
    // 64 bits: the gap between two 32-bit counts may not fit in 32.
    const std::int64_t d = std::int64_t{toCoinValue} - nowCoinValue;
    std::int64_t now = nowCoinValue;
    for (int i = 0; i < updateCtrl.mUpdateFlame; ++i) {
        auto step = static_cast<std::int64_t>(static_cast<float>(d) * coinCountRatio);
        if (step == 0) step = d > 0 ? 1 : -1;
        now += step;
        if ((d > 0 && now >= toCoinValue) || (d < 0 && now <= toCoinValue)) {
            now = toCoinValue;
            break;
        }
    }
    nowCoinValue = static_cast<int>(now);
    WriteCoinCounter();
}

void HomeUICtrl::WriteCoinCounter() {
    if (!CoinCounterText) return;
    // Short texts stay in the string's own buffer: no allocation per frame.
    if (nowCoinValue >= COIN_COUNTER_MAX) {
        CoinCounterText->text.assign("999999+");
        return;
    }
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, nowCoinValue);
    CoinCounterText->text.assign(buf, ec == std::errc() ? end : buf);
}

void HomeUICtrl::CloseRankupResult() {
    Hide(ugPanelRankup);
    ugRankupState = 0;
}

void HomeUICtrl::CloseRankupNg() { Hide(ugPanelRankupNg); }
void HomeUICtrl::ClosePuzzleRefresh() { Hide(RefreshWindow); }
void HomeUICtrl::CloseAddCoin() { Hide(AddCoinWindow); }

void HomeUICtrl::ActivateKenBoy(int talk_idx) {
    if (ObjKenBoy) ObjKenBoy->SetActive(true);
    const Kivrel::KenBoyTalk talk = Kivrel::KivrelSystem::ChooseTalk(
        Kivrel::KivrelSystem::KenBoyTalkList, talk_idx, [](int a, int b) { return Engine::Random::Range(a, b); });
    if (kenTalkBalloon) kenTalkBalloon->sizeDelta = {talk.width, talk.height};
    if (kenTalkText) kenTalkText->text = std::string(talk.text);
    if (kenImage)
        kenImage->SetSprite("Sprites/KenBoy/" + std::string(Kivrel::KivrelSystem::KenBoyFaceName(talk.imgType)));
}

void HomeUICtrl::DeactivateKenBoy() { Hide(ObjKenBoy); }

Engine::Vector3 HomeUICtrl::GetPositionButtonPuzzleStart() const {
    return ButtonPuzzleStart ? ButtonPuzzleStart->transform.localPosition : Vector3{};
}

Engine::Vector3 HomeUICtrl::GetPositionButtonUpgrade() const {
    return ButtonUpgrade ? ButtonUpgrade->transform.localPosition : Vector3{};
}

void HomeUICtrl::BookSelectON(GameObject* obj) {
    if (GameObject* frame = obj ? obj->Find("ImageSelect") : nullptr) frame->SetActive(true);
}

void HomeUICtrl::BookSelectOFF(GameObject* obj) {
    if (GameObject* frame = obj ? obj->Find("ImageSelect") : nullptr) frame->SetActive(false);
}
