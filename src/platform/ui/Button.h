#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace Engine {

// A control that is clicked by a press that goes down on it and comes up on it. A
// disabled button ignores touches. While pressed (and the pointer is over it) it
// shrinks a little as feedback.
//
// Layout fields: "onClick" ("HomeSceneCtrl.ClickButtonPuzzleStart"), "interactable",
// "targetGraphic".
class Button : public Selectable {
public:
    static constexpr float PRESSED_SCALE = 0.95f;

    void Load(const Props& p) override;
    void Wire(Scene& scene) override;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the named handler, then the listeners, as a click does.
    void Click();

    const std::string& onClickName() const { return handlerName_; }
    // A click would run something: a named handler that resolves, or a listener.
    bool HasHandler();
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void ShowPressed(bool on);

    std::string handlerName_;
    std::function<void(float)> handler_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace Engine
