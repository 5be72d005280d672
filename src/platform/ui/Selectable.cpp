/*
 * Load only stores the path of the target graphic, and Wire later turns it into a pointer, so Load
 * has to run first. IsInteractable keeps no cached answer: each call looks at the control and
 * walks up its parents.
 */
#include "platform/ui/Selectable.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Props.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

void Selectable::Load(const Props& p) {
    interactable = p.Bool("interactable", interactable);
    targetGraphicPath_ = p.String("targetGraphic");
}

void Selectable::Wire(Scene&) {
    // A graphic assigned before wiring wins over the path from the layout.
    if (targetGraphic) return;
    GameObject* obj = targetGraphicPath_.empty() ? gameObject() : FindBelow(targetGraphicPath_);
    if (!obj) {
        Log::Error("UI " + gameObject()->name + ": target graphic \"" + targetGraphicPath_ + "\" not found");
        return;
    }
    targetGraphic = obj->GetComponent<Graphic>();
}

GameObject* Selectable::FindBelow(const std::string& path) const {
    if (path.empty() || path == ".") return gameObject();
    return gameObject()->Find(path);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !enabled || !gameObject()->activeInHierarchy()) return false;
    // The walk starts at this object, so a CanvasGroup on the control itself counts too.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled && !g->interactable)
            return false;
    return true;
}

}  // namespace Engine
