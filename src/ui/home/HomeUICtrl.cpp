/*
 * Drives the home screen's windows, coin counter, countdowns and talking boy. Bind links the scene
 * objects; Start switches them on, caches the elements inside them and hides them again. After
 * that the open and close methods switch objects and fill in their texts, while Update advances
 * whatever changes with time. Settings and due times come from the shared save record, which Start
 * fetches, so Start has to run before Update. An element that was not found stays null, and the
 * code that uses it skips it.
 */
#include "ui/home/HomeUICtrl.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "audio/AudioCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Binder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/services/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "save/SaveDataCtrl.h"
#include "text/GameTexts.h"
#include "text/LocalizeCtrl.h"
#include "ui/CanvasLog.h"
#include "ui/puzzle/ScoreRankCtrl.h"

namespace {

using Kivrel::KivrelSystem;
using Kivrel::TreeRankMaster;

const Engine::Color GIFT_READY{1, 1, 1, 1};
const Engine::Color GIFT_WAITING{0.5f, 0.5f, 0.5f, 0.5f};

void Show(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The first active object at a slash path whose head may sit anywhere in the
// scene ("ObjKenBoy/PanelTalk" finds the boy wherever the layout puts him).
Engine::GameObject* FindActive(const Engine::Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    // For "ObjKenBoy/PanelTalk" the head is "ObjKenBoy" and the rest "PanelTalk". Without a slash
    // the whole path is the head, and the object of that name is itself the result.
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Engine::GameObject* found = nullptr;
    scene.ForEach([&](Engine::GameObject& obj) {
        // The visit goes on after a hit, so `found` makes the remaining calls return at once. An
        // object with the right name but no active object at the rest of the path is passed over,
        // and a later one may still match.
        if (found || obj.name != head || !obj.activeInHierarchy()) return;
        Engine::GameObject* hit = rest.empty() ? &obj : obj.Find(rest);
        if (hit && hit->activeInHierarchy()) found = hit;
    });
    if (!found) Engine::Log::Error("HomeUI: \"" + std::string(path) + "\" not found");
    return found;
}

template <class T>
T* FindActiveComponent(const Engine::Scene& scene, std::string_view path) {
    Engine::GameObject* obj = FindActive(scene, path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

void SetText(Engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

// The row of the rank, or nullptr for a rank the table does not hold; `next`
// then is the row after it (possibly the end row).
const TreeRankMaster* RankRow(int rank, const TreeRankMaster** next = nullptr,
                              const TreeRankMaster** afterNext = nullptr) {
    // An unknown rank lands on a row with a negative rank; null is returned then and the out
    // pointers are left untouched. For the last real row both `next` and `afterNext` point to the
    // end row; for the row before it, `next` is the last real row and `afterNext` the end row.
    const int i = KivrelSystem::FindTreeRankMasterIdx(rank);
    const TreeRankMaster* list = KivrelSystem::TreeRankMasterList;
    if (list[i].rank < 0) return nullptr;
    if (next) *next = &list[i + 1];
    // The row after the end row is never read.
    if (afterNext) *afterNext = list[i + 1].rank < 0 ? &list[i + 1] : &list[i + 2];
    return &list[i];
}

}  // namespace

void HomeUICtrl::Bind(Engine::Binder& b) {
    b.Link("Canvas", Canvas);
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
    b.Handler("CloseUpgradeWindow", [this] { CloseUpgradeWindow(); });
    b.Handler("BgmSliderValueChanged", [this] { BgmSliderValueChanged(); });
    b.Handler("SeSliderValueChanged", [this] { SeSliderValueChanged(); });
}

void HomeUICtrl::Start() {
    // 1. Everything is switched on, since the path lookups find active objects only.
    for (GameObject* w : Windows()) Show(w, true);
    // The boy is not part of Windows(), so he is switched on and off separately.
    Show(ObjKenBoy, true);
    // 2. The dimming backgrounds cover any screen.
    SizeWindows();
    // 3.
    updateCtrl = Quorbel::UpdateCtrl(1);
    audioCtrl = &Quorbel::AudioCtrl::GetInstance();
    saveData = &Quorbel::SaveDataCtrl::GetInstance().saveData;
    // 4, 5.
    LookUpElements();
    if (srScoreRanking) srScoreRanking->Initialize();
    // 6.
    nowCoinValue = 0;
    // Equal to nowCoinValue, which keeps UpdateCoinCounter idle until SetCoinCounterCoin gives a
    // new target.
    toCoinValue = 0;
    coinCountRatio = 1;
    ugRankupState = 0;
    // 7. The insect book (HomeUICtrlBook.cpp).
    BuildBook();
    // 8. The book's detail view cleared, then everything hidden again.
    ClearView();
    for (GameObject* w : Windows()) Show(w, false);
    Show(ObjKenBoy, false);
}

// The list behind switching everything on and off in Start and behind IsCloseAllWindow.
// SizeWindows has its own list of the same nine objects, so a new window belongs in both. Entries
// may be null, and the users of the list check for that.
std::array<Engine::GameObject*, 9> HomeUICtrl::Windows() const {
    return {SettingsWindow, UpgradeWindow, LibralyWindow,  ScoreRankWindow, ugPanelRankup,
            ugPanelRankupNg, HowtoWindow,  RefreshWindow, AddCoinWindow};
}

void HomeUICtrl::SizeWindows() {
    Quorbel::LogCanvasAndScreen(Canvas);
    // The masks stretch over the whole canvas, whatever the screen's shape and
    // also after the window is resized, so nothing beside them stays undimmed.
    for (GameObject* w : {UpgradeWindow, ugPanelRankup, ugPanelRankupNg, LibralyWindow, ScoreRankWindow,
                          HowtoWindow, SettingsWindow, RefreshWindow, AddCoinWindow}) {
        auto* rt = w ? w->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rt) continue;
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
        // size, so zero means exactly as large as the parent.
        rt->sizeDelta = {0, 0};
        rt->SetAnchoredPosition({0, 0});
    }
}

// Has to run while Start has everything switched on, because FindActive passes over inactive
// objects. A path that is not found is logged and leaves its pointer null; an object without the
// wanted component gives null without a log entry.
void HomeUICtrl::LookUpElements() {
    const Engine::Scene& s = *gameObject()->scene();
    stBgmSlider = FindActiveComponent<Engine::Slider>(s, "SettingsMask/PanelWindow/BgmSetting/Slider");
    stSeSlider = FindActiveComponent<Engine::Slider>(s, "SettingsMask/PanelWindow/SeSetting/Slider");
    stPushToggle = FindActiveComponent<Engine::Toggle>(s, "SettingsMask/PanelWindow/PushSetting/Toggle");
    ugTreeStatusRank = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/PanelTreeStatus/TextRank");
    ugTreeStatusSize = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/PanelTreeStatus/TextSize");
    ugTreeStatusKind = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/PanelTreeStatus/TextKind");
    ugTreeStatusRare = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/PanelTreeStatus/TextRare");
    ugTreeNextRank = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/PanelTreeNextInfo/TextNextRank");
    ugTreeNextInfo = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/PanelTreeNextInfo/TextNextInfo");
    ugUpgradeBtn = FindActive(s, "UpgradeMask/PanelWindow/ButtonUpgrade");
    ugUpgradeBtnCoin = FindActiveComponent<Engine::Text>(s, "UpgradeMask/PanelWindow/ButtonUpgrade/TextCoin");
    ugRankupRank = FindActiveComponent<Engine::Text>(s, "UpgradeMask/RankupMask/PanelRankup/TextRank");
    ugRankupSize = FindActiveComponent<Engine::Text>(s, "UpgradeMask/RankupMask/PanelRankup/TextSize");
    ugRankupKind = FindActiveComponent<Engine::Text>(s, "UpgradeMask/RankupMask/PanelRankup/TextKind");
    ugRankupRare = FindActiveComponent<Engine::Text>(s, "UpgradeMask/RankupMask/PanelRankup/TextRare");
    ugBtnReward = FindActiveComponent<Engine::Button>(s, "UpgradeMask/RankupNgMask/PanelBoard/ButtonAddCoinReward");
    ugBtnRewardImg =
        FindActiveComponent<Engine::Image>(s, "UpgradeMask/RankupNgMask/PanelBoard/ButtonAddCoinReward/Image");
    ugTextTimer =
        FindActiveComponent<Engine::Text>(s, "UpgradeMask/RankupNgMask/PanelBoard/ButtonAddCoinReward/TextTimer");
    srScoreRanking = FindActiveComponent<ScoreRankCtrl>(s, "ScoreRankingMask/ScoreRanking");
    // By their paths, btnRefreshTextTime is the time inside the refresh window and
    // rfTextRefreshTime the one on the refresh button outside it.
    btnRefreshTextTime = FindActiveComponent<Engine::Text>(s, "RefreshMask/PanelBoard/TextRefreshTime");
    rfTextRefreshTime = FindActiveComponent<Engine::Text>(s, "ButtonPuzzleRefresh/TextTime");
    acBtnReward = FindActiveComponent<Engine::Button>(s, "AddCoinMask/PanelBoard/ButtonAddCoinReward");
    acBtnRewardImg = FindActiveComponent<Engine::Image>(s, "AddCoinMask/PanelBoard/ButtonAddCoinReward/Image");
    acTextTimer = FindActiveComponent<Engine::Text>(s, "AddCoinMask/PanelBoard/ButtonAddCoinReward/TextTimer");
    kenImage = FindActiveComponent<Engine::Image>(s, "ObjKenBoy/ImageKenBoy");
    kenTalkBalloon = FindActiveComponent<Engine::RectTransform>(s, "ObjKenBoy/PanelTalk");
    kenTalkText = FindActiveComponent<Engine::Text>(s, "ObjKenBoy/PanelTalk/TextTalk");
}

// ---------------------------------------------------------------- per frame

void HomeUICtrl::Update() {
    // Comes before the steps below that read mUpdateFlame and mTimer from updateCtrl.
    updateCtrl.PreUpdate();
    UpdateRefreshCountdown();
    if (AddCoinWindow && AddCoinWindow->activeSelf())
        UpdateGiftButton(acBtnReward, acBtnRewardImg, acTextTimer, SecondsUntil(saveData->addCoinTime));
    if (ugPanelRankupNg && ugPanelRankupNg->activeSelf())
        UpdateGiftButton(ugBtnReward, ugBtnRewardImg, ugTextTimer, SecondsUntil(saveData->addCoinTime));
    UpdateCoinCounter();
    UpdateRankupDelay();
}

long long HomeUICtrl::SecondsUntil(const std::string& dateTime) {
    // A damaged time counts as passed: the next new period or gift writes a valid one.
    const auto due = Engine::DateTime::Parse(dateTime);
    // Positive while the time still lies ahead, zero or negative once it has passed;
    // UpdateGiftButton and CountdownText rely on this sign.
    return due ? due->SecondsSince(Engine::DateTime::Now()) : 0;
}

// Writes "mm:ss" into the caller's buffer and returns a view of its five characters, so the buffer
// must outlive the view. 125 seconds give "02:05", and so do 3725, since the full hour drops out.
// Zero and negative values give "00:00". Both parts stay within 0 to 59, so two digits are enough
// for each.
std::string_view HomeUICtrl::CountdownText(long long seconds, char (&out)[6]) {
    if (seconds <= 0) seconds = 0;
    // Hours are not shown: a time set back by the clock shows its minutes only.
    const int m = static_cast<int>((seconds / 60) % 60);
    const int s = static_cast<int>(seconds % 60);
    out[0] = static_cast<char>('0' + m / 10);
    out[1] = static_cast<char>('0' + m % 10);
    out[2] = ':';
    out[3] = static_cast<char>('0' + s / 10);
    out[4] = static_cast<char>('0' + s % 10);
    out[5] = '\0';
    return {out, 5};
}

void HomeUICtrl::UpdateRefreshCountdown() {
    char buf[6];
    const std::string_view text = CountdownText(SecondsUntil(saveData->updateTimeRefresh), buf);
    // Five characters stay in the string's own buffer: nothing is allocated per frame.
    if (btnRefreshTextTime) btnRefreshTextTime->text.assign(text);
    // The text on the button is written only while it can be seen; the one in the window is kept
    // current even while hidden, so it is right as soon as the window opens.
    if (rfTextRefreshTime && rfTextRefreshTime->gameObject()->activeInHierarchy())
        rfTextRefreshTime->text.assign(text);
}

void HomeUICtrl::UpdateGiftButton(Engine::Button* button, Engine::Image* icon, Engine::Text* timer,
                                  long long remaining) {
    // With 90 seconds left the button is locked, button and icon turn half-transparent grey and
    // the timer shows "01:30". At zero or below the button can be pressed, the colours are
    // restored and the timer is emptied.
    const bool ready = remaining <= 0;
    const Engine::Color colour = ready ? GIFT_READY : GIFT_WAITING;
    if (button) {
        button->interactable = ready;
        if (auto* img = button->gameObject()->GetComponent<Engine::Image>()) img->color = colour;
    }
    if (icon) icon->color = colour;
    if (!timer) return;
    if (ready) {
        timer->text.clear();
    } else {
        char buf[6];
        timer->text.assign(CountdownText(remaining, buf));
    }
}

void HomeUICtrl::UpdateCoinCounter() {
    if (toCoinValue == nowCoinValue) return;
    // 64 bits: the gap between two 32-bit counts may not fit in 32.
    const std::int64_t d = std::int64_t{toCoinValue} - nowCoinValue;
    std::int64_t now = nowCoinValue;
    // Runs mUpdateFlame steps in this frame, all sized by the gap at its start, so the counter
    // slows down as it nears the target. From 0 to 100 with ratio 0.25 and two steps per frame it
    // shows 50 (2 × 25) and then 74 (2 × 12, cut from 12.5).
    for (int i = 0; i < updateCtrl.mUpdateFlame; ++i) {
        auto step = static_cast<std::int64_t>(static_cast<float>(d) * coinCountRatio);
        // A gap of 3 with ratio 0.25 gives 0.75, which is cut to 0. Moving by at least one coin
        // makes sure the target is reached.
        if (step == 0) step = d > 0 ? 1 : -1;
        now += step;
        // Tested by direction, so a step that would pass the target stops exactly on it, whether
        // the count rises or falls.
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
    // Enough for every 32-bit number, which takes at most 11 characters with its sign.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, nowCoinValue);
    CoinCounterText->text.assign(buf, ec == std::errc() ? end : buf);
}

void HomeUICtrl::UpdateRankupDelay() {
    // OpenRankupResult sets state 10. The timer is armed here, state 11 waits for it to run out
    // from the next frame on, and 20 marks the delay as over. Nothing here moves on from 20;
    // CloseRankupResult sets the state back to 0.
    if (ugRankupState == 10) {
        updateCtrl.mTimer[0] = RANKUP_CLOSE_DELAY;
        ugRankupState = 11;
    } else if (ugRankupState == 11 && updateCtrl.mTimer[0] <= 0) {
        ugRankupState = 20;
    }
}

// ---------------------------------------------------------------- windows

bool HomeUICtrl::IsCloseAllWindow() const {
    // Asks for each object's own switch, not whether it can be seen. The rank-up panels lie inside
    // the upgrade window, so one left switched on still counts as open after that window is
    // hidden. The boy does not count as a window.
    for (const GameObject* w : Windows())
        if (w && w->activeSelf()) return false;
    return true;
}

// The ratio is the share of the remaining gap covered by one step. Below 1 only the target is set
// here, and UpdateCoinCounter moves the shown figure towards it over the next frames.
void HomeUICtrl::SetCoinCounterCoin(int coin, float ratio) {
    toCoinValue = coin;
    coinCountRatio = ratio;
    // A whole step is shown at once, so the counter never shows the old figure
    // in the frame the home screen comes up.
    if (ratio >= 1) {
        nowCoinValue = coin;
        WriteCoinCounter();
    }
}

void HomeUICtrl::OpenUpgradeWindow() { Show(UpgradeWindow, true); }

void HomeUICtrl::CloseUpgradeWindow() {
    // During the tutorial's rank-up lesson the window stays until the rank-up is made.
    if (!saveData || saveData->tutorialState <= 100) return;
    // Reached only when the window really closes, so a refused close makes no sound.
    if (audioCtrl) audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    Show(UpgradeWindow, false);
}

// Ranks count from 0 but are shown from 1: rank 2 appears as 3, with the tree's name on the second
// line. The last real row shows MAX instead of a number, and an unknown rank gives an empty text.
std::string HomeUICtrl::RankText(int rank) {
    const TreeRankMaster* next = nullptr;
    const TreeRankMaster* row = RankRow(rank, &next);
    if (!row) return {};
    if (next->rank < 0) return Quorbel::TrFormat("UpRankMax", {Quorbel::GameTexts::TreeName(*row)}, "ランク MAX\n{0}");
    return Quorbel::TrFormat("UpRank", {std::to_string(rank + 1), Quorbel::GameTexts::TreeName(*row)}, "ランク {0}\n{1}");
}

std::string HomeUICtrl::SizeText(int size) {
    // One argument fills both marks, so size 5 reads "5 × 5 マス" with the fallback pattern.
    return Quorbel::TrFormat("UpSize", {std::to_string(size)}, "{0} × {0} マス");
}

std::string HomeUICtrl::KindText(int kindLv) {
    // The player sees one number, so ordinary and rare kinds of this level are added together.
    const int kinds = KivrelSystem::CountOrdinaryKinds(kindLv) + KivrelSystem::CountRareKinds(kindLv);
    return Quorbel::TrFormat("UpKind", {std::to_string(kinds)}, "{0} しゅるい");
}

// Only the levels 0 to 3 have a wording; any other value gives an empty text.
std::string HomeUICtrl::RareText(int rareCnt) {
    switch (rareCnt) {
        case 0: return std::string(Quorbel::Tr("UpRare0", "でない"));
        case 1: return std::string(Quorbel::Tr("UpRare1", "でにくい"));
        case 2: return std::string(Quorbel::Tr("UpRare2", "ふつう"));
        case 3: return std::string(Quorbel::Tr("UpRare3", "でやすい"));
        default: return {};
    }
}

// Fills the upgrade window for the current rank and the one after it. If the last rank is 4, rank
// 2 announces the next one as number 4 (rank + 2, as shown numbers start at 1), rank 3 announces
// it as MAX, and rank 4 shows the top-rank text, no information and "-----" as price. The price is
// taken from the current row, the information from the next. An unknown rank leaves the old texts
// in place.
void HomeUICtrl::SetInfoUpgrade(int rank) {
    const TreeRankMaster* next = nullptr;
    const TreeRankMaster* afterNext = nullptr;
    const TreeRankMaster* row = RankRow(rank, &next, &afterNext);
    if (!row) return;
    const bool top = next->rank < 0;
    SetText(ugTreeStatusRank, RankText(rank));
    SetText(ugTreeStatusSize, SizeText(row->size));
    SetText(ugTreeStatusKind, KindText(row->kindLv));
    SetText(ugTreeStatusRare, RareText(row->rareCnt));
    if (top)
        SetText(ugTreeNextRank, std::string(Quorbel::Tr("UpTopRank", "さいだいランクです")));
    else if (afterNext->rank < 0)
        SetText(ugTreeNextRank, Quorbel::TrFormat("UpRankMax", {Quorbel::GameTexts::TreeName(*next)}, "ランク MAX\n{0}"));
    else
        SetText(ugTreeNextRank, Quorbel::TrFormat("UpRank", {std::to_string(rank + 2), Quorbel::GameTexts::TreeName(*next)},
                                                  "ランク {0}\n{1}"));
    SetText(ugTreeNextInfo, top ? std::string() : std::string(Quorbel::GameTexts::TreeUpInfo(*next)));
    SetText(ugUpgradeBtnCoin, top ? std::string("-----")
                                  : Quorbel::TrFormat("UpPrice", {std::to_string(row->rankUpCoin)}, "{0}コイン"));
}

void HomeUICtrl::OpenRankupResult(int rank) {
    Show(ugPanelRankup, true);
    // For an unknown rank the panel still opens and the delay still starts, but the texts stay as
    // they were.
    if (const TreeRankMaster* row = RankRow(rank)) {
        SetText(ugRankupRank, RankText(rank));
        SetText(ugRankupSize, SizeText(row->size));
        SetText(ugRankupKind, KindText(row->kindLv));
        SetText(ugRankupRare, RareText(row->rareCnt));
    }
    // Starts the delay that UpdateRankupDelay carries on in the following frames.
    ugRankupState = 10;
}

void HomeUICtrl::CloseRankupResult() {
    Show(ugPanelRankup, false);
    ugRankupState = 0;
}

void HomeUICtrl::OpenRankupNg(bool is_movie_btn) {
    Show(ugPanelRankupNg, true);
    // Only the reward button depends on the flag; the panel itself opens either way. While the
    // panel is open, Update keeps the button's countdown going.
    if (ugBtnReward) Show(ugBtnReward->gameObject(), is_movie_btn);
}

void HomeUICtrl::CloseRankupNg() { Show(ugPanelRankupNg, false); }

void HomeUICtrl::OpenScore() {
    Show(ScoreRankWindow, true);
    if (srScoreRanking) {
        srScoreRanking->SetScore();
        srScoreRanking->StopFocus();
    }
}

void HomeUICtrl::CloseScore() { Show(ScoreRankWindow, false); }

void HomeUICtrl::OpenHowToPlay() {
    Show(HowtoWindow, true);
    if (auto* scroll = HowtoWindow ? HowtoWindow->GetComponentInChildren<Engine::ScrollRect>() : nullptr) {
        // Movement left over from the last visit is stopped first, as it could carry the list away
        // from the position set next, where 1 is the top.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void HomeUICtrl::CloseHowToPlay() { Show(HowtoWindow, false); }

void HomeUICtrl::OpenSettings() {
    Show(SettingsWindow, true);
    // Shown without notifying: opening the window changes no setting.
    if (stBgmSlider) stBgmSlider->SetValueWithoutNotify(saveData->bgmMasterVol);
    if (stSeSlider) stSeSlider->SetValueWithoutNotify(saveData->seMasterVol);
    if (stPushToggle) stPushToggle->SetIsOnWithoutNotify(saveData->flgPush);
    // The toggle was set silently, so its ON/OFF label has to be brought in line here.
    SetDispPushToggle();
}

void HomeUICtrl::CloseSettings() { Show(SettingsWindow, false); }

// Writes the toggle's state on its label and returns it; the save record is not changed here.
// Without a toggle the saved setting is returned, or false when there is no record. The label is
// looked for under the toggle's second child, and a toggle with fewer children keeps its look.
bool HomeUICtrl::SetDispPushToggle() {
    if (!stPushToggle) return saveData && saveData->flgPush;
    const bool on = stPushToggle->isOn();
    const auto& children = stPushToggle->transform().children();
    if (children.size() > 1)
        if (auto* label = children[1]->gameObject()->GetComponentInChildren<Engine::Text>(true))
            label->text = on ? "ON" : "OFF";
    return on;
}

void HomeUICtrl::OpenPuzzleRefresh() { Show(RefreshWindow, true); }
void HomeUICtrl::ClosePuzzleRefresh() { Show(RefreshWindow, false); }
void HomeUICtrl::OpenAddCoin() { Show(AddCoinWindow, true); }
void HomeUICtrl::CloseAddCoin() { Show(AddCoinWindow, false); }

void HomeUICtrl::BgmSliderValueChanged() {
    if (!stBgmSlider || !saveData) return;
    // The value goes into the shared record in memory and is applied to the music at once, so it
    // can be heard while the slider moves. The save file is not written here.
    saveData->bgmMasterVol = stBgmSlider->value();
    if (audioCtrl) audioCtrl->SetBgmMasterVolume(saveData->bgmMasterVol);
}

void HomeUICtrl::SeSliderValueChanged() {
    if (!stSeSlider || !saveData) return;
    saveData->seMasterVol = stSeSlider->value();
    if (audioCtrl) audioCtrl->SetSeMasterVolume(saveData->seMasterVol);
}

// ---------------------------------------------------------------- the boy

void HomeUICtrl::ActivateKenBoy(int talk_idx) {
    Show(ObjKenBoy, true);
    // ChooseTalk gets the random source passed in. The chosen row decides balloon size, text and
    // face together, so all three match.
    const Kivrel::KenBoyTalk talk = KivrelSystem::ChooseTalk(KivrelSystem::KenBoyTalkList, talk_idx,
                                                             [](int a, int b) { return Engine::Random::Range(a, b); });
    if (kenTalkBalloon) kenTalkBalloon->sizeDelta = {talk.width, talk.height};
    // The list has to be the one the row was chosen from, since it decides the key; this list
    // gives keys starting with "KenHome".
    if (kenTalkText) kenTalkText->text = std::string(Quorbel::GameTexts::Talk(KivrelSystem::KenBoyTalkList, talk));
    if (kenImage) kenImage->SetSprite("Sprites/KenBoy/" + std::string(KivrelSystem::KenBoyFaceName(talk.imgType)));
}

void HomeUICtrl::DeactivateKenBoy() { Show(ObjKenBoy, false); }

Engine::Vector3 HomeUICtrl::GetPositionButtonPuzzleStart() const {
    // Relative to the button's parent, not to the screen; a button that was not linked gives the
    // zero vector.
    return ButtonPuzzleStart ? ButtonPuzzleStart->transform.localPosition : Vector3{};
}

Engine::Vector3 HomeUICtrl::GetPositionButtonUpgrade() const {
    return ButtonUpgrade ? ButtonUpgrade->transform.localPosition : Vector3{};
}

Engine::Vector3 HomeUICtrl::GetPositionButtonRankup() const {
    // Unlike the two buttons above, this one is found by LookUpElements, so the position is
    // available only after Start.
    return ugUpgradeBtn ? ugUpgradeBtn->transform.localPosition : Vector3{};
}

// ---------------------------------------------------------------- book entries

void HomeUICtrl::BookSelectON(GameObject* obj) {
    // A missing entry, or one without an "ImageSelect" child, is passed over.
    if (GameObject* frame = obj ? obj->Find("ImageSelect") : nullptr) frame->SetActive(true);
}

void HomeUICtrl::BookSelectOFF(GameObject* obj) {
    if (GameObject* frame = obj ? obj->Find("ImageSelect") : nullptr) frame->SetActive(false);
}
