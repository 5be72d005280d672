/*
 * Turns pointer events into clicks. Load keeps the handler's name, Wire looks it up once the scene
 * is known, and Click runs the handler and then the listeners. A press that slides off the button
 * restores its full size but stays pressed, so sliding back shrinks it again.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Props.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

void Button::Load(const Props& p) {
    Selectable::Load(p);
    handlerName_ = p.String("onClick");
}

void Button::Wire(Scene& scene) {
    Selectable::Wire(scene);
    scene_ = &scene;
    if (handlerName_.empty()) return;
    handler_ = scene.ResolveHandler(handlerName_);
    if (!handler_)
        Log::Error("UI " + gameObject()->name + ": onClick handler \"" + handlerName_ + "\" not found");
}

void Button::Click() {
    // A handler whose behaviour came later (a template copied after the scene) is found now.
    if (!handler_ && !handlerName_.empty() && scene_) handler_ = scene_->ResolveHandler(handlerName_);
    if (handler_) handler_(0);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

bool Button::HasHandler() {
    // The lookup is repeated on each call until it succeeds; then the result is kept.
    if (!handler_ && !handlerName_.empty() && scene_) handler_ = scene_->ResolveHandler(handlerName_);
    return handler_ != nullptr || !listeners_.empty();
}

void Button::ShowPressed(bool on) {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->feedbackScale = on ? PRESSED_SCALE : 1.0f;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ShowPressed(true);
}

void Button::OnPointerMove(const PointerEvent& e) {
    // A press refused by a disabled button leaves pressed_ false, so later moves show no feedback.
    if (!pressed_) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    // Measured at full size, so the shrunken button does not flicker at its edge.
    rt->feedbackScale = 1;
    const bool inside = RectTransformUtility::RectangleContainsScreenPoint(*rt, e.position);
    ShowPressed(inside);
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ShowPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) {
    // Asked again here, because the button may have been disabled between press and release.
    if (IsInteractable()) Click();
}

}  // namespace Engine
