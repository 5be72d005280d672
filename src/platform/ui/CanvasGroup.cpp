/*
 * Reads the group's settings with their present values as defaults, and holds alpha between 0 and
 * 1.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Math.h"
#include "platform/engine/Props.h"

namespace Engine {

void CanvasGroup::Load(const Props& p) {
    alpha = Clamp01(p.Float("alpha", alpha));
    interactable = p.Bool("interactable", interactable);
    blocksRaycasts = p.Bool("blocksRaycasts", blocksRaycasts);
}

}  // namespace Engine
