#pragma once

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class SpriteRenderer;
}

// A floating icon over an insect: the penalty-time mark of an escape, which pops
// up and drifts upwards, or the combo mark of a quick catch, which bounces in
// and fades out. A pooled sprite; it switches itself off when done.
class PenaltyTimeObjCtrl : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    static constexpr const char* SPRITE_PENALTY = "Sprites/Puzzle/PenaltyTime";
    static constexpr const char* SPRITE_COMBO = "Sprites/Puzzle/ComboIcon";

    void Update() override;

    // pos: the insect; scale: the board scale. The caller activates the object first.
    void orderActivate(Vector3 pos, float scale);
    void orderActivateCombo(Vector3 pos, float scale);
    void orderDeactivate();
    // The number on the combo mark: how many catches in a row (2 and more; shown
    // up to COMBO_NUM_MAX). Given after orderActivateCombo; the penalty mark
    // carries its "-3" by itself.
    void SetComboNumber(int catches_in_row);

    static constexpr int COMBO_NUM_MAX = 30;
    static constexpr const char* LABEL_PATH = "Label";

    // Set up with the object rather than in its first frame, so that an order given
    // before a pooled icon's first frame is not wiped out.
    Quorbel::UpdateCtrl updateCtrl{1};
    int stateCtrl = 0;
    float baseScale = 0;
    float movePwr = 0;

private:
    void Place(Vector3 pos, float rise, const char* sprite, int state);
    void SetScaleXY(float s);
    void Rise(int steps);
    void Shrink(int steps);
    void Grow(int steps);
    void FadeOut(int steps);
    void ShowLabel(const char* sprite, Vector3 at, float scale);
    Engine::SpriteRenderer* Label() const;
};
