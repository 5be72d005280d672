/*
 * Animates one pooled icon as a small state machine held in stateCtrl. An order places the icon at
 * zero scale, sets its label and picks the start state: 10 for the rising mark, 20 for the
 * bouncing one. Update then runs one state per frame, and the motion inside a state advances by
 * the whole steps that updateCtrl reports, so a frame without steps moves nothing. Both paths end
 * in orderDeactivate, which returns to the idle state 0 and switches the object off.
 */
#include "actors/PenaltyTimeObjCtrl.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

using Engine::Vector3;

namespace {
// Label places in the icon's own units (the clock is 2.56 units wide, the badge
// 1.2): the seconds lost beside the clock, the chain length on the badge's disc.
constexpr Engine::Vector3 PENALTY_LABEL_AT{2.0f, -0.35f, -0.01f};
constexpr float PENALTY_LABEL_SCALE = 0.9f;
constexpr Engine::Vector3 COMBO_LABEL_AT{0, -0.02f, -0.01f};
constexpr float COMBO_LABEL_SCALE = 0.42f;
}  // namespace

void PenaltyTimeObjCtrl::orderActivate(Vector3 pos, float scale) {
    baseScale = scale;
    Place(pos, scale * 1.95f, SPRITE_PENALTY, 10);
    ShowLabel("Sprites/Puzzle/PenaltyMinus3", PENALTY_LABEL_AT, PENALTY_LABEL_SCALE);
}

// Leaves the label hidden, so SetComboNumber has to come after this call; a number given before it
// would be switched off again.
void PenaltyTimeObjCtrl::orderActivateCombo(Vector3 pos, float scale) {
    baseScale = scale;
    Place(pos, scale * 3, SPRITE_COMBO, 20);
    ShowLabel(nullptr, COMBO_LABEL_AT, COMBO_LABEL_SCALE);
}

// Below 2 the label stays as it was, and a chain of 35 shows the sprite for 30. The paths are
// built once and kept, with entries 0 and 1 left empty and never read.
void PenaltyTimeObjCtrl::SetComboNumber(int catches_in_row) {
    static const std::array<std::string, COMBO_NUM_MAX + 1> sprites = [] {
        std::array<std::string, COMBO_NUM_MAX + 1> a;
        for (int n = 2; n <= COMBO_NUM_MAX; ++n) a[n] = "Sprites/Puzzle/ComboNum" + std::to_string(n);
        return a;
    }();
    if (catches_in_row < 2) return;
    ShowLabel(sprites[std::min(catches_in_row, COMBO_NUM_MAX)].c_str(), COMBO_LABEL_AT, COMBO_LABEL_SCALE);
}

Engine::SpriteRenderer* PenaltyTimeObjCtrl::Label() const {
    Engine::Transform* t = transform().Find(LABEL_PATH);
    return t ? t->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

// sprite null: no label.
void PenaltyTimeObjCtrl::ShowLabel(const char* sprite, Vector3 at, float scale) {
    Engine::SpriteRenderer* r = Label();
    if (!r) return;
    Engine::GameObject* obj = r->gameObject();
    obj->SetActive(sprite != nullptr);
    if (!sprite) return;
    r->SetSprite(sprite);
    // The last fade lowered the alpha through this same colour, so a reused label is made opaque
    // here.
    r->color = Engine::Color::white();
    obj->transform.localPosition = at;
    obj->transform.localScale = {scale, scale, 1};
}

// Zero scale keeps the icon out of sight until its first state sets a size in Update. It does not
// activate the object.
void PenaltyTimeObjCtrl::Place(Vector3 pos, float rise, const char* sprite, int state) {
    transform().SetPosition({pos.x, pos.y + rise, -1});
    transform().localScale = {0, 0, 1};
    if (auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>()) r->SetSprite(sprite);
    stateCtrl = state;
}

void PenaltyTimeObjCtrl::orderDeactivate() {
    stateCtrl = 0;
    gameObject()->SetActive(false);
}

void PenaltyTimeObjCtrl::Update() {
    updateCtrl.PreUpdate();
    const int steps = updateCtrl.mUpdateFlame;

    switch (stateCtrl) {
        case 10:
            SetScaleXY(baseScale * 2.5f);
            movePwr = 0.15f;
            stateCtrl = 11;
            break;
        case 11: Rise(steps); break;
        case 20:
            SetScaleXY(baseScale * 6);
            stateCtrl = 21;
            break;
        case 21: Shrink(steps); break;
        case 22: Grow(steps); break;
        // Holds the full size until the timer that Grow set to 0.1 has run out.
        case 23:
            if (updateCtrl.mTimer[0] <= 0) stateCtrl = 24;
            break;
        case 24: FadeOut(steps); break;
        default: break;
    }
}

void PenaltyTimeObjCtrl::SetScaleXY(float s) { transform().localScale = {s, s, 1}; }

// The speed is cut before it is added, so from 0.15 the first step lifts by 0.135. After 48 steps
// it falls below 0.001, about 1.34 units up, and the icon switches off.
void PenaltyTimeObjCtrl::Rise(int steps) {
    if (steps <= 0) return;
    Vector3 p = transform().position();
    bool done = false;
    for (int i = 0; i < steps && !done; ++i) {
        movePwr *= 0.9f;
        p.y += movePwr;
        done = movePwr < 0.001f;
    }
    transform().SetPosition(p);
    if (done) orderDeactivate();
}

// The scale steps work on x; y follows it and z is kept.
void PenaltyTimeObjCtrl::Shrink(int steps) {
    if (steps <= 0) return;
    Vector3& scale = transform().localScale;
    float s = scale.x;
    // From 6 times the base scale the steps give 4.8, then 3.84, which is held at 4; the bounce
    // turns after two steps.
    const float bound = baseScale * 4;
    for (int i = 0; i < steps; ++i) {
        s *= 0.8f;
        if (s <= bound) {
            s = bound;
            stateCtrl = 22;
            break;
        }
    }
    scale.x = scale.y = s;
}

void PenaltyTimeObjCtrl::Grow(int steps) {
    if (steps <= 0) return;
    Vector3& scale = transform().localScale;
    float s = scale.x;
    const float bound = baseScale * 5;
    for (int i = 0; i < steps; ++i) {
        // One step takes 4 to 6, past the bound, so the icon lands on 5 at once.
        s *= 1.5f;
        if (s >= bound) {
            s = bound;
            updateCtrl.mTimer[0] = 0.1f;
            stateCtrl = 23;
            break;
        }
    }
    scale.x = scale.y = s;
}

void PenaltyTimeObjCtrl::FadeOut(int steps) {
    if (steps <= 0) return;
    auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>();
    Vector3& scale = transform().localScale;
    float s = scale.x;
    // The fade keeps no counter: alpha and scale are read back from the objects each frame. Alpha
    // passes 0.1 after 32 steps, when the scale has grown from 5 to about 9.4 times the base.
    float alpha = r ? r->color.a : 1;
    bool done = false;
    for (int i = 0; i < steps && !done; ++i) {
        alpha *= 0.93f;
        s *= 1.02f;
        done = alpha <= 0.1f;
    }
    scale.x = scale.y = s;
    if (r) r->color.a = alpha;
    Engine::SpriteRenderer* label = Label();
    if (label) label->color.a = alpha;
    if (done) {
        // Back to opaque white, so the next use of this pooled icon starts visible.
        if (r) r->color = Engine::Color::white();
        if (label) label->color = Engine::Color::white();
        orderDeactivate();
    }
}
