#pragma once
#include <string>

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class SpriteRenderer;
}

// The actor of one pooled insect on the board: flies in to its cell, rests, hops
// forward when pushed, is pinched and tossed into the cage when caught, and flies
// off when it escapes. It holds no board logic; the scene controller commands it
// with order... operations and polls it with the Is... queries.
class InsectObjCtrl : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    static constexpr float HOVER_INIT_VALUE = 0.07f;

    void Update() override;

    // Commands. Each is accepted only in the states its comment names; otherwise
    // it logs an error line and changes nothing.
    void orderInstantiate(Vector3 from_pos, Vector3 to_pos, float move_pwr, Vector3 euler_angles, float scale,
                          const std::string& name);                // 0
    void orderReput(Vector3 to_pos, Vector3 euler_angles, float wait);  // 10, 20-29, 30, 39
    void orderAdvance(Vector3 to_pos);                             // 20-29, 39
    void orderEndOfAdvance();                                      // 39
    void orderCatch(Vector3 to_pos);                               // 20-29
    void orderEscape(Vector3 to_pos, Vector3 move_vec);            // 10, 20-29, 30, 39
    void orderDeactivate();                                        // any
    void SetToPos(Vector3 pos);                                    // any
    // A pinch that did not take: the insect flushes red for a moment, whatever
    // it is doing, so the player sees which one refused.
    void ShowMissed();
    bool IsShowingMissed() const { return missedTime > 0; }

    bool IsStateMoving() const { return stateCtrl >= 10 && stateCtrl < 20; }
    bool IsStateOrder() const { return stateCtrl >= 20 && stateCtrl < 30; }
    bool IsStateCompAdvance() const { return stateCtrl == 39; }
    bool IsStateCompCatch() const { return stateCtrl == 50; }

    // ---- Fields, in declaration order ----
    Quorbel::UpdateCtrl updateCtrl{1};
    int stateCtrl = 0;
    Vector3 toPos;
    Vector3 moveVec;
    float moveRot = 0;
    bool isPlusMoveCross = false;
    float scaleBase = 0;
    float scaleVal = 0;
    Vector3 eulerAngles;
    float rotAngle = 0;
    std::string insectName;
    bool flgSwing = false;
    float moveHovering = HOVER_INIT_VALUE;

private:
    float missedTime = 0;  // seconds of the miss mark left
    void UpdateMissed(int steps);
    bool IsHornet() const { return insectName == "BigBee"; }
    bool Refuse(const char* order, bool accepted) const;  // logs when not accepted
    Vector3 FacingVec() const;  // unit heading of the current z rotation
    void ApplyFacing();
    void SetScale(float s);
    float ScaleX() const;
    void SetSpriteFly(bool fly);
    void SetZ(float z);
    void ReAim();  // orderReput on an insect in the air

    void UpdateFlight(int steps);
    void UpdateLanding(int steps);
    void UpdateHover(int steps);
    void UpdateHop();
    void UpdateToss(int steps);
    void UpdateWhirl(int steps);
    void UpdateEscapeSwell(int steps);
    void UpdateEscapeFlight(int steps);

    // Sprite paths, built once per order so frames allocate nothing.
    std::string restSprite;
    std::string flySprite;
};
