#pragma once
#include <array>

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine
namespace Quorbel {
class SaveData;
}

// The home screen's interface: the coin counter, the overlay windows, the boy's
// talk balloon and the button positions the tutorial's hand points at. It holds
// no game rules; the home scene controller tells it what to show.
//
// Here: the coin counter with its count-up, the boy, the button positions, the
// open-window test and the rank-up result's close delay. Filling the windows
// (upgrade, rank-up, book, ranking, settings, timers) comes with those windows.
class HomeUICtrl : public Engine::Behaviour {
public:
    using GameObject = Engine::GameObject;
    using Vector3 = Engine::Vector3;

    static constexpr int COIN_COUNTER_MAX = 1000000;  // shown as "999999+" from here on

    void Bind(Engine::Binder& b) override;
    void Start() override;
    void Update() override;

    // True when none of the home windows and panels is open.
    bool IsCloseAllWindow() const;
    // The counter runs to `coin`, closing `ratio` of the gap per 20 ms step (1: at once).
    void SetCoinCounterCoin(int coin, float ratio);

    bool IsWaitCloseRankupResult() const { return ugRankupState == 20; }
    void CloseRankupResult();
    void CloseRankupNg();
    void ClosePuzzleRefresh();
    void CloseAddCoin();

    // Shows the boy with line `talk_idx` of the home lines; below 0 a random ordinary line.
    void ActivateKenBoy(int talk_idx);
    void DeactivateKenBoy();

    // Local positions of the buttons, where the tutorial's tapping hand is placed.
    Vector3 GetPositionButtonPuzzleStart() const;
    Vector3 GetPositionButtonUpgrade() const;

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

    // ---- Scene links ----
    Engine::Text* CoinCounterText = nullptr;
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

    // ---- Looked up under the boy ----
    Engine::Image* kenImage = nullptr;
    Engine::RectTransform* kenTalkBalloon = nullptr;
    Engine::Text* kenTalkText = nullptr;

    // ---- State ----
    // Made with the object, so the scene controller may call in before this
    // controller's first frame.
    Quorbel::UpdateCtrl updateCtrl{1};
    Quorbel::SaveData* saveData = nullptr;
    int nowCoinValue = 0;
    int toCoinValue = 0;
    float coinCountRatio = 1;
    int ugRankupState = 0;  // 0 idle, 10 result just opened, 11 waiting 0.5 s, 20 may be closed

private:
    std::array<GameObject*, 9> Windows() const;
    void UpdateCoinCounter();
    void WriteCoinCounter();
};
