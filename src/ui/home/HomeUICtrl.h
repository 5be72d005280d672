#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace Engine
namespace Quorbel {
class AudioCtrl;
class SaveData;
}  // namespace Quorbel
class ScoreRankCtrl;

// The home screen's interface: the coin counter, the overlay windows (upgrade,
// rank-up result and shortfall, book, score ranking, how to play, settings,
// board refresh, coin gift), the boy's talk balloon and the countdowns of the
// two home timers. It holds no game rules: it shows what the save data and the
// master tables say, and the home scene controller tells it what to open.
class HomeUICtrl : public Engine::Behaviour {
public:
    using GameObject = Engine::GameObject;
    using Vector3 = Engine::Vector3;

    static constexpr int COIN_COUNTER_MAX = 1000000;  // shown as "999999+" from here on
    static constexpr float RANKUP_CLOSE_DELAY = 0.5f;  // seconds before the result may be closed

    void Bind(Engine::Binder& b) override;
    void Start() override;
    void Update() override;

    // True when none of the home windows and panels is open.
    bool IsCloseAllWindow() const;
    // The counter runs to `coin`, closing `ratio` of the gap per 20 ms step (1: at once).
    void SetCoinCounterCoin(int coin, float ratio);

    void OpenUpgradeWindow();
    // Refused while the tutorial still teaches the rank-up (tutorialState 100 or below).
    void CloseUpgradeWindow();
    // Fills the upgrade window for tree rank `rank`; an unknown rank changes nothing.
    void SetInfoUpgrade(int rank);
    // Fills and shows the rank-up result; it may be closed after its delay.
    void OpenRankupResult(int rank);
    bool IsWaitCloseRankupResult() const { return ugRankupState == 20; }
    void CloseRankupResult();
    // The shortfall panel, with or without its coin-gift button.
    void OpenRankupNg(bool is_movie_btn);
    void CloseRankupNg();
    void OpenScore();
    void CloseScore();
    void OpenHowToPlay();  // scrolled to the top
    void CloseHowToPlay();
    void OpenSettings();   // the controls show the saved volumes and push setting
    void CloseSettings();
    // Writes "ON" or "OFF" beside the push toggle and returns its state.
    bool SetDispPushToggle();
    void OpenPuzzleRefresh();
    void ClosePuzzleRefresh();
    void OpenAddCoin();
    void CloseAddCoin();

    // Shows the boy with line `talk_idx` of the home lines; below 0 a random ordinary line.
    void ActivateKenBoy(int talk_idx);
    void DeactivateKenBoy();

    // Local positions of the buttons, where the tutorial's tapping hand is placed.
    Vector3 GetPositionButtonPuzzleStart() const;
    Vector3 GetPositionButtonUpgrade() const;
    Vector3 GetPositionButtonRankup() const;

    // The volume sliders of the settings window.
    void BgmSliderValueChanged();
    void SeSliderValueChanged();

    // Selection frame of a book entry (its "ImageSelect" child).
    void BookSelectON(GameObject* obj);
    void BookSelectOFF(GameObject* obj);

    // ---- Insect book (src/ui/home/HomeUICtrlBook.cpp) ----
    static constexpr int BOOK_OBJ_MAX = 50;      // entries made, one per save-data book entry
    static constexpr float BOOK_VIEW_CELL = 384;  // detail picture size per cell
    // Part of the first-frame step: the entries under the scroll content, one per
    // master kind, and a save-data entry for every kind that has none yet.
    void BuildBook();
    // Entry `data_idx` shows `kind`: white once caught, black before; its "new" badge.
    void ActivateBookObj(int data_idx, int kind);
    void OpenBookObj(int kind);    // caught for the first time: white, with its badge
    void DelBookNotice(int kind);  // the badge goes
    void ClearView();
    void ViewBookInfoFromObj(GameObject* obj);
    // The detail of a kind (a silhouette and "・・・" before its first catch); clears its notice.
    void ViewBookInfoFromKind(int ins_kind);
    void OpenLibraly();  // scrolled to the left end
    void CloseLibraly();
    // Entry index showing `kind`, -1 when none does.
    int FindBookObjIdx(int kind) const;

    std::array<GameObject*, BOOK_OBJ_MAX> bookObjList{};
    std::array<int, BOOK_OBJ_MAX> bookKindList{};
    Engine::Image* libImageView = nullptr;
    Engine::Text* libTextView = nullptr;
    GameObject* libScrollContent = nullptr;
    Engine::ScrollRect* libScrollRect = nullptr;  // the view around libScrollContent
    // "mm:ss" of a remaining time in whole seconds: the minutes within the hour
    // and the seconds, two digits each; "00:00" at 0 or less. `out` holds 6 chars.
    static std::string_view CountdownText(long long seconds, char (&out)[6]);
    // The status lines of a rank: "ランク 3\n<name>", "6 × 6 マス", kinds, rare chance.
    static std::string RankText(int rank);
    static std::string SizeText(int size);
    static std::string KindText(int kindLv);
    static std::string RareText(int rareCnt);

    // ---- Scene links ----
    Engine::Text* CoinCounterText = nullptr;
    GameObject* Canvas = nullptr;
    GameObject* SettingsWindow = nullptr;
    GameObject* UpgradeWindow = nullptr;
    GameObject* LibralyWindow = nullptr;
    GameObject* ScoreRankWindow = nullptr;
    GameObject* HowtoWindow = nullptr;
    GameObject* RefreshWindow = nullptr;
    GameObject* AddCoinWindow = nullptr;
    GameObject* ugPanelRankup = nullptr;    // rank-up result
    GameObject* ugPanelRankupNg = nullptr;  // rank-up shortfall
    GameObject* ObjKenBoy = nullptr;
    GameObject* ButtonPuzzleStart = nullptr;
    GameObject* ButtonUpgrade = nullptr;

    // ---- Looked up by path in the first frame ----
    Engine::Slider* stBgmSlider = nullptr;
    Engine::Slider* stSeSlider = nullptr;
    Engine::Toggle* stPushToggle = nullptr;
    Engine::Text* ugTreeStatusRank = nullptr;
    Engine::Text* ugTreeStatusSize = nullptr;
    Engine::Text* ugTreeStatusKind = nullptr;
    Engine::Text* ugTreeStatusRare = nullptr;
    Engine::Text* ugTreeNextRank = nullptr;
    Engine::Text* ugTreeNextInfo = nullptr;
    GameObject* ugUpgradeBtn = nullptr;
    Engine::Text* ugUpgradeBtnCoin = nullptr;
    Engine::Text* ugRankupRank = nullptr;
    Engine::Text* ugRankupSize = nullptr;
    Engine::Text* ugRankupKind = nullptr;
    Engine::Text* ugRankupRare = nullptr;
    Engine::Button* ugBtnReward = nullptr;
    Engine::Image* ugBtnRewardImg = nullptr;
    Engine::Text* ugTextTimer = nullptr;
    ScoreRankCtrl* srScoreRanking = nullptr;
    Engine::Text* btnRefreshTextTime = nullptr;
    Engine::Text* rfTextRefreshTime = nullptr;
    Engine::Button* acBtnReward = nullptr;
    Engine::Image* acBtnRewardImg = nullptr;
    Engine::Text* acTextTimer = nullptr;
    Engine::Image* kenImage = nullptr;
    Engine::RectTransform* kenTalkBalloon = nullptr;
    Engine::Text* kenTalkText = nullptr;

    // ---- State ----
    // Made with the object, so the scene controller may call in before this
    // controller's first frame.
    Quorbel::UpdateCtrl updateCtrl{1};
    Quorbel::AudioCtrl* audioCtrl = nullptr;
    Quorbel::SaveData* saveData = nullptr;
    int nowCoinValue = 0;
    int toCoinValue = 0;
    float coinCountRatio = 1;
    int ugRankupState = 0;  // 0 idle, 10 result just opened, 11 waiting 0.5 s, 20 may be closed

private:
    // The windows and panels of the first-frame step, in its order.
    std::array<GameObject*, 9> Windows() const;
    void SizeWindows();
    void LookUpElements();
    void UpdateRefreshCountdown();
    // A gift button with its icon and countdown, from the gift time.
    void UpdateGiftButton(Engine::Button* button, Engine::Image* icon, Engine::Text* timer, long long remaining);
    void UpdateCoinCounter();
    void WriteCoinCounter();
    void UpdateRankupDelay();
    // Seconds from now until a stored date-time; 0 for a text that does not parse.
    static long long SecondsUntil(const std::string& dateTime);
};
