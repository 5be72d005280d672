#pragma once
#include "platform/engine/Component.h"

namespace Engine {

// Fades and locks a whole UI subtree: its alpha multiplies every colour below it,
// interactable false disables the controls below it, blocksRaycasts false takes the
// subtree out of the hit test.
//
// Layout fields: "alpha", "interactable", "blocksRaycasts".
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Load(const Props& p) override;
};

}  // namespace Engine
