#pragma once
#include <string>

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Quorbel {
class AudioCtrl;
}

// The pinching hand: a pooled sprite that shows where the player touches the
// board and then plays one short script (a pinch that catches, a pinch that
// misses, or two pokes that push an insect on). The play loop moves it, picks its
// image and angle every frame and chooses the script; the hand only animates and
// plays its sounds. No command checks the state: a new one simply replaces it.
class HandObjCtrl : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    static constexpr const char* SPRITE_OPEN = "Sprites/PickupOpen";    // image 1
    static constexpr const char* SPRITE_CLOSE = "Sprites/PickupClose";  // image 2
    static constexpr const char* SPRITE_TAP = "Sprites/PickupTap";      // image 3

    void Start() override;
    void Update() override;

    // Switched on at the board scale; the caller activates and places the object.
    void orderChangeActive(float scale);
    // 1 open, 2 closed, 3 poking; other numbers are remembered but show nothing new.
    void changeOrderScript(int script_no);
    // Turns the hand by the shortest difference to euler_z.
    void changeOrderEulerZ(float euler_z);
    void orderStartCatchSuccess();
    void orderStartCatchFailure();
    void orderStartMakeAdvance(Vector3 to_pos, Vector3 org_pos);
    // Inactive again; the rotation is kept, so setEulerZ stays its true angle.
    void orderChangeDeactive();
    // Where thumb and index finger meet, in world units. The play loop places the
    // hand so that this point lies on the insect at the follow scale; the pinch
    // scripts shrink and pop the hand about it, so the fist closes on that insect
    // and not on its neighbour behind.
    Vector3 PinchPoint() const;

    // ---- Fields, in declaration order ----
    Quorbel::UpdateCtrl updateCtrl{1};
    Quorbel::AudioCtrl* audioCtrl = nullptr;
    int stateCtrl = 0;
    int setScript = 0;
    int orderScript = 0;
    float setEulerZ = 0;
    float orderEulerZ = 0;
    Vector3 orgPos;
    Vector3 toPos;
    float orgScale = 0;

private:
    void ShowImage(int script_no);
    void SetScaleXY(float s);
    void Grip();  // the shrink every script starts with
    // Scales to s keeping the pinch point where it is.
    void ScaleAboutPinch(float s);
    void PlaySe(const std::string& name, float volume);
};
