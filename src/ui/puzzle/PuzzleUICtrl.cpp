/*
 * Puts a stage's interface on screen and plays its short animations. Calls from outside show or
 * hide objects, rewrite texts, or set a state and a target value. Update then moves the
 * count-down, coin count, clock icon, score count and score slide towards those targets, by the
 * number of steps updateCtrl gives for the frame. Start has to run first, because it looks up the
 * child elements, reads the layout's rest values and leaves only the header showing. A caller
 * waits for an animation by polling the state it ends on, such as equal shown and target counts or
 * an idle clock icon.
 */
#include "ui/puzzle/PuzzleUICtrl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "audio/AudioCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Binder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "text/GameTexts.h"
#include "text/LocalizeCtrl.h"
#include "ui/CanvasLog.h"
#include "ui/puzzle/ScoreRankCtrl.h"

namespace {

constexpr float START_FADE_PER_STEP = 0.04f;  // the start sign fades in 25 steps (0.5 s)
// A null object is skipped, so scene links and looked-up elements can be passed in unchecked.
void Show(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The path starts below root. The result is null both when the object is missing and when it lacks
// the component, so users of the looked-up fields test them first.
template <class T>
T* FindUnder(const Engine::GameObject& root, std::string_view path) {
    Engine::GameObject* o = root.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

Engine::GameObject* ObjectOf(const Engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Writes prefix + value + suffix into the text; short texts stay in the
// string's own buffer, so a changing counter allocates nothing.
void WriteNumber(Engine::Text* t, std::string_view prefix, long long value, std::string_view suffix = {}) {
    if (!t) return;
    // The longest 64-bit value, with its minus sign, takes 20 characters, so 24 are enough.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    t->text.assign(prefix);
    // If the conversion failed, the range is empty and only prefix and suffix are written.
    t->text.append(buf, ec == std::errc() ? end : buf);
    t->text.append(suffix);
}

// "むしとりレベル 3" for the stage after `stage_cnt` won ones, in the current language.
void WriteStageLevel(Engine::Text* t, int stage_cnt) {
    if (t) t->text = Quorbel::TrFormat("StageLevel", {std::to_string(stage_cnt + 1)}, "むしとりレベル {0}");
}

// h, s, v in 0..1.
Engine::Color HsvToRgb(float h, float s, float v) {
    // The hue wraps round, and its six sectors are picked by the whole part of h6. The remainder
    // by 6 guards the index should rounding bring h6 up to 6. The timer's green, h 0.3 with s 0.85
    // and v 0.8, gives h6 1.8, sector 1 and f 0.8, so the colour is about (0.26, 0.8, 0.12).
    const float h6 = (h - std::floor(h)) * 6.0f;
    const int i = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// A window's mask stretches over the whole canvas, whatever the screen's shape
// and also after the window is resized, so nothing beside it stays undimmed.
void StretchOverCanvas(Engine::GameObject* obj) {
    auto* rt = obj ? obj->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace

void PuzzleUICtrl::Bind(Engine::Binder& b) {
    b.Link("Canvas", Canvas);
    b.Link("ImgCountDown", ImgCountDown);
    b.Link("PanelHeader", PanelHeader);
    b.Link("InsectTimer", InsectTimer);
    b.Link("PanelCageInfo", PanelCageInfo);
    b.Link("ObjTutorial", ObjTutorial);
    b.Link("HowtoWindow", HowtoWindow);
    b.Link("ConfirmReward", ConfirmReward);
    b.Link("ScoreResult", ScoreResult);
    b.Link("PanelMaskResultS", PanelMaskResultS);
    b.Link("PanelMaskResultF", PanelMaskResultF);
    b.Link("ObjResultKenBoy", ObjResultKenBoy);
}

// The order matters: switch everything on, look the elements up, take their rest values, then hide
// the panels again.
void PuzzleUICtrl::Start() {
    GameObject* const panels[] = {InsectTimer,      ConfirmReward,    ScoreResult, PanelCageInfo, ObjTutorial,
                                  PanelMaskResultS, PanelMaskResultF, HowtoWindow, ObjResultKenBoy};
    // Switched on so every element below them can be found.
    Show(ImgCountDown, true);
    // The header is not in the panels list, so it is the one part still showing when Start ends.
    Show(PanelHeader, true);
    for (GameObject* p : panels) Show(p, true);

    Quorbel::LogCanvasAndScreen(Canvas);
    // The masks of these windows cover the whole canvas, whatever the screen.
    for (GameObject* p : {HowtoWindow, ConfirmReward, ScoreResult, PanelMaskResultS, PanelMaskResultF})
        StretchOverCanvas(p);

    updateCtrl = Quorbel::UpdateCtrl(1);
    audioCtrl = &Quorbel::AudioCtrl::GetInstance();
    LookUpElements();
    if (srRankCtrl) srRankCtrl->Initialize();

    scale = {};
    nowCoinValue = toCoinValue = 0;
    coinCountRatio = 1;
    imgCountDownFilename.clear();
    statePlayTimerIcon = 0;
    // The layout position is read once, before any animation moves the icon. Later rest positions
    // are worked out from this value.
    if (auto* rt = ProgressIcon ? ProgressIcon->gameObject()->GetComponent<Engine::RectTransform>() : nullptr)
        restAnchoredPlayTimerIcon = rt->anchoredPosition();
    orgPosPlayTimerIcon = IconWorldPosition();
    flgMove = false;
    moveHovering = 0;
    valueScoreCounter = toValueScoreCounter = 0;
    isMoveScoreObjects = false;
    seTrigTimer = 0;
    idxFanfare = -1;

    Show(ImgCountDown, false);
    for (GameObject* p : panels) Show(p, false);
}

// Needs the panels switched on, as Start does. An element that isn't found stays null, and the
// operations on it do nothing.
void PuzzleUICtrl::LookUpElements() {
    const GameObject& self = *gameObject();
    ProgressBar = FindUnder<Engine::Image>(self, "PanelHeader/PlayTimer/ProgressBar");
    ProgressIcon = FindUnder<Engine::Image>(self, "PanelHeader/PlayTimer/ProgressIcon");
    // The full width has to be read before SetPlayTimerProgress first shortens the bar, since each
    // later width is a share of this one.
    if (auto* rt = ProgressBar ? ProgressBar->gameObject()->GetComponent<Engine::RectTransform>() : nullptr)
        playTimerBarWidth = rt->sizeDelta.x;
    CircleBomb = FindUnder<Engine::Image>(self, "InsectTimer/ImageBomb");
    CircleBar = FindUnder<Engine::Image>(self, "InsectTimer/CircleBar");
    CircleBoard = FindUnder<Engine::Image>(self, "InsectTimer/CircleBoard");
    TextReward = FindUnder<Engine::Text>(self, "PanelMaskComfirmReward/PanelBoard/TextReward");
    siTreeName = FindUnder<Engine::Text>(self, "PanelHeader/PanelStageInfo/TextTreeName");
    siStageInfo = FindUnder<Engine::Text>(self, "PanelHeader/PanelStageInfo/TextStageLevel");
    ciGetCount = FindUnder<Engine::Text>(self, "PanelCageInfo/TxtGetCount");
    ciComboCount = FindUnder<Engine::Text>(self, "PanelCageInfo/TxtComboCount");
    PanelTutorialInfo1 = self.Find("ObjTutorial/PanelTutorialInfo1");
    TextTutorialInfo1 = FindUnder<Engine::Text>(self, "ObjTutorial/PanelTutorialInfo1/TextTutorialInfo");
    PanelTutorialInfo2 = self.Find("ObjTutorial/PanelTutorialInfo2");
    TextTutorialInfo2 = FindUnder<Engine::Text>(self, "ObjTutorial/PanelTutorialInfo2/TextTutorialInfo");
    srPanelMask = self.Find("ScoreResult/PanelMaskScore");
    srScore = self.Find("ScoreResult/Score");
    srScoreText = FindUnder<Engine::Text>(self, "ScoreResult/Score/PnlScoreValue/TexScore");
    srRanking = self.Find("ScoreResult/ScoreRanking");
    srBtnClose = self.Find("ScoreResult/BtnClose");
    rsStageInfo = FindUnder<Engine::Text>(self, "PanelMaskResultS/PanelTitle/TextStageName");
    rsCoinValue = FindUnder<Engine::Text>(self, "PanelMaskResultS/PanelTitle/PanelCoin/TextCoinValue");
    rsBtnReward = self.Find("PanelMaskResultS/PanelTitle/PanelCoin/BtnReward");
    rsBtnRewardText = FindUnder<Engine::Text>(self, "PanelMaskResultS/PanelTitle/PanelCoin/TextRewardRate");
    rsBtnNextTutorial = self.Find("PanelMaskResultS/PanelTitle/PanelCoin/ButtonNextTutorial");
    rfStageInfo = FindUnder<Engine::Text>(self, "PanelMaskResultF/PanelTitle/TextStageName");
    kenImage = FindUnder<Engine::Image>(self, "ObjResultKenBoy/ImageKenBoy");
    kenTalkBalloon = FindUnder<Engine::RectTransform>(self, "ObjResultKenBoy/PanelTalk");
    kenTalkText = FindUnder<Engine::Text>(self, "ObjResultKenBoy/PanelTalk/TextTalk");
    // Depends on srRanking having been looked up above.
    srRankCtrl = srRanking ? srRanking->GetComponent<ScoreRankCtrl>() : nullptr;
}

void PuzzleUICtrl::Update() {
    // PreUpdate comes first because the updaters below read mUpdateFlame, the steps to play in
    // this frame. It can be 0 or more than 1, so they loop or multiply by it instead of assuming
    // one step a frame.
    updateCtrl.PreUpdate();
    UpdateCountDown();
    UpdateCoinCounter();
    UpdatePlayTimerIcon();
    UpdateScoreCounter();
    UpdateScoreSlide();
}

// ---------------------------------------------------------------- count-down

void PuzzleUICtrl::SetCountDown(int count) {
    Show(ImgCountDown, true);
    // Zero or less selects the start sign; 3 selects the sprite "Count3". The name is kept because
    // UpdateCountDown picks the sound and the fade by it.
    if (count <= 0) {
        imgCountDownFilename = "CountStart";
    } else {
        imgCountDownFilename = "Count";
        imgCountDownFilename += std::to_string(count);
    }
    if (auto* img = ImgCountDown ? ImgCountDown->GetComponent<Engine::Image>() : nullptr) {
        img->SetSprite("Sprites/Puzzle/" + imgCountDownFilename);
        // The start sign may have faded this same image to nothing, so full opacity is restored
        // for the next sign.
        img->color.a = 1;
    }
    // Starting at twice the size sets off the shrink in UpdateCountDown, which treats a scale
    // above 1 as still moving.
    scale = {2, 2, 2};
    if (ImgCountDown) ImgCountDown->transform.localScale = scale;
}

void PuzzleUICtrl::ClearCountDown(int) { Show(ImgCountDown, false); }
void PuzzleUICtrl::DeactivateUI() { Show(ImgCountDown, false); }

void PuzzleUICtrl::UpdateCountDown() {
    if (!ImgCountDown || !ImgCountDown->activeSelf()) return;
    // A scale of 1 means the sign has landed. Returning here also keeps the landing sound from
    // playing again. A number then stays as it is until the next call changes or hides it.
    if (scale.x <= 1) {
        // The start sign stays up into play; it fades once it has settled so the
        // board under it can be seen and tapped.
        auto* img = ImgCountDown->GetComponent<Engine::Image>();
        if (img && imgCountDownFilename == "CountStart" && img->color.a > 0)
            img->color.a = std::max(0.0f, img->color.a - START_FADE_PER_STEP * updateCtrl.mUpdateFlame);
        return;
    }
    // Each step takes 5% off the size. From 2 the scale is about 1.03 after 13 steps and would
    // fall below 1 on the 14th, where it is set to exactly 1 and the sound plays.
    for (int i = 0; i < updateCtrl.mUpdateFlame; ++i) {
        scale.x *= 0.95f;
        if (scale.x <= 1) {
            scale.x = 1;
            audioCtrl->PlayOneShot(imgCountDownFilename == "CountStart" ? "SeCountStart" : "SeCountDown",
                                   Quorbel::AudioCtrl::VOL_SE);
            break;
        }
    }
    scale = {scale.x, scale.x, scale.x};
    ImgCountDown->transform.localScale = scale;
}

// ---------------------------------------------------------------- play timer

void PuzzleUICtrl::SetPlayTimerProgress(float progress) {
    // Progress is the share of time left, with 1 for the full bar. The middle range maps 0.15..0.7
    // onto hues 0..0.3, so the colour doesn't jump at either limit: 0.7 gives 0.55 / 0.55 * 0.3 =
    // 0.3, and 0.425 gives 0.15.
    if (ProgressBar) {
        if (auto* rt = ProgressBar->gameObject()->GetComponent<Engine::RectTransform>())
            rt->sizeDelta.x = progress * playTimerBarWidth;
        // Green while plenty is left, through yellow to red near the end.
        float h = 0;
        if (progress > 0.7f)
            h = 0.3f;
        else if (progress > PLAY_TIMER_ALERT)
            h = (progress - PLAY_TIMER_ALERT) / 0.55f * 0.3f;
        ProgressBar->color = HsvToRgb(h, 0.85f, 0.8f);
    }
    // This may be called again and again, so the icon is ordered only on a change: states 100 and
    // 101 are left alone, or the pulse would restart on each call. A burst (200) is ended by a
    // call at any progress, going to idle above the limit and to the alert at or below it.
    if (progress > PLAY_TIMER_ALERT) {
        if (statePlayTimerIcon != 0) orderIdlePlayTimerIcon();
    } else if (statePlayTimerIcon < 100 || statePlayTimerIcon > 199) {
        orferAlertPlayTimerIcon();
    }
}

// The rest position in world units is taken again from the icon's layout, as
// the header may have moved down below a notch since the first frame.
void PuzzleUICtrl::TakePlayTimerIconRest() {
    auto* rt = ProgressIcon ? ProgressIcon->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return;
    const Engine::Vector2 now = rt->anchoredPosition();
    rt->SetAnchoredPosition(restAnchoredPlayTimerIcon);
    orgPosPlayTimerIcon = IconWorldPosition();
    rt->SetAnchoredPosition(now);
}

// Both orders below start from here, so that size or height left over from a pulse or a hop isn't
// carried into the new state.
void PuzzleUICtrl::ResetPlayTimerIcon() {
    if (!ProgressIcon) return;
    TakePlayTimerIconRest();
    SetIconWorldPosition(orgPosPlayTimerIcon);
    ProgressIcon->transform().localScale = {1, 1, 1};
    ProgressIcon->transform().localEulerAngles = {};
}

void PuzzleUICtrl::orferAlertPlayTimerIcon() {
    ResetPlayTimerIcon();
    statePlayTimerIcon = 100;
}

void PuzzleUICtrl::orderIdlePlayTimerIcon() {
    ResetPlayTimerIcon();
    statePlayTimerIcon = 0;
}

// A second order during a burst restarts the timer and the upward move from where the icon is, and
// keeps the floor height already taken.
void PuzzleUICtrl::orderBurstPlayTimerIcon() {
    if (statePlayTimerIcon != 200) TakePlayTimerIconRest();
    flgMove = true;
    moveHovering = 0.1f;
    // UpdatePlayTimerIcon goes back to idle once this timer has run down to 0, and that is what
    // IsEndBurstPlayTimer reports.
    updateCtrl.mTimer[0] = 3;
    statePlayTimerIcon = 200;
}

// Without a main camera the screen point itself is used, here and in SetIconWorldPosition, so the
// two stay inverse to each other.
Engine::Vector3 PuzzleUICtrl::IconWorldPosition() const {
    auto* rt = ProgressIcon ? ProgressIcon->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return {};
    const Vector3 screen = rt->position();
    const Engine::Camera* cam = Engine::Camera::main();
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void PuzzleUICtrl::SetIconWorldPosition(Vector3 world) {
    auto* rt = ProgressIcon ? ProgressIcon->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return;
    const Engine::Camera* cam = Engine::Camera::main();
    Vector3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    // The camera's conversion fills z with a depth, which has no use for an interface element and
    // is dropped.
    screen.z = 0;
    rt->SetPosition(screen);
}

void PuzzleUICtrl::UpdatePlayTimerIcon() {
    if (!ProgressIcon) return;
    Engine::Transform& t = ProgressIcon->transform();
    const int n = updateCtrl.mUpdateFlame;
    // The alert is a pulse: state 100 grows by 1% a step up to 1.25, state 101 shrinks by 1% a
    // step down to 1, about 23 steps each way. The two hand over to each other until another state
    // is ordered.
    if (statePlayTimerIcon == 100 || statePlayTimerIcon == 101) {
        const bool growing = statePlayTimerIcon == 100;
        Vector3 s = t.localScale;
        // The power applies n steps at once; with n = 0 the size stays unchanged.
        s.y *= std::pow(growing ? 1.01f : 0.99f, static_cast<float>(n));
        if (n > 0) s.x = s.y;
        if (growing && s.y >= 1.25f) {
            s.x = s.y = 1.25f;
            statePlayTimerIcon = 101;
        } else if (!growing && s.y <= 1) {
            s.x = s.y = 1;
            statePlayTimerIcon = 100;
        }
        t.localScale = s;
    } else if (statePlayTimerIcon == 200) {
        Vector3 pos = IconWorldPosition();
        Vector3 s = t.localScale;
        // Rising: the speed starts at 0.1 and loses 10% a step, so it drops below 0.01 on the 22nd
        // step. By then the icon is about 0.81 world units up and about 1.9 times its size. The
        // break drops any steps left in this frame, and the fall begins with the next one.
        if (flgMove) {
            for (int i = 0; i < n; ++i) {
                s.y *= 1.03f;
                moveHovering *= 0.9f;
                pos.y += moveHovering;
                s.x = s.y;
                if (moveHovering < 0.01f) {
                    moveHovering = 0.01f;
                    flgMove = false;
                    break;
                }
            }
        } else {
            // Falling mirrors the rise: the speed grows by 10% a step from 0.01 while the size
            // goes back towards 1.
            s.x = s.y;
            for (int i = 0; i < n; ++i) {
                moveHovering *= 1.1f;
                pos.y -= moveHovering;
                // The rest height is the floor. Landing there sets position, size and speed back
                // to their starting values, so the next hop is like the first and errors don't add
                // up.
                if (pos.y <= orgPosPlayTimerIcon.y) {
                    pos.y = orgPosPlayTimerIcon.y;
                    moveHovering = 0.1f;
                    flgMove = true;
                    s = {1, 1, 1};
                    break;
                }
                const float shrunk = s.x * 0.97f;
                if (shrunk <= 1) {
                    s = {1, 1, 1};
                } else {
                    s.x = s.y = shrunk;
                }
            }
        }
        SetIconWorldPosition(pos);
        t.localScale = s;
        // Tested after the new position is written, because going idle puts the icon at rest and
        // the write would otherwise undo that.
        if (updateCtrl.mTimer[0] <= 0) orderIdlePlayTimerIcon();
    }
}

// ---------------------------------------------------------------- cage panel

void PuzzleUICtrl::ActivateCageInfo(Vector3 cage_pos) {
    Show(PanelCageInfo, true);
    // The panel sits beside the cage: a cage at (0, 0) puts it at (380, 30) in the parent's local
    // units.
    if (PanelCageInfo) PanelCageInfo->transform.localPosition = {cage_pos.x + 380, cage_pos.y + 30, cage_pos.z};
}

void PuzzleUICtrl::DeactivateCageInfo() { Show(PanelCageInfo, false); }
void PuzzleUICtrl::SetCageGetCount(int count) { WriteNumber(ciGetCount, "× ", count); }
void PuzzleUICtrl::SetCageComboCount(int count, int) { WriteNumber(ciComboCount, "× ", count); }

// ---------------------------------------------------------------- header

void PuzzleUICtrl::SetHeaderInfo(int rank, int stage_cnt) {
    const Kivrel::TreeRankMaster row = Kivrel::KivrelSystem::GetTreeRankMaster(rank);
    if (siTreeName) {
        const std::string_view name = Quorbel::GameTexts::TreeName(row);
        // Ranks count from 0 and are shown from 1, so rank 2 appears as 3. The last rank has its
        // own wording without a number.
        if (Kivrel::KivrelSystem::HasNextTreeRank(rank))
            siTreeName->text = Quorbel::TrFormat("HeaderTree", {std::to_string(row.rank + 1), name}, "ランク{0}{1}");
        else
            siTreeName->text = Quorbel::TrFormat("HeaderTreeMax", {name}, "ランクMAX{0}");
    }
    WriteStageLevel(siStageInfo, stage_cnt);
}

// ---------------------------------------------------------------- continue offer

void PuzzleUICtrl::OpenConfirmRewardOverPlayTimer() {
    Show(ConfirmReward, true);
    StretchOverCanvas(ConfirmReward);
    // Looked up again if it is still null, for instance when the offer is opened before Start has
    // run.
    if (!TextReward) TextReward = FindUnder<Engine::Text>(*gameObject(), "PanelMaskComfirmReward/PanelBoard/TextReward");
}

void PuzzleUICtrl::CloseConfirmRewardOverPlayTimer() { Show(ConfirmReward, false); }

// ---------------------------------------------------------------- score and ranking

void PuzzleUICtrl::OpenScoreCounter() {
    Show(ScoreResult, true);
    Show(srPanelMask, true);
    Show(srScore, true);
    Show(srRanking, false);
    Show(srBtnClose, false);
    if (srScore) srScore->transform.localPosition = {};
    // Shown and target values are equal from here until SetValueScoreCounter, so
    // IsStopScoreCounter is already true at this point.
    valueScoreCounter = toValueScoreCounter = 0;
    // Written directly, because UpdateScoreCounter returns early while the values are equal; a
    // score of 0 would otherwise leave the old figure.
    if (srScoreText) srScoreText->text.assign("0");
    isMoveScoreObjects = false;
}

void PuzzleUICtrl::SetValueScoreCounter(int score) {
    toValueScoreCounter = score;
    seTrigTimer = 0;  // the first tick sounds at once
}

void PuzzleUICtrl::UpdateScoreCounter() {
    if (valueScoreCounter >= toValueScoreCounter) return;
    // The ticks are spaced by frame time, not by steps, so their rhythm doesn't depend on how fast
    // the number climbs.
    seTrigTimer -= Engine::Time::deltaTime();
    if (seTrigTimer <= 0) {
        audioCtrl->PlayOneShot("SeBtnOnKaxtsu", Quorbel::AudioCtrl::VOL_SE);
        seTrigTimer = SCORE_TICK_TIME;
    }
    std::int64_t value = valueScoreCounter;
    for (int i = 0; i < updateCtrl.mUpdateFlame; ++i) {
        // Each step closes a fifth of the remaining gap: a score of 100 runs 20, 36, 48 and so on.
        // The minimum of 1 is needed at the end, as a gap of 4 or less would round down to 0 and
        // the count would never finish.
        value += std::max<std::int64_t>(static_cast<std::int64_t>((toValueScoreCounter - value) * 0.2), 1);
        if (value >= toValueScoreCounter) {
            value = toValueScoreCounter;
            break;
        }
    }
    valueScoreCounter = static_cast<int>(value);
    WriteNumber(srScoreText, "", valueScoreCounter);
}

// Sets both blocks to their starting places and leaves the movement to UpdateScoreSlide. The close
// button stays hidden until ActivateAllScoreObjects.
void PuzzleUICtrl::MoveScoreObjects() {
    Show(ScoreResult, true);
    Show(srPanelMask, true);
    Show(srScore, true);
    Show(srRanking, true);
    Show(srBtnClose, false);
    if (srScore) srScore->transform.localPosition = {};
    if (srRanking) srRanking->transform.localPosition = {RANKING_SLIDE_X, -130, 0};
    if (srRankCtrl) {
        srRankCtrl->SetScore();
        srRankCtrl->StopFocus();
    }
    isMoveScoreObjects = true;
}

void PuzzleUICtrl::UpdateScoreSlide() {
    if (!isMoveScoreObjects) return;
    const float n = static_cast<float>(updateCtrl.mUpdateFlame);
    // A missing block counts as already arrived, so the slide still ends and IsMovingScoreObjects
    // turns false.
    float y = srScore ? srScore->transform.localPosition.y : SCORE_SLIDE_Y;
    float x = srRanking ? srRanking->transform.localPosition.x : 0;
    // The two speeds are matched: 19 steps of 30 make 570, and 19 steps of 78.95 make just over
    // 1500, so both blocks arrive together. Changing a distance or a speed means adjusting its
    // partner.
    y = std::min(y + 30 * n, SCORE_SLIDE_Y);
    x = std::max(x - 78.95f * n, 0.0f);
    if (srScore) srScore->transform.localPosition.y = y;
    if (srRanking) srRanking->transform.localPosition.x = x;
    if (y >= SCORE_SLIDE_Y && x <= 0) isMoveScoreObjects = false;
}

void PuzzleUICtrl::ActivateFocus(int idx) {
    if (srRankCtrl) {
        srRankCtrl->SetScore();
        srRankCtrl->FocusScore(idx);
    }
    // A negative index plays no fanfare. The returned number is kept so that closing the score
    // screen can cut the sound short.
    if (idx >= 0) idxFanfare = audioCtrl->PlayManagedSe("JingleFanfare", Quorbel::AudioCtrl::VOL_JINGLE, false);
}

void PuzzleUICtrl::ActivateAllScoreObjects() {
    for (GameObject* o : {ScoreResult, srPanelMask, srScore, srRanking, srBtnClose}) Show(o, true);
}

void PuzzleUICtrl::DeactivateAllScoreObjects() {
    for (GameObject* o : {ScoreResult, srPanelMask, srScore, srRanking, srBtnClose}) Show(o, false);
    // The pointer is null until Start, so it is tested here to let the score screen be closed
    // before then.
    if (audioCtrl) audioCtrl->StopManagedSe(idxFanfare, 0);
    idxFanfare = -1;
}

// ---------------------------------------------------------------- results

void PuzzleUICtrl::OpenResultSuccess(int stage_cnt, int, int, float) {
    // Only the panel and its stage label are handled here; the coin figure is set by
    // SetCoinValueResultS.
    Show(PanelMaskResultS, true);
    WriteStageLevel(rsStageInfo, stage_cnt);
}

void PuzzleUICtrl::OpenResultFailure(int stage_cnt) {
    Show(PanelMaskResultF, true);
    WriteStageLevel(rfStageInfo, stage_cnt);
}

void PuzzleUICtrl::CloseResultSuccess() { Show(PanelMaskResultS, false); }
void PuzzleUICtrl::CloseResultFailure() { Show(PanelMaskResultF, false); }

void PuzzleUICtrl::SetCoinValueResultS(int coin) {
    nowCoinValue = 0;
    toCoinValue = coin;
    coinCountRatio = 0.08f;
    // The count starts from 0 now: with nothing to count (no coins) the last
    // stage's figure would otherwise stay.
    WriteNumber(rsCoinValue, "", nowCoinValue);
}

void PuzzleUICtrl::CountCoinValueResultSTo(int coin) {
    // The shown value is not reset, so the count goes on from the present figure. The higher ratio
    // makes it run faster than the first count.
    toCoinValue = coin;
    coinCountRatio = 0.15f;
    Show(rsBtnReward, false);
    Show(ObjectOf(rsBtnRewardText), false);
}

void PuzzleUICtrl::UpdateCoinCounter() {
    if (nowCoinValue == toCoinValue) return;
    // 64 bits: the gap between two 32-bit counts may not fit in 32.
    const std::int64_t d = std::int64_t{toCoinValue} - nowCoinValue;
    // The step is fixed once a frame from the gap at its start, and it may be negative, so the
    // figure can also count down. At one step a frame, a count from 0 to 110 begins with 8 (110 *
    // 0.08, cut to a whole number).
    auto step = static_cast<std::int64_t>(static_cast<double>(d) * coinCountRatio);
    // Small gaps are cut to 0, and without a step of at least 1 IsCountingCoinValueResultS would
    // stay true for ever.
    if (step == 0) step = d > 0 ? 1 : -1;
    std::int64_t now = nowCoinValue;
    for (int i = 0; i < updateCtrl.mUpdateFlame; ++i) {
        now += step;
        // Stops at the target from either side, so the value stays between two ints and the cast
        // below loses nothing.
        if ((d > 0 && now >= toCoinValue) || (d < 0 && now <= toCoinValue)) {
            now = toCoinValue;
            break;
        }
    }
    nowCoinValue = static_cast<int>(now);
    WriteNumber(rsCoinValue, "", nowCoinValue);
}

// The reward button and the next-tutorial button take turns: this shows the first and hides the
// second, and SwitchOffBtnReward does the opposite.
void PuzzleUICtrl::SwitchOnBtnReward(int rate) {
    Show(rsBtnReward, true);
    Show(ObjectOf(rsBtnRewardText), true);
    if (rsBtnRewardText) rsBtnRewardText->text = Quorbel::TrFormat("CoinRate", {std::to_string(rate)}, "コイン ×{0} ‼");
    Show(rsBtnNextTutorial, false);
}

void PuzzleUICtrl::SwitchOffBtnReward() {
    Show(rsBtnReward, false);
    Show(ObjectOf(rsBtnRewardText), false);
    Show(rsBtnNextTutorial, true);
}

// ---------------------------------------------------------------- tutorial hints

void PuzzleUICtrl::DispTutorialText(int idx) {
    // Another index leaves whatever is showing untouched.
    if (idx != 1 && idx != 2) return;
    Show(ObjTutorial, true);
    Show(PanelTutorialInfo1, idx == 1);
    Show(PanelTutorialInfo2, idx == 2);
}

void PuzzleUICtrl::UndispTutorialText() {
    // The hints are hidden through their parent alone. Both are left switched on below it, and
    // DispTutorialText picks one again at the next opening.
    Show(PanelTutorialInfo1, true);
    Show(PanelTutorialInfo2, true);
    Show(ObjTutorial, false);
}

// ---------------------------------------------------------------- the boy

void PuzzleUICtrl::ActivateWinResultKenBoy(int talk_idx) {
    ShowResultKenBoy(Kivrel::KivrelSystem::KenBoyWinResultTalkList, talk_idx);
}

void PuzzleUICtrl::ActivateLoseResultKenBoy(int talk_idx) {
    ShowResultKenBoy(Kivrel::KivrelSystem::KenBoyLoseResultTalkList, talk_idx);
}

// Shared by the win and lose comments, which differ only in the list. The one chosen line supplies
// the balloon size, the text and the face, so the three match.
void PuzzleUICtrl::ShowResultKenBoy(const Kivrel::KenBoyTalk* list, int talk_idx) {
    Show(ObjResultKenBoy, true);
    const Kivrel::KenBoyTalk talk = Kivrel::KivrelSystem::ChooseTalk(
        list, talk_idx, [](int a, int b) { return Engine::Random::Range(a, b); });
    if (kenTalkBalloon) kenTalkBalloon->sizeDelta = {talk.width, talk.height};
    if (kenTalkText) kenTalkText->text.assign(Quorbel::GameTexts::Talk(list, talk));
    if (kenImage) {
        std::string path = "Sprites/KenBoy/";
        path += Kivrel::KivrelSystem::KenBoyFaceName(talk.imgType);
        kenImage->SetSprite(path);
    }
}

void PuzzleUICtrl::DeactivateResultKenBoy() { Show(ObjResultKenBoy, false); }

// ---------------------------------------------------------------- how to play

void PuzzleUICtrl::OpenHowToPlay() {
    Show(HowtoWindow, true);
    if (auto* view = HowtoWindow ? FindUnder<Engine::ScrollRect>(*HowtoWindow, "PanelWindow/Scroll View") : nullptr) {
        // Any scrolling left from the last visit is stopped before the view goes back to the top;
        // otherwise it could carry the page away again.
        view->StopMovement();
        view->SetVerticalNormalizedPosition(1);
    }
}

void PuzzleUICtrl::CloseHowToPlay() { Show(HowtoWindow, false); }
