#pragma once
#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine
namespace Kivrel {
struct KenBoyTalk;
}
namespace Quorbel {
class AudioCtrl;
}
class ScoreRankCtrl;

// The interface layer of a stage: count-down, header, play-timer bar and clock
// icon, the insect timer circle with its bomb, the cage counts, the continue
// offer, the score counter and ranking, the result panels with the coin
// count-up and reward button, the tutorial hints, the boy's comment and the
// how-to-play window. It decides nothing: the scene controller calls its
// operations, and it runs only the small animations of these elements.
class PuzzleUICtrl : public Engine::Behaviour {
public:
    using GameObject = Engine::GameObject;
    using Vector3 = Engine::Vector3;

    static constexpr float PLAY_TIMER_ALERT = 0.15f;  // progress at or below which the clock alerts
    static constexpr float SCORE_TICK_TIME = 0.1f;    // seconds between counting ticks
    static constexpr float SCORE_SLIDE_Y = 570;       // where the score block slides up to
    static constexpr float RANKING_SLIDE_X = 1500;    // where the ranking block slides in from

    void Bind(Engine::Binder& b) override;
    void Start() override;
    void Update() override;

    // ---- Count-down ----
    void SetCountDown(int count);
    void ClearCountDown(int count);
    void DeactivateUI();

    // ---- Play timer ----
    void SetPlayTimerProgress(float progress);
    void orferAlertPlayTimerIcon();
    void orderIdlePlayTimerIcon();
    void orderBurstPlayTimerIcon();
    bool IsEndBurstPlayTimer() const { return statePlayTimerIcon == 0; }

    // ---- Insect timer ----
    void ActivateInsectTimer(Vector3 pos, float scale);
    void SetInsectTimerPos(Vector3 pos);
    void SetInsectTimerProgress(float progress);
    void BreakInsectTimer();
    bool IsEndInsectTimer() const;
    void DeactivateInsectTimer();

    // ---- Cage panel ----
    void ActivateCageInfo(Vector3 cage_pos);
    void DeactivateCageInfo();
    void SetCageGetCount(int count);
    void SetCageComboCount(int count, int max_count);

    // ---- Header ----
    void SetHeaderInfo(int rank, int stage_cnt);

    // ---- Continue offer when the play time is up ----
    void OpenConfirmRewardOverPlayTimer();
    void CloseConfirmRewardOverPlayTimer();

    // ---- Score and ranking ----
    void OpenScoreCounter();
    void SetValueScoreCounter(int score);
    bool IsStopScoreCounter() const { return valueScoreCounter == toValueScoreCounter; }
    void MoveScoreObjects();
    bool IsMovingScoreObjects() const { return isMoveScoreObjects; }
    void ActivateFocus(int idx);
    void ActivateAllScoreObjects();
    void DeactivateAllScoreObjects();

    // ---- Results ----
    void OpenResultSuccess(int stage_cnt, int get_cnt, int esc_cnt, float play_time);
    void OpenResultFailure(int stage_cnt);
    void CloseResultSuccess();
    void CloseResultFailure();
    void SetCoinValueResultS(int coin);
    // The success result's counter counts on from what it shows to `coin`, and
    // the more-coins button goes, its pay taken.
    void CountCoinValueResultSTo(int coin);
    bool IsCountingCoinValueResultS() const { return nowCoinValue != toCoinValue; }
    void SwitchOnBtnReward(int rate);
    void SwitchOffBtnReward();

    // ---- Tutorial hints ----
    void DispTutorialText(int idx);
    void UndispTutorialText();

    // ---- The boy's comment; talk_idx < 0 draws an ordinary line ----
    void ActivateWinResultKenBoy(int talk_idx);
    void ActivateLoseResultKenBoy(int talk_idx);
    void DeactivateResultKenBoy();

    // ---- How to play ----
    void OpenHowToPlay();
    void CloseHowToPlay();

    // ---- Scene links ----
    GameObject* Canvas = nullptr;
    GameObject* ImgCountDown = nullptr;
    GameObject* PanelHeader = nullptr;
    GameObject* InsectTimer = nullptr;
    GameObject* PanelCageInfo = nullptr;
    GameObject* ObjTutorial = nullptr;
    GameObject* HowtoWindow = nullptr;
    GameObject* ConfirmReward = nullptr;
    GameObject* ScoreResult = nullptr;
    GameObject* PanelMaskResultS = nullptr;
    GameObject* PanelMaskResultF = nullptr;
    GameObject* ObjResultKenBoy = nullptr;
    // Made with the object, so the scene controller may call in before this
    // controller's first frame.
    Quorbel::UpdateCtrl updateCtrl{1};
    Quorbel::AudioCtrl* audioCtrl = nullptr;

    // ---- Looked up under this object in the first-frame step ----
    Engine::Image* ProgressBar = nullptr;
    Engine::Image* ProgressIcon = nullptr;
    Engine::Image* CircleBomb = nullptr;
    Engine::Image* CircleBar = nullptr;
    Engine::Image* CircleBoard = nullptr;
    Engine::Text* TextReward = nullptr;
    Engine::Text* siTreeName = nullptr;
    Engine::Text* siStageInfo = nullptr;
    Engine::Text* ciGetCount = nullptr;
    Engine::Text* ciComboCount = nullptr;
    GameObject* PanelTutorialInfo1 = nullptr;
    Engine::Text* TextTutorialInfo1 = nullptr;
    GameObject* PanelTutorialInfo2 = nullptr;
    Engine::Text* TextTutorialInfo2 = nullptr;
    GameObject* srPanelMask = nullptr;
    GameObject* srScore = nullptr;
    Engine::Text* srScoreText = nullptr;
    GameObject* srRanking = nullptr;
    GameObject* srBtnClose = nullptr;
    Engine::Text* rsStageInfo = nullptr;
    Engine::Text* rsCoinValue = nullptr;
    GameObject* rsBtnReward = nullptr;
    Engine::Text* rsBtnRewardText = nullptr;
    GameObject* rsBtnNextTutorial = nullptr;
    Engine::Text* rfStageInfo = nullptr;
    Engine::Image* kenImage = nullptr;
    Engine::RectTransform* kenTalkBalloon = nullptr;
    Engine::Text* kenTalkText = nullptr;
    ScoreRankCtrl* srRankCtrl = nullptr;  // the behaviour on srRanking

    // ---- State ----
    Vector3 scale;
    int nowCoinValue = 0;
    int toCoinValue = 0;
    float coinCountRatio = 1;
    std::string imgCountDownFilename;
    int statePlayTimerIcon = 0;  // 0 idle, 100 and 101 alert, 200 burst
    Vector3 orgPosPlayTimerIcon;  // world units
    float playTimerBarWidth = 0;  // the full bar's width in the layout
    // The icon's rest in its own layout, so that it comes back there after the
    // header has moved (a notch) or the screen has changed (a resized window).
    Engine::Vector2 restAnchoredPlayTimerIcon;
    bool flgMove = false;
    float moveHovering = 0;
    int valueScoreCounter = 0;
    int toValueScoreCounter = 0;
    bool isMoveScoreObjects = false;
    float seTrigTimer = 0;
    int idxFanfare = -1;

private:
    void LookUpElements();
    void ResetPlayTimerIcon();
    void TakePlayTimerIconRest();
    void ShowResultKenBoy(const Kivrel::KenBoyTalk* list, int talk_idx);
    void UpdateCountDown();
    void UpdateCoinCounter();
    void UpdatePlayTimerIcon();
    void UpdateScoreCounter();
    void UpdateScoreSlide();
    // The clock icon's position in world units (the camera's), read and written
    // through its screen point.
    Vector3 IconWorldPosition() const;
    void SetIconWorldPosition(Vector3 world);
};
