/*
 * Keeps an on/off state and mirrors it in the enabled flag of a graphic. A click goes through
 * SetIsOn, which ignores an unchanged state, updates the graphic and then tells the layout's
 * handler followed by the listeners. Wire has to run after Load, since it resolves the names
 * stored there.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Props.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {
// Searches depth first: everything below one child is looked at before the next sibling, and the
// first match in that order wins.
GameObject* FindNamed(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject()->name == name) return c->gameObject();
        if (GameObject* found = FindNamed(*c, name)) return found;
    }
    return nullptr;
}
}  // namespace

void Toggle::Load(const Props& p) {
    Selectable::Load(p);
    isOn_ = p.Bool("isOn", isOn_);
    graphicPath_ = p.String("graphic");
    handlerName_ = p.String("onValueChanged");
}

void Toggle::Wire(Scene& scene) {
    Selectable::Wire(scene);
    scene_ = &scene;
    if (!graphic) {
        GameObject* obj = graphicPath_.empty() ? FindNamed(transform(), "Checkmark") : FindBelow(graphicPath_);
        if (obj) graphic = obj->GetComponent<Graphic>();
        // Only a path named in the layout is reported; a toggle without a "Checkmark" is accepted.
        if (!obj && !graphicPath_.empty())
            Log::Error("UI " + gameObject()->name + ": graphic \"" + graphicPath_ + "\" not found");
    }
    if (!handlerName_.empty()) {
        handler_ = scene.ResolveHandler(handlerName_);
        if (!handler_)
            Log::Error("UI " + gameObject()->name + ": onValueChanged handler \"" + handlerName_ + "\" not found");
    }
    ShowGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Tries again for a handler that was not available in Wire.
    if (!handler_ && !handlerName_.empty() && scene_) handler_ = scene_->ResolveHandler(handlerName_);
    if (handler_) handler_(on ? 1.0f : 0.0f);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    // Only the graphic component is switched, so its object stays active.
    if (graphic) graphic->enabled = isOn_;
}

}  // namespace Engine
