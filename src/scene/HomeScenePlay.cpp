// The play loop of a stage: the play, insect and combo timers with their
// displays, and the touches on the board that catch, push or fail on insects.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actors/CoinObjCtrl.h"
#include "actors/EfcGetObjCtrl.h"
#include "actors/HandObjCtrl.h"
#include "actors/HandTapCtrl.h"
#include "actors/Hikari8Ctrl.h"
#include "actors/InsectObjCtrl.h"
#include "actors/PenaltyTimeObjCtrl.h"
#include "core/InputCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"

using Engine::GameObject;
using Engine::Vector3;
using Kivrel::KivrelSystem;
using Kivrel::Masu;

namespace {
constexpr int HORNET_KIND = 200;
constexpr int COIN_PIECE_MAX = 5;
constexpr float HIKARI_INTERVAL = 0.4f;
// Hands are drawn in front of every resting insect (their z is 0.005 to 0.06) and
// of escaping ones (-0.5), but behind an insect being caught (-1), which the
// fingers lift over themselves.
constexpr float HAND_OBJ_Z = -0.8f;

// x and y are in units of floorScale, the angle in degrees about z.
struct HandPlace {
    float x, y, angle;
};

// Behind the insect, on the side away from the way it faces.
HandPlace HandPlaceFor(int dir) {
    // Each case is the one before turned by -90 degrees: (1.5, -6.8) becomes (-6.8, -1.5), and the
    // angle goes 0, -90, 180, 90. The default stands for dir 3.
    switch (dir) {
    case 0: return {1.5f, -6.8f, 0};
    case 1: return {-6.8f, -1.5f, -90};
    case 2: return {-1.5f, 6.8f, 180};
    default: return {6.8f, 1.5f, 90};
    }
}

template <class T>
T* ActorOf(GameObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
}

bool IsActive(const GameObject* obj) { return obj && obj->activeSelf(); }

// A coin value in pieces of the denominations, at most five.
int SplitCoin(int value, std::array<int, COIN_PIECE_MAX>& pieces) {
    // A value below 1 gives no pieces. What is left after five pieces is dropped, which affects
    // just the flying coins, as CatchInsect credits the full value itself.
    int cnt = 0;
    int rest = value;
    while (rest >= 1 && cnt < COIN_PIECE_MAX) {
        int piece;
        if (cnt < 2) {
            if (rest >= KivrelSystem::COIN_VAL_GOLD) piece = KivrelSystem::COIN_VAL_GOLD;
            else if (rest >= KivrelSystem::COIN_VAL_SILVER) piece = KivrelSystem::COIN_VAL_SILVER;
            else if (rest >= KivrelSystem::COIN_VAL_BRONZE) piece = KivrelSystem::COIN_VAL_BRONZE;
            else piece = rest;
        } else {
            // From the third piece on the rest goes out in one lump of at most a gold, so a piece
            // need not equal a denomination. Three golds and 1 more split into gold, gold, gold,
            // 1.
            piece = std::min(rest, KivrelSystem::COIN_VAL_GOLD);
        }
        pieces[cnt++] = piece;
        rest -= piece;
    }
    return cnt;
}
}  // namespace

Vector3 HomeSceneCtrl::GetFloorPanelPos(Masu masu) const {
    // Panels are stored column by column: on a board of size 4, cell {1, 2} is panel 1 * 4 + 2 =
    // 6. Just the flat index is checked below, so callers pass a cell on the board; without a
    // panel the result is the origin.
    const int i = masu.x_idx * GetFloorSize() + masu.y_idx;
    if (i < 0 || i >= FLOOR_LIST_MAX || !floorObjList[i]) return {};
    return floorObjList[i]->transform.position();
}

Vector3 HomeSceneCtrl::WorldToCanvasPoint(const Vector3& world) const {
    // Goes from world to screen, then through the inverse of the canvas's own screen matrix to
    // canvas units. Without a camera or a usable canvas the result is the origin.
    const Engine::Camera* cam = Engine::Camera::main();
    if (!cam || !Canvas) return {};
    const Vector3 screen = cam->WorldToScreenPoint(world);
    Engine::Matrix4 toScreen;
    if (auto* canvas = Canvas->GetComponent<Engine::Canvas>()) toScreen = canvas->frame().toScreen;
    else if (auto* rect = Canvas->GetComponent<Engine::RectTransform>()) toScreen = rect->localToScreenMatrix();
    else return {};
    // The depth is dropped before and after the inverse, so that the camera distance does not leak
    // into a flat UI position.
    const Vector3 local = toScreen.Inverse().MultiplyPoint({screen.x, screen.y, 0});
    return {local.x, local.y, 0};
}

void HomeSceneCtrl::HandOverInsectTimer(int dataIdx) {
    // Catching an insect that does not carry the timer leaves the timer alone.
    if (dataIdx != insectTimerDataIdx) return;
    for (int j = 0; j < INSECT_LIST_MAX; ++j) {
        const int kind = insectDataList[j].kind;
        // The first other insect of kind 100 to 199 in list order inherits the timer. The leaving
        // insect is skipped by index because its slot is still filled when CatchInsect calls this.
        if (j == dataIdx || kind < 100 || kind > 199) continue;
        insectTimerDataIdx = j;
        // The heir starts with a full timer, not with what was left on the old one.
        insectTimer = saveData ? saveData->insectTimerMax : 0;
        if (puzzleUICtrl) {
            puzzleUICtrl->ActivateInsectTimer(WorldToCanvasPoint(GetFloorPanelPos(insectDataList[j].masuBase)),
                                              floorScale);
            puzzleUICtrl->SetInsectTimerProgress(1);
        }
        return;
    }
    // With no heir, -1 stops both the countdown and the display in GamePlayableUpdate.
    insectTimerDataIdx = -1;
    if (puzzleUICtrl) puzzleUICtrl->DeactivateInsectTimer();
}

bool HomeSceneCtrl::IsFinishAllCoin() const {
    // Combo icons come from the penalty pool too, so this also waits for those to fade out.
    for (GameObject* obj : coinObjList)
        if (IsActive(obj)) return false;
    for (GameObject* obj : penaltyObjList)
        if (IsActive(obj)) return false;
    return true;
}

bool HomeSceneCtrl::IsFinishAllObj() const {
    for (int k = 0; k < INSECT_LIST_MAX; ++k) {
        GameObject* obj = insectObjList[k];
        if (!IsActive(obj)) continue;
        bool hornet = false;
        // Finds the data slot that owns the object. An object without one, such as an insect whose
        // slot was emptied, counts as no hornet and has to finish its catch.
        for (const InsectData& d : insectDataList)
            if (d.objIdx == k) {
                hornet = d.kind == HORNET_KIND;
                break;
            }
        // Hornets may stay on the board without holding up the result.
        if (hornet) continue;
        const InsectObjCtrl* actor = obj->GetComponent<InsectObjCtrl>();
        if (!actor || !actor->IsStateCompCatch()) return false;
    }
    return true;
}

namespace {
// The touch in board terms: the finger's world point and the cell under it.
struct BoardTouch {
    Vector3 world;
    // Left of or below the board gives -1, while past the far edges the index simply runs on, so
    // test onBoard before using the cell.
    Masu cell{-1, -1};
    bool onBoard = false;
    int dataIdx = -1;  // the insect in the cell, -1 none
};
}  // namespace

// One frame of play. The touch state goes from 0 (put the hand away) to 10 (wait for a finger),
// then 20 (follow the finger). A release in 20 decides between catch, push and failure and returns
// to 10.
void HomeSceneCtrl::GamePlayableUpdate() {
    // Phase 1: timers.
    const float dt = Engine::Time::deltaTime();
    // Without a save both limits are 0: the play bar shows full and the clock is not started by a
    // touch.
    const float playMax = saveData ? saveData->playTimerMax : 0;
    const float insectMax = saveData ? saveData->insectTimerMax : 0;
    // All three timers stand still until the first release on an insect starts the clock.
    if (isActiveGamePlayTimer) {
        gamePlayTimer -= dt;
        // Held at 0 so that the bar's fraction cannot turn negative; running out has no other
        // effect in this method.
        if (gamePlayTimer <= 0) gamePlayTimer = 0;
        if (insectTimerDataIdx >= 0) insectTimer = std::max(0.0f, insectTimer - dt);
        comboTimer = std::max(0.0f, comboTimer - dt);
    }

    // Phase 2: displays.
    if (puzzleUICtrl) {
        puzzleUICtrl->SetPlayTimerProgress(playMax > 0 ? gamePlayTimer / playMax : 1.0f);
        if (insectTimerDataIdx >= 0 && insectMax > 0) {
            puzzleUICtrl->SetInsectTimerProgress(insectTimer / insectMax);
            const InsectData& c = insectDataList[insectTimerDataIdx];
            Vector3 p = GetFloorPanelPos(c.masuBase);
            const float boardScale = PuzzleBoard ? PuzzleBoard->transform.localScale.x : 1.0f;
            // A fifth of a panel's width on the scaled board.
            const float o = floorScale * FLOOR_PANEL_SIZE * boardScale * 0.2f;
            // Shifts the badge diagonally off the base panel's centre, towards the insect's rear.
            // For dir 0, which faces up, an offset of 2 moves it by (2, -2).
            if (c.dir == 1) p = {p.x - o, p.y - o, p.z};
            else if (c.dir == 2) p = {p.x + o, p.y + o, p.z};
            else p = {p.x + o, p.y - o, p.z};
            puzzleUICtrl->SetInsectTimerPos(WorldToCanvasPoint(p));
        }
    }

    // Phase 3: touches.
    if (!inputCtrl) return;
    const int n = GetFloorSize();
    // Captures by reference, so each call reads the finger and the board as they are at that
    // moment.
    auto touchNow = [&] {
        BoardTouch t;
        const Engine::Camera* cam = Engine::Camera::main();
        t.world = cam ? cam->ScreenToWorldPoint(inputCtrl->mInputPos) : inputCtrl->mInputPos;
        const float q = floorScale * FLOOR_PANEL_SIZE;
        const Vector3 p0 = floorObjList[0] ? floorObjList[0]->transform.position() : Vector3{};
        // Panel 0's centre less half a cell is the board's lower left corner. With q = 10 and
        // panel 0 at (0, 0), a touch at (17, 3) is (22, 8) from the corner, which is cell {2, 0}.
        const float dx = t.world.x - (p0.x - q / 2), dy = t.world.y - (p0.y - q / 2);
        t.cell.x_idx = dx >= 0 ? static_cast<int>(std::floor(dx / q)) : -1;
        t.cell.y_idx = dy >= 0 ? static_cast<int>(std::floor(dy / q)) : -1;
        t.onBoard = t.cell.x_idx >= 0 && t.cell.x_idx < n && t.cell.y_idx >= 0 && t.cell.y_idx < n;
        if (t.onBoard) {
            // Values 0 to 999 are indices into insectDataList; anything else in the cell counts as
            // no insect. The onBoard test must come first, as the cell indexes floorData.
            const int v = floorData[t.cell.x_idx][t.cell.y_idx];
            if (v >= 0 && v <= 999) t.dataIdx = v;
        }
        return t;
    };
    // Prefers where the insect is drawn, which during a walk can differ from its cell.
    auto insectPos = [&](int d) {
        const InsectData& data = insectDataList[d];
        GameObject* obj = data.objIdx >= 0 && data.objIdx < INSECT_LIST_MAX ? insectObjList[data.objIdx] : nullptr;
        return obj ? obj->transform.position() : GetInsectPosOnFloor(data, 1.0f);
    };
    // Blocked at the sides but free ahead. These are the board tests that the release uses, so the
    // poking hand announces what letting go will do to a resting insect.
    auto isPushOnly = [&](int d) {
        const InsectData& data = insectDataList[d];
        return data.kind >= 0 && data.kind <= 199 && !IsEmptySideMasuNow(data.masuBase, data.size, data.dir) &&
               IsEmptyAdvanceFloor4PutNow(data, d);
    };
    // Looked up anew each frame from the stored index. State 10 replaces both variables, and
    // placeHand sees the new hand because it captures them by reference.
    GameObject* handObj = useHandObjIdx >= 0 && useHandObjIdx < HAND_OBJ_LIST_MAX ? handObjList[useHandObjIdx] : nullptr;
    HandObjCtrl* hand = ActorOf<HandObjCtrl>(handObj);
    // anchorIdx < 0: the finger's point with the plain offsets.
    auto placeHand = [&](const BoardTouch& t, int anchorIdx) {
        if (!handObj) return;
        Vector3 anchor{t.world.x, t.world.y, 0};
        HandPlace place{HAND_OBJ_OFFSET_X, HAND_OBJ_OFFSET_Y, 0};
        if (anchorIdx >= 0) {
            anchor = insectPos(anchorIdx);
            place = HandPlaceFor(insectDataList[anchorIdx].dir);
        }
        handObj->transform.SetPosition(
            {anchor.x + place.x * floorScale, anchor.y + place.y * floorScale, HAND_OBJ_Z});
        if (hand) hand->changeOrderEulerZ(place.angle);
    };

    switch (stateGamePlayable) {
    case 0:
        if (hand) hand->orderChangeDeactive();
        // Touches are read from the next frame on.
        stateGamePlayable = 10;
        break;
    case 10: {
        if (!inputCtrl->mIsInputDown()) break;
        useHandObjIdx = -1;
        const BoardTouch t = touchNow();
        // A hand still playing its catch or failure stays active, so quick taps each take another
        // hand. With none free the index stays -1 and the touch is ignored.
        for (int i = 0; i < HAND_OBJ_LIST_MAX; ++i)
            if (handObjList[i] && !handObjList[i]->activeSelf()) {
                useHandObjIdx = i;
                break;
            }
        if (useHandObjIdx < 0) break;
        handObj = handObjList[useHandObjIdx];
        handObj->SetActive(true);
        hand = handObj->GetComponent<HandObjCtrl>();
        if (hand) {
            hand->orderChangeActive(floorScale);
            hand->changeOrderScript(1);
        }
        // Over an insect (not a hornet) the hand sits behind it, poking when it can only be pushed.
        int anchor = -1;
        if (t.dataIdx >= 0 && insectDataList[t.dataIdx].kind <= 199) {
            if (hand && isPushOnly(t.dataIdx)) hand->changeOrderScript(3);
            anchor = t.dataIdx;
        }
        placeHand(t, anchor);
        stateGamePlayable = 20;
        break;
    }
    case 20: {
        // The insect under the finger at release counts, not the one first touched, so the player
        // can slide to another one.
        if (inputCtrl->mIsInputUp()) {
            const BoardTouch t = touchNow();
            // Set before the outcome is known, so that each exit below waits for a new touch.
            stateGamePlayable = 10;
            // Letting go beside the insects costs nothing and does not start the clock.
            if (t.dataIdx < 0) {
                if (hand) hand->orderChangeDeactive();
                break;
            }
            // A release on any insect starts the clock, even on a hornet, on a failed try or on a
            // cell the tutorial refuses.
            if (playMax > 0) isActiveGamePlayTimer = true;
            const int d = t.dataIdx;
            // Here the hand also moves behind a hornet, whereas during the drag it stays at the
            // finger.
            placeHand(t, d);
            if (saveData && saveData->tutorialState == 0) {
                // The first two tutorial steps take one cell each. The cell itself is compared, so
                // another cell of the same insect is refused as well. Later steps accept every
                // cell.
                const bool accepted = stateTutorialSub == 0    ? t.cell == Masu{1, 2}
                                      : stateTutorialSub == 10 ? t.cell == Masu{1, 1}
                                                               : true;
                if (!accepted) {
                    if (hand) hand->orderChangeDeactive();
                    break;
                }
            }
            const InsectData& data = insectDataList[d];
            InsectObjCtrl* actor =
                ActorOf<InsectObjCtrl>(data.objIdx >= 0 && data.objIdx < INSECT_LIST_MAX ? insectObjList[data.objIdx]
                                                                                         : nullptr);
            // An insect that is walking or already being caught is not resting, so touching it
            // fails.
            const bool resting = actor && actor->IsStateOrder();
            // Catching is tried before pushing: an insect with free sides and a free way ahead is
            // caught.
            if (resting && data.kind <= 199 && IsEmptySideMasuNow(data.masuBase, data.size, data.dir))
                CatchInsect(d);
            else if (resting && data.kind <= 199 && IsEmptyAdvanceFloor4PutNow(data, d))
                AdvanceInsect(d);
            else {
                // Reached by hornets, insects not at rest, and those blocked both at the sides and
                // ahead.
                if (hand) hand->orderStartCatchFailure();
                if (actor) actor->ShowMissed();
            }
        } else if (inputCtrl->mIsInputOn()) {
            // The pose is chosen afresh each frame, because the finger or the board may have moved
            // since the last one.
            if (hand) hand->changeOrderScript(1);
            const BoardTouch t = touchNow();
            int anchor = -1;
            if (t.dataIdx >= 0 && insectDataList[t.dataIdx].kind <= 199) {
                if (hand && isPushOnly(t.dataIdx)) hand->changeOrderScript(3);
                anchor = t.dataIdx;
            }
            placeHand(t, anchor);
        }
        break;
    }
    default:
        break;
    }
}

void HomeSceneCtrl::CatchInsect(int d) {
    // A copy, because the slot is reset near the end of this method.
    const InsectData data = insectDataList[d];
    GameObject* insectObj = data.objIdx >= 0 && data.objIdx < INSECT_LIST_MAX ? insectObjList[data.objIdx] : nullptr;
    const Vector3 pos = insectObj ? insectObj->transform.position() : GetInsectPosOnFloor(data, 1.0f);
    GameObject* handObj = useHandObjIdx >= 0 && useHandObjIdx < HAND_OBJ_LIST_MAX ? handObjList[useHandObjIdx] : nullptr;

    if (HandObjCtrl* hand = ActorOf<HandObjCtrl>(handObj)) hand->orderStartCatchSuccess();

    // Takes the first idle effect. If all are busy the catch goes on without one, as with the
    // coins and combo icons below.
    for (GameObject* obj : efcGetObjList)
        if (obj && !obj->activeSelf()) {
            obj->SetActive(true);
            if (auto* efc = obj->GetComponent<EfcGetObjCtrl>())
                efc->orderActivate(pos, insectObj ? insectObj->transform.localScale.x : floorScale);
            break;
        }

    const int value = KivrelSystem::InsectMasterList[KivrelSystem::FindInsectMasterIdx(data.kind)].coin;
    // The full value is credited at once; the coins that fly afterwards are for show.
    puzzleCoin += value;
    std::array<int, COIN_PIECE_MAX> pieces{};
    const int pieceCnt = SplitCoin(value, pieces);
    // Each piece wakes one idle coin. The piece number k goes along with its value.
    for (int k = 0; k < pieceCnt; ++k)
        for (GameObject* obj : coinObjList)
            if (obj && !obj->activeSelf()) {
                obj->SetActive(true);
                if (auto* coin = obj->GetComponent<CoinObjCtrl>())
                    coin->orderActivate(k, pieces[k], pos, coinCounterPos, floorScale);
                break;
            }

    if (auto* actor = ActorOf<InsectObjCtrl>(insectObj))
        actor->orderCatch(Cage ? Cage->transform.position() : Vector3{});

    // Done while the slot is still filled; otherwise the timer would be left on an empty slot.
    HandOverInsectTimer(d);
    AddCatchCount(data.kind);

    // Time left means the previous catch was recent enough. comboCount adds up across runs,
    // comboChainCnt covers the current one. Three quick catches take the chain through 0, 1, 2, so
    // the icons show 2 and 3.
    if (comboTimer > 0) {
        ++comboCount;
        ++comboChainCnt;
        comboChainMax = std::max(comboChainMax, comboChainCnt);
        if (puzzleUICtrl) puzzleUICtrl->SetCageComboCount(comboCount, comboChainMax);
        for (GameObject* obj : penaltyObjList)
            if (obj && !obj->activeSelf()) {
                obj->SetActive(true);
                if (auto* icon = obj->GetComponent<PenaltyTimeObjCtrl>()) {
                    icon->orderActivateCombo(pos, floorScale);
                    icon->SetComboNumber(comboChainCnt + 1);  // the catches in this run
                }
                break;
            }
    } else {
        comboChainCnt = 0;
    }
    // Restarted after the test above; set earlier, it would make every catch a combo.
    comboTimer = COMBO_CHAIN_TIME;

    // The floor is cleared while the slot still describes the insect, as DeleteDataFloor is handed
    // just the index.
    DeleteDataFloor(d);
    insectDataList[d] = initInsectData;
    ++getInsCnt;
    if (puzzleUICtrl) puzzleUICtrl->SetCageGetCount(getInsCnt);

    if (saveData && saveData->tutorialState == 0) {
        // The tutorial steps run 0, 10, 20 by catches, 30 by a push in AdvanceInsect, and 100 by
        // the last catch. The else chain lets one catch move one step.
        if (stateTutorialSub == 30) {
            stateTutorialSub = 100;
            if (puzzleUICtrl) puzzleUICtrl->UndispTutorialText();
            for (GameObject* obj : {ImageHandTap, ImageHikari1, ImageHikari2})
                if (obj) obj->SetActive(false);
        } else if (stateTutorialSub == 10) {
            stateTutorialSub = 20;
            ShowTutorialHand(9, 110, -50, 0, false);
            if (puzzleUICtrl) puzzleUICtrl->DispTutorialText(2);
            for (GameObject* obj : {ImageHikari1, ImageHikari2})
                if (obj) obj->SetActive(false);
        } else if (stateTutorialSub == 0) {
            stateTutorialSub = 10;
            // On a board of size 4, panel 5 is cell {1, 1}, the one that step 10 accepts; panels 4
            // and 6 lie on either side of it.
            ShowTutorialHand(5, -110, -50, 0, true);
            ShowTutorialFlashes(4, 6);
        }
    }

    Engine::Log::Write("get: " + std::to_string(getInsCnt) + " esc: " + std::to_string(escInsCnt) +
                       " put: " + std::to_string(putInsCnt));
}

void HomeSceneCtrl::AdvanceInsect(int d) {
    // A reference this time, since the hop has to change the stored base cell. The caller has
    // checked that the way ahead is free.
    InsectData& data = insectDataList[d];
    // The old cells are cleared before the new ones are written. The two areas can overlap, and
    // clearing last would wipe part of the insect's new place.
    DeleteDataFloor(d);
    data.masuBase = GetAdvanceMasu(data.masuBase, data.dir);
    PutDataFloor(d, data.masuBase, data.size, data.dir);

    GameObject* insectObj = data.objIdx >= 0 && data.objIdx < INSECT_LIST_MAX ? insectObjList[data.objIdx] : nullptr;
    // The actor has not been told to walk yet, so this is still the place before the hop.
    const Vector3 pos = insectObj ? insectObj->transform.position() : GetInsectPosOnFloor(data, 1.0f);
    GameObject* handObj = useHandObjIdx >= 0 && useHandObjIdx < HAND_OBJ_LIST_MAX ? handObjList[useHandObjIdx] : nullptr;
    if (HandObjCtrl* hand = ActorOf<HandObjCtrl>(handObj)) {
        const HandPlace place = HandPlaceFor(data.dir);
        const float ox = place.x * floorScale, oy = place.y * floorScale;
        // Both points lie behind the insect, at 0.5 and 0.6 of the usual hand offset. For dir 0
        // that is 3.4 and 4.08 times floorScale below it.
        hand->orderStartMakeAdvance({pos.x + 0.5f * ox, pos.y + 0.5f * oy, HAND_OBJ_Z},
                                    {pos.x + 0.6f * ox, pos.y + 0.6f * oy, HAND_OBJ_Z});
    }
    // The target is worked out from the base cell updated above.
    if (auto* actor = ActorOf<InsectObjCtrl>(insectObj)) actor->orderAdvance(GetInsectPosOnFloor(data, 1.0f));

    // A push in any other step leaves the tutorial where it is.
    if (saveData && saveData->tutorialState == 0 && stateTutorialSub == 20) {
        stateTutorialSub = 30;
        ShowTutorialHand(10, 60, 140, 90, false);
        ShowTutorialFlashes(6, 14);
        if (puzzleUICtrl) puzzleUICtrl->DispTutorialText(1);
    }
}

void HomeSceneCtrl::ShowTutorialHand(int panel, float dx, float dy, float angle, bool mirrored) {
    if (!ImageHandTap) return;
    // The offsets are canvas units added after the conversion. If the panel is missing they count
    // from the canvas origin.
    const Vector3 p = panel < FLOOR_LIST_MAX && floorObjList[panel]
                          ? WorldToCanvasPoint(floorObjList[panel]->transform.position())
                          : Vector3{};
    ImageHandTap->SetActive(true);
    ImageHandTap->transform.localPosition = {p.x + dx, p.y + dy, 0};
    if (handTapCtrl) handTapCtrl->InitHandTap(angle, mirrored);
}

void HomeSceneCtrl::ShowTutorialFlashes(int panel1, int panel2) {
    const std::array<std::pair<GameObject*, int>, 2> flashes{{{ImageHikari1, panel1}, {ImageHikari2, panel2}}};
    for (const auto& [obj, panel] : flashes) {
        // A missing image or panel skips that flash alone and leaves it in its present state.
        if (!obj || panel >= FLOOR_LIST_MAX || !floorObjList[panel]) continue;
        obj->SetActive(true);
        obj->transform.localPosition = WorldToCanvasPoint(floorObjList[panel]->transform.position());
        if (auto* flash = obj->GetComponent<Hikari8Ctrl>())
            flash->InitFlush(HIKARI_INTERVAL, 2 * floorObjList[panel]->transform.localScale.x, false);
    }
}
