#include "actors/HandObjCtrl.h"

#include <charconv>
#include <cmath>
#include <string>

#include "audio/AudioCtrl.h"
#include "data/BoardConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteRenderer.h"

namespace {
constexpr float FOLLOW_SCALE = 1.25f;  // while following the finger
constexpr float GRIP_SCALE = 0.75f;

// Made once, so a script's sounds allocate nothing.
const std::string SE_PICKUP_OK = "SePickupOk";
const std::string SE_PICKUP_NG = "SePickupNg";
const std::string SE_PICK_HIT = "SePickHit";

// The shortest text that reads back as the same float ("170", "-0.5").
std::string FloatText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool IsHalfTurn(float a) { return std::fabs(std::fabs(a) - 180.0f) < 0.001f; }

// The pinch point in the sprite's own units per unit of scale: the play loop puts
// the hand at the insect plus its offset times the board scale while the hand is
// shown at 1.25 times the board scale.
constexpr float PINCH_X = -Kivrel::BoardConstants::HAND_OBJ_OFFSET_X / FOLLOW_SCALE;
constexpr float PINCH_Y = -Kivrel::BoardConstants::HAND_OBJ_OFFSET_Y / FOLLOW_SCALE;
}  // namespace

void HandObjCtrl::Start() { audioCtrl = &Quorbel::AudioCtrl::GetInstance(); }

// ---- commands ----

void HandObjCtrl::orderChangeActive(float scale) {
    orgScale = scale;
    setScript = orderScript = 1;
    ShowImage(1);
    SetScaleXY(scale * FOLLOW_SCALE);
    stateCtrl = 10;
}

void HandObjCtrl::changeOrderScript(int script_no) {
    orderScript = script_no;
    if (orderScript != setScript && orderScript >= 1 && orderScript <= 3) {
        ShowImage(orderScript);
        SetScaleXY(orgScale * FOLLOW_SCALE);
    }
    setScript = orderScript;
}

void HandObjCtrl::changeOrderEulerZ(float euler_z) {
    orderEulerZ = euler_z;
    if (orderEulerZ == setEulerZ) return;
    float delta = orderEulerZ - setEulerZ;
    if (delta > 180) delta -= 360;
    else if (delta <= -180) delta += 360;
    Engine::Log::Write("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! " + FloatText(setEulerZ) + " to " +
                       FloatText(orderEulerZ) + " EulerAngle=" + FloatText(delta));
    // A turn about the world z axis. The pool sits at the scene root, so that is
    // the local z angle, turned the other way while the hand is mirrored by
    // exactly one half turn about x or y.
    Vector3& e = transform().localEulerAngles;
    const bool mirrored = IsHalfTurn(e.x) != IsHalfTurn(e.y);
    float z = e.z + (mirrored ? -delta : delta);
    if (z > 180) z -= 360;
    else if (z <= -180) z += 360;
    e.z = z;
    setEulerZ = orderEulerZ;
}

void HandObjCtrl::orderStartCatchSuccess() { stateCtrl = 20; }
void HandObjCtrl::orderStartCatchFailure() { stateCtrl = 30; }

void HandObjCtrl::orderStartMakeAdvance(Vector3 to_pos, Vector3 org_pos) {
    orgPos = org_pos;
    toPos = to_pos;
    stateCtrl = 40;
}

void HandObjCtrl::orderChangeDeactive() {
    orderScript = 0;
    stateCtrl = 0;
    setScript = 0;
    gameObject()->SetActive(false);
}

// ---- frame ----

void HandObjCtrl::Update() {
    updateCtrl.PreUpdate();
    float& timer = updateCtrl.mTimer[0];
    const bool due = timer <= 0;

    switch (stateCtrl) {
        // A good pinch: shut, pop up a little, gone.
        case 20:
            ShowImage(2);
            PlaySe(SE_PICKUP_OK, 0.7f);
            ScaleAboutPinch(orgScale * GRIP_SCALE);
            timer = 0.2f;
            stateCtrl = 21;
            break;
        case 21: {
            if (!due) break;
            ScaleAboutPinch(transform().localScale.x * 1.5f);
            timer = 0.2f;
            stateCtrl = 22;
            break;
        }
        case 22:
            if (due) orderChangeDeactive();
            break;

        // A miss: shut, open, shut again more quietly, open, gone.
        case 30:
            ShowImage(2);
            PlaySe(SE_PICKUP_NG, 0.7f);
            ScaleAboutPinch(orgScale * GRIP_SCALE);
            timer = 0.05f;
            stateCtrl = 31;
            break;
        case 31:
            if (!due) break;
            ShowImage(1);
            timer = 0.05f;
            stateCtrl = 32;
            break;
        case 32:
            if (!due) break;
            ShowImage(2);
            PlaySe(SE_PICKUP_NG, 0.3f);
            timer = 0.05f;
            stateCtrl = 33;
            break;
        case 33:
            if (!due) break;
            ShowImage(1);
            timer = 0.2f;
            stateCtrl = 34;
            break;
        case 34:
            if (due) orderChangeDeactive();
            break;

        // A push: jab in, back, in again, gone.
        case 40:
            ShowImage(3);
            PlaySe(SE_PICK_HIT, 0.5f);
            Grip();
            transform().SetPosition(toPos);
            timer = 0.05f;
            stateCtrl = 41;
            break;
        case 41:
            if (!due) break;
            transform().SetPosition(orgPos);
            timer = 0.05f;
            stateCtrl = 42;
            break;
        case 42:
            if (!due) break;
            PlaySe(SE_PICK_HIT, 0.7f);
            transform().SetPosition(toPos);
            timer = 0.2f;
            stateCtrl = 44;
            break;
        case 44:
            if (due) orderChangeDeactive();
            break;
        default:
            break;  // 0 off, 10 following: the play loop does the work
    }
}

// ---- helpers ----

void HandObjCtrl::ShowImage(int script_no) {
    static constexpr const char* sprites[] = {SPRITE_OPEN, SPRITE_CLOSE, SPRITE_TAP};
    if (auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>()) r->SetSprite(sprites[script_no - 1]);
}

void HandObjCtrl::SetScaleXY(float s) { transform().localScale = {s, s, 1}; }

void HandObjCtrl::Grip() { SetScaleXY(orgScale * GRIP_SCALE); }

Engine::Vector3 HandObjCtrl::PinchPoint() const {
    const Engine::Transform& t = gameObject()->transform;
    const float a = t.localEulerAngles.z * Engine::Deg2Rad;
    const float s = t.localScale.x;
    const float x = PINCH_X * s, y = PINCH_Y * s;
    const Vector3 p = t.position();
    return {p.x + x * std::cos(a) - y * std::sin(a), p.y + x * std::sin(a) + y * std::cos(a), p.z};
}

void HandObjCtrl::ScaleAboutPinch(float s) {
    const Vector3 before = PinchPoint();
    SetScaleXY(s);
    const Vector3 after = PinchPoint();
    Vector3 p = transform().position();
    transform().SetPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
}

void HandObjCtrl::PlaySe(const std::string& name, float volume) {
    if (audioCtrl) audioCtrl->PlayOneShot(name, volume);
}
