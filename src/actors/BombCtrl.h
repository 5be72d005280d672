#pragma once

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"

namespace Quorbel {
class AudioCtrl;
}

// The bomb inside the insect timer circle of the puzzle screen, a UI image: it
// throbs while the timer runs, and when the timer breaks it swells in three
// pulses, bursts with a bang, vanishes and reports idle two seconds later. Its
// scale factors are absolute (1 is the element's normal size).
class BombCtrl : public Engine::Behaviour {
public:
    static constexpr const char* SPRITE_BOMB = "Sprites/Puzzle/Bomb";
    static constexpr const char* SPRITE_BREAK1 = "Sprites/Puzzle/BombBreak1";
    static constexpr const char* SPRITE_BREAK2 = "Sprites/Puzzle/BombBreak2";

    void Awake() override;
    void Update() override;

    void ActivateBomb();
    // The whole blast plays whatever the bomb was doing.
    void ExplodeBomb();
    bool IsIdleBomb() const { return stateCtrl == 0; }

    // Set up with the object rather than when it comes into being, so that an
    // order given to a bomb that has not been active yet is not wiped out.
    Quorbel::UpdateCtrl updateCtrl{1};
    Quorbel::AudioCtrl* audioCtrl = nullptr;
    int stateCtrl = 0;

private:
    // Scales by f per step this frame; true once the bound is reached (then the
    // scale is exactly the bound).
    bool ScaleToward(float f, float bound, bool growing);
    void ShowImage(const char* sprite);
};
