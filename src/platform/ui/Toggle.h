#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace Engine {

// An on/off control flipped by a click; its checkmark graphic is shown when on.
//
// Layout fields: "isOn", "graphic" (path of the checkmark below the toggle; default
// the first object named "Checkmark" below it), "onValueChanged" (a handler that gets
// 1 when switched on, 0 when off), "interactable", "targetGraphic".
class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;

    void Load(const Props& p) override;
    void Wire(Scene& scene) override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies on a change
    void SetIsOnWithoutNotify(bool on);

    void AddListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void OnPointerClick(const PointerEvent& e) override;

private:
    void ShowGraphic();

    bool isOn_ = true;
    std::string graphicPath_;
    std::string handlerName_;
    std::function<void(float)> handler_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace Engine
