#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace Engine {

class Graphic;

// Base of the controls that take presses (buttons, toggles, sliders): whether they
// react at all, and the graphic that shows them.
//
// Layout fields: "interactable" (default true), "targetGraphic" (a path below the
// object; default: the object's own graphic).
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;

    void Load(const Props& p) override;
    void Wire(Scene& scene) override;

    // Interactable, enabled, active and not below a CanvasGroup that is not interactable.
    bool IsInteractable() const;
    bool TakesPress() const override { return true; }

protected:
    // The object below this one at a slash path ("" or "." is this object), nullptr when missing.
    GameObject* FindBelow(const std::string& path) const;

private:
    std::string targetGraphicPath_;
};

}  // namespace Engine
