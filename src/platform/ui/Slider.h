#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue set by pressing and dragging along the
// slider. The fill rectangle's anchors and the handle's follow the value.
//
// Layout fields: "minValue", "maxValue", "value", "wholeNumbers", "direction"
// ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"), "fillRect" and
// "handleRect" (paths below the slider), "onValueChanged" (a handler given the
// value), "interactable", "targetGraphic".
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    void Load(const Props& p) override;
    void Wire(Scene& scene) override;

    float value() const { return value_; }
    void SetValue(float v);  // clamped; notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void AddListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    bool TakesDrag() const override { return true; }
    bool DragNeedsThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // Puts the fill and the handle where the value says.
    void UpdateVisuals();

private:
    float Clamped(float v) const;
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    const Transform& Track() const;
    bool TrackPoint(Vector2 screen, Vector2& local) const;
    void DragTo(Vector2 screen);

    float value_ = 0;
    bool dragging_ = false;
    Vector2 grabOffset_;
    std::string fillPath_, handlePath_, handlerName_;
    std::function<void(float)> handler_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace Engine
