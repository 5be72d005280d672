/*
 * Moves one board insect as a state machine: orders check the current state and set a target, and
 * Update then carries the state on by the frame's steps. A flight goes from 10 (waiting) through
 * 11 (swelling), 12 (flying) and 13 (landing) to 20 (resting); hops run from 30 to 39. A catch
 * runs from 40 to 44 and stops in 50, an escape from 60 through 61 to 0. States share moveVec,
 * moveRot, scaleVal and the first timer, so whoever changes the state must first set what the next
 * one reads.
 */
#include "actors/InsectObjCtrl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"

using Engine::Vector3;

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float FLIGHT_TURN_STEP = 0.00349066f;  // 0.2 degrees
constexpr float ESCAPE_TURN_STEP = 0.00174533f;  // 0.1 degrees
// Reached after 50 steps of turning the same way.
constexpr float ESCAPE_TURN_MAX = 0.0872665f;    // 5 degrees
constexpr float PINCH_LIFT = 1.15f;
constexpr float MISSED_TIME = 0.4f;  // seconds the miss mark lasts
// The miss fade counts one frame step as this many seconds, so its 0.4 s last about 20 steps.
constexpr float STEP_TIME = 0.02f;            // a pinched insect grows this much at once

// A positive angle turns counterclockwise. Setting z to 0 keeps a flying insect at its depth while
// it steers.
void Turn(Vector3& v, float r) {
    const float c = std::cos(r), s = std::sin(r);
    const float x = v.x * c - v.y * s;
    const float y = v.x * s + v.y * c;
    v = {x, y, 0};
}

// Compared with squared limits to save the root: 1.0 means one unit, 0.01 a tenth of a unit. Depth
// counts too.
float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
}  // namespace

// ---- helpers ----

bool InsectObjCtrl::Refuse(const char* order, bool accepted) const {
    // True means the caller must return before it changes anything, so a refused order leaves the
    // insect as it was apart from a log line.
    if (accepted) return false;
    Engine::Log::Write(std::string("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!ERROR: ") + order +
                       " stateCtrl=" + std::to_string(stateCtrl));
    return true;
}

// Angle 0 faces up and 90 faces left, (-1, 0). ApplyFacing does the reverse, so the two must keep
// the same convention.
Vector3 InsectObjCtrl::FacingVec() const {
    const float t = transform().localEulerAngles.z * Engine::Deg2Rad;
    return {-std::sin(t), std::cos(t), 0};
}

void InsectObjCtrl::ApplyFacing() {
    if (IsHornet()) {
        // A hornet isn't tilted along its path; a half turn about y makes it face right.
        transform().localEulerAngles = moveVec.x < 0 ? Vector3{0, 0, 0} : Vector3{0, 180, 0};
        return;
    }
    const float m = moveVec.magnitude();
    if (m <= 0) return;  // no heading to face
    // acos gives 0 to 180 without a side, so the sign comes from x: heading (1, 0) gives 90 and
    // becomes -90. The clamp guards against rounding just past 1, where acos would return NaN.
    const float a = std::acos(std::clamp(moveVec.y / m, -1.0f, 1.0f)) * RAD_TO_DEG;
    transform().localEulerAngles = {0, 0, moveVec.x > 0 ? -a : a};
}

void InsectObjCtrl::SetScale(float s) { transform().localScale = {s, s, 1}; }
float InsectObjCtrl::ScaleX() const { return transform().localScale.x; }

void InsectObjCtrl::SetSpriteFly(bool fly) {
    if (auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>()) r->SetSprite(fly ? flySprite : restSprite);
}

void InsectObjCtrl::SetZ(float z) {
    Vector3 p = transform().position();
    p.z = z;
    transform().SetPosition(p);
}

// ---- commands ----

void InsectObjCtrl::orderInstantiate(Vector3 from_pos, Vector3 to_pos, float move_pwr, Vector3 euler_angles,
                                     float scale, const std::string& name) {
    // An insect that ended a catch in state 50 must go through orderDeactivate before it can be
    // used again.
    if (Refuse("orderInstantiate", stateCtrl == 0)) return;
    toPos = to_pos;
    eulerAngles = euler_angles;
    insectName = name;
    restSprite = "Sprites/Insects/" + name;
    flySprite = restSprite + "_fly";
    scaleBase = scale;
    SetScale(scale);
    // The heading comes from the angle the transform has now; euler_angles is kept for the
    // landing.
    moveVec = FacingVec() * move_pwr;
    SetSpriteFly(true);
    scaleVal = ScaleX();
    transform().SetPosition(from_pos);
    updateCtrl.mTimer[0] = 0;
    stateCtrl = 10;
}

void InsectObjCtrl::orderReput(Vector3 to_pos, Vector3 euler_angles, float wait) {
    // An insect still under way from an earlier reshuffle (11 to 13) is taken
    // too: refusing it would leave it landing on its old cell while the board
    // holds it at the new one.
    const bool underWay = stateCtrl >= 11 && stateCtrl <= 13;
    // Insects being caught (40 to 50) or escaping (60, 61) are left out, so a reshuffle can't pull
    // them back.
    const bool ok = stateCtrl == 10 || underWay || (stateCtrl >= 20 && stateCtrl <= 29) || stateCtrl == 30 ||
                    stateCtrl == 39;
    if (Refuse("orderReput", ok)) return;
    toPos = to_pos;
    eulerAngles = euler_angles;
    if (underWay) {
        ReAim();
        return;
    }
    // Speed per step grows with the insect's size, and the random share keeps a reshuffled group
    // from flying in lockstep.
    moveVec = FacingVec() * (Engine::Random::Range(0.7f, 0.85f) * scaleBase);
    SetSpriteFly(true);
    scaleVal = ScaleX();
    updateCtrl.mTimer[0] = wait;
    stateCtrl = 10;
}

// Re-aims an insect in the air at the new toPos from where it is; it is airborne
// already, so there is no wait. A swelling one flies there once the swell is
// done; a flying one turns towards it with a fresh flight allowance; a landing
// one takes to the air again at take-off speed.
void InsectObjCtrl::ReAim() {
    if (stateCtrl == 11) return;
    if (stateCtrl == 13) {
        // Landing eases towards the target without using moveVec, which is therefore out of date;
        // the new heading comes from the angle shown.
        moveVec = FacingVec() * (Engine::Random::Range(0.7f, 0.85f) * scaleBase);
        // Landing also eases z towards the target, so the flight depth has to be restored.
        SetZ(-0.5f);
    }
    moveRot = 0;
    isPlusMoveCross = true;
    updateCtrl.mTimer[0] = 10;  // the flight allowance
    stateCtrl = 12;
}

void InsectObjCtrl::orderAdvance(Vector3 to_pos) {
    if (Refuse("orderAdvance", (stateCtrl >= 20 && stateCtrl <= 29) || stateCtrl == 39)) return;
    toPos = to_pos;
    // The direction is fixed here for the whole walk; UpdateHop only multiplies it by the hop
    // length.
    moveVec = (to_pos - transform().position()).normalized();
    updateCtrl.mTimer[0] = 0;
    stateCtrl = 30;
}

void InsectObjCtrl::orderEndOfAdvance() {
    if (Refuse("orderEndOfAdvance", stateCtrl == 39)) return;
    // Hops leave the insect tilted 10 degrees to one side, so its resting angle is put back.
    transform().localEulerAngles = eulerAngles;
    stateCtrl = 20;
}

void InsectObjCtrl::orderCatch(Vector3 to_pos) {
    if (Refuse("orderCatch", stateCtrl >= 20 && stateCtrl <= 29)) return;
    const float r1 = Engine::Random::Range(0.0f, 1.0f);
    const float r2 = Engine::Random::Range(0.0f, 0.5f);
    // Scatters the landing spots of caught insects: x by up to 0.5 either way, y from 0.4 below to
    // 0.1 above the target.
    toPos = {to_pos.x + r1 - 0.5f, to_pos.y + r2 - 0.4f, to_pos.z};
    stateCtrl = 40;
}

void InsectObjCtrl::orderEscape(Vector3 to_pos, Vector3 move_vec) {
    // An insect swelling, flying or landing (11 to 13) is refused here, unlike in orderReput.
    const bool ok = stateCtrl == 10 || (stateCtrl >= 20 && stateCtrl <= 29) || stateCtrl == 30 || stateCtrl == 39;
    if (Refuse("orderEscape", ok)) return;
    toPos = to_pos;
    moveVec = move_vec;
    SetSpriteFly(true);
    scaleVal = ScaleX();
    SetZ(-0.5f);
    stateCtrl = 60;
}

void InsectObjCtrl::orderDeactivate() {
    stateCtrl = 0;
    if (missedTime > 0) {  // a pooled insect comes back untinted
        missedTime = 0;
        if (auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>()) r->color = Engine::Color::white();
    }
    transform().SetPosition({0, 100, 0});
    gameObject()->SetActive(false);
}

// Flight, landing and a hornet's hover read toPos afresh and follow the change, but hops keep the
// heading set by orderAdvance.
void InsectObjCtrl::SetToPos(Vector3 pos) { toPos = pos; }

// Another miss during the fade starts it again at full red.
void InsectObjCtrl::ShowMissed() { missedTime = MISSED_TIME; }

// Red fading back to white; only the tint changes, so position, scale and angle
// stay the states' own.
void InsectObjCtrl::UpdateMissed(int steps) {
    if (missedTime <= 0) return;
    missedTime = std::max(0.0f, missedTime - steps * STEP_TIME);
    auto* r = gameObject()->GetComponent<Engine::SpriteRenderer>();
    if (!r) return;
    const float k = missedTime / MISSED_TIME;  // 1 at the miss, 0 when over
    // Halfway through, k is 0.5 and green and blue stand at 0.7; alpha is left alone.
    r->color = {1, 1 - 0.6f * k, 1 - 0.6f * k, r->color.a};
}

// ---- frame ----

void InsectObjCtrl::Update() {
    updateCtrl.PreUpdate();
    const int steps = updateCtrl.mUpdateFlame;
    UpdateMissed(steps);
    float& timer = updateCtrl.mTimer[0];

    switch (stateCtrl) {
        case 10:
            if (timer > 0) break;
            SetZ(-0.5f);
            stateCtrl = 11;
            break;
        case 11: {
            if (steps <= 0) break;
            bool done = false;
            for (int i = 0; i < steps && !done; ++i) {
                scaleVal *= 1.02f;
                // From the base scale this takes 10 steps; steps left over in the frame are
                // dropped, not spent on flying.
                if (scaleVal > scaleBase * 1.2f) {
                    scaleVal = scaleBase * 1.2f;
                    done = true;
                }
            }
            SetScale(scaleVal);
            if (done) {
                moveRot = 0;
                isPlusMoveCross = true;
                timer = 10;  // the flight allowance
                stateCtrl = 12;
            }
            break;
        }
        case 12: UpdateFlight(steps); break;
        case 13: UpdateLanding(steps); break;
        case 20: UpdateHover(steps); break;
        case 30:
            if (timer > 0) break;
            UpdateHop();
            break;
        case 40:
            timer = 0.2f;
            SetZ(-1);
            // Lifted a little by the fingers at once, so the player sees which
            // insect was caught before the pop; the pop starts from the resting size.
            scaleVal = ScaleX();
            SetScale(scaleVal * PINCH_LIFT);
            stateCtrl = 41;
            break;
        case 41:
            if (timer > 0) break;
            // scaleVal still holds the size before the lift, so a resting size of 1 goes to 1.15
            // and then 1.5, not 1.725.
            SetScale(1.5f * scaleVal);
            SetZ(-1);
            timer = 0.2f;
            stateCtrl = 42;
            break;
        case 42:
            if (timer > 0) break;
            // UpdateToss takes 0.01 off before each move, so with a target lower down the insect
            // rises 0.14, 0.13 and so on, 1.05 units in all, before it falls.
            moveVec = {0, 0.15f, 0};
            // The toss shrinks from the popped size, so that is read back first.
            scaleVal = ScaleX();
            stateCtrl = 43;
            break;
        case 43: UpdateToss(steps); break;
        case 44: UpdateWhirl(steps); break;
        case 60: UpdateEscapeSwell(steps); break;
        case 61: UpdateEscapeFlight(steps); break;
        default: break;
    }
}

// Steers by turning the heading a little more on each step for as long as the target stays on the
// same side, which gives curved paths. When the target changes sides the turn starts again from
// zero. Such a path could circle its target, so once the timer runs out the next move goes
// straight onto it.
void InsectObjCtrl::UpdateFlight(int steps) {
    if (steps <= 0) return;
    const float left = updateCtrl.mTimer[0];
    // The sharpest turn per step narrows as time runs out: 45 degrees with 10 s left, 10 degrees
    // from 3 s down.
    const float limit = (std::max(left - 3.0f, 0.0f) * 5.0f + 10.0f) * Engine::Deg2Rad;
    bool arrived = false;
    for (int i = 0; i < steps && !arrived; ++i) {
        const Vector3 p = transform().position();
        const Vector3 d = toPos - p;
        // Positive when the target lies to the left of the heading: flying up (0, 1) with the
        // target at (-1, 0) gives 1, and a positive turn leads left.
        const float cross = moveVec.x * d.y - d.x * moveVec.y;
        if (cross > 0) {
            if (!isPlusMoveCross) moveRot = 0;
            moveRot += FLIGHT_TURN_STEP;
            isPlusMoveCross = true;
            moveRot = std::min(moveRot, limit);
        } else {
            if (isPlusMoveCross) moveRot = 0;
            moveRot -= FLIGHT_TURN_STEP;
            isPlusMoveCross = false;
            moveRot = std::max(moveRot, -limit);
        }
        Turn(moveVec, moveRot);
        if (updateCtrl.mTimer[0] <= 0) moveVec = d;  // allowance used up: land on the target
        transform().SetPosition(p + moveVec);
        // p is the position before the move, so moveVec is added again to test where the insect is
        // now.
        arrived = SqrMagnitude(toPos - (p + moveVec)) <= 1.0f;
    }
    ApplyFacing();
    if (arrived) {
        scaleVal = ScaleX();
        stateCtrl = 13;
    }
}

// Covers a tenth of the remaining distance per step, so from one unit away it needs 22 steps to
// come within 0.1 and is then put exactly on the cell. Scale and angle ease along with it.
void InsectObjCtrl::UpdateLanding(int steps) {
    if (steps <= 0) return;
    float f = transform().localEulerAngles.z;
    for (int i = 0; i < steps; ++i) {
        const Vector3 d = toPos - transform().position();
        if (SqrMagnitude(d) < 0.01f) {
            transform().SetPosition(toPos);
            SetSpriteFly(false);
            SetScale(scaleBase);
            if (!IsHornet()) transform().localEulerAngles = eulerAngles;
            stateCtrl = 20;
            // Returning here skips the lines after the loop, which would overwrite the resting
            // scale and angle with the eased ones.
            return;
        }
        transform().SetPosition(transform().position() + d * 0.1f);
        scaleVal = std::max(scaleVal * 0.98f, scaleBase);
        float delta = eulerAngles.z - f;
        // Takes the shorter way round: from -170 to 170 the difference of 340 becomes -20.
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        f += delta * 0.1f;
    }
    SetScale(scaleVal);
    if (!IsHornet()) transform().localEulerAngles = {0, 0, f};
}

// Bobs a hornet half its base scale above and below toPos; other insects rest still. The speed is
// renewed at both ends and decays in between, but not below 0.005, so the hornet still reaches the
// far end.
void InsectObjCtrl::UpdateHover(int steps) {
    if (!IsHornet()) return;
    for (int i = 0; i < steps; ++i) moveHovering = std::max(moveHovering * 0.95f, 0.005f);
    // The move itself is once per frame.
    Vector3 p = transform().position();
    // Here the flag means moving up; UpdateHop uses the same flag for the side of the tilt.
    if (flgSwing) {
        p.y += moveHovering;
        if (p.y >= toPos.y + 0.5f * scaleBase) {
            p.y = toPos.y + 0.5f * scaleBase;
            flgSwing = false;
            moveHovering = scaleBase * 0.07f;
        }
    } else {
        p.y -= moveHovering;
        if (p.y <= toPos.y - 0.5f * scaleBase) {
            p.y = toPos.y - 0.5f * scaleBase;
            flgSwing = true;
            moveHovering = scaleBase * 0.07f;
        }
    }
    transform().SetPosition(p);
}

// Makes one hop per call, with a pause of 0.1 s after it, and rocks the insect 10 degrees to
// alternate sides of its resting angle.
void InsectObjCtrl::UpdateHop() {
    float a;
    if (flgSwing) {
        a = eulerAngles.z + 10;
        if (a > 180) a -= 360;
    } else {
        a = eulerAngles.z - 10;
        if (a <= -180) a += 360;
    }
    flgSwing = !flgSwing;
    transform().localEulerAngles = {eulerAngles.x, eulerAngles.y, a};

    const float h = scaleBase * 1.3f;  // hop length
    Vector3 p = transform().position();
    const Vector3 d = toPos - p;
    // The last hop is cut short to end on the target: at base scale 1 and distance 3, two hops of
    // 1.3 leave 0.4 and the third lands. State 39 then waits for the next order.
    if (SqrMagnitude(d) <= h * h) {
        transform().SetPosition(toPos);
        stateCtrl = 39;
    } else {
        p.x += moveVec.x * h;
        p.y += moveVec.y * h;
        // The cap keeps z from passing the target's; a z that starts above it drops to it at the
        // first hop.
        p.z = std::min(toPos.z, p.z + moveVec.z * h);
        transform().SetPosition(p);
    }
    updateCtrl.mTimer[0] = 0.1f;
}

// Throws the caught insect up and lets it fall to toPos.y, while x closes 6 percent of its gap per
// step and the scale shrinks to no less than 0.7 of the base.
void InsectObjCtrl::UpdateToss(int steps) {
    if (steps <= 0) return;
    for (int i = 0; i < steps; ++i) {
        const Vector3 p = transform().position();
        moveVec.y -= 0.01f;  // gravity
        transform().SetPosition(
            {p.x + moveVec.x + (toPos.x - p.x) * 0.06f, std::max(p.y + moveVec.y, toPos.y), p.z + moveVec.z});
        scaleVal = std::max(scaleVal * 0.98f, scaleBase * 0.7f);
        // Tests the height before clamping, so the step that would touch or pass the target's
        // height ends the toss.
        if (p.y + moveVec.y <= toPos.y) {
            scaleVal = ScaleX();
            // Between 5 and 11 degrees per step, turning either way.
            rotAngle = Engine::Random::Range(0.0f, 6.0f) + 5;
            if (Engine::Random::Range(0, 11) % 2 == 0) rotAngle = -rotAngle;
            stateCtrl = 44;
            break;
        }
    }
    SetScale(scaleVal);
}

void InsectObjCtrl::UpdateWhirl(int steps) {
    if (steps <= 0) return;
    for (int i = 0; i < steps; ++i) {
        // The whirl uses up the stored resting angle, which the next orderInstantiate sets again.
        eulerAngles.z += rotAngle;
        if (eulerAngles.z > 180) eulerAngles.z -= 360;
        else if (eulerAngles.z <= -180) eulerAngles.z += 360;
        scaleVal *= 0.99f;
        if (scaleVal < scaleBase * 0.5f) {
            scaleVal = scaleBase * 0.5f;
            // No case in Update handles 50, so the insect stays at half size until
            // orderDeactivate.
            stateCtrl = 50;
            break;
        }
    }
    SetScale(scaleVal);
    transform().localEulerAngles = eulerAngles;
}

void InsectObjCtrl::UpdateEscapeSwell(int steps) {
    if (steps <= 0) return;
    bool done = false;
    for (int i = 0; i < steps && !done; ++i) {
        scaleVal *= 1.05f;
        // From the base scale this takes 9 steps, after which the steering values are cleared for
        // the flight.
        if (scaleVal > scaleBase * 1.5f) {
            scaleVal = scaleBase * 1.5f;
            done = true;
        }
    }
    SetScale(scaleVal);
    if (done) {
        moveRot = 0;
        isPlusMoveCross = true;
        stateCtrl = 61;
    }
}

// Steers like UpdateFlight but more gently: the turn grows to 5 degrees at most, and when the
// target changes sides it is halved, not dropped. There is no time allowance.
void InsectObjCtrl::UpdateEscapeFlight(int steps) {
    if (steps <= 0) return;
    bool gone = false;
    for (int i = 0; i < steps && !gone; ++i) {
        const Vector3 p = transform().position();
        const float cross = moveVec.x * (toPos.y - p.y) - (toPos.x - p.x) * moveVec.y;
        if (cross > 0) {
            if (!isPlusMoveCross) moveRot *= 0.5f;
            isPlusMoveCross = true;
            moveRot = std::min(moveRot + ESCAPE_TURN_STEP, ESCAPE_TURN_MAX);
        } else {
            if (isPlusMoveCross) moveRot *= 0.5f;
            isPlusMoveCross = false;
            moveRot = std::max(moveRot - ESCAPE_TURN_STEP, -ESCAPE_TURN_MAX);
        }
        Turn(moveVec, moveRot);
        transform().SetPosition(p + moveVec);
        scaleVal = std::max(scaleVal * 0.98f, scaleBase * 0.8f);
        // Only the height counts, so the insect is gone once level with toPos, however far off it
        // is sideways.
        gone = p.y + moveVec.y >= toPos.y;
    }
    SetScale(scaleVal);
    ApplyFacing();
    if (gone) {
        // State 0 lets orderInstantiate take the insect again without a call to orderDeactivate.
        stateCtrl = 0;
        gameObject()->SetActive(false);  // where it is, not parked
    }
}
