#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace Engine {

class RectTransform;

// A scroll view: dragging moves its content inside the viewport, clamped so the
// content never leaves a gap, and it glides on a little after release. The
// viewport clips what lies outside it (a RectMask2D is added to it if missing).
//
// Layout fields: "content" (path below the view; default "Viewport/Content" or
// "Content"), "viewport" (default "Viewport", else the view itself), "horizontal"
// (default false), "vertical" (default true), "inertia", "decelerationRate".
class ScrollRect : public Behaviour, public PointerHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Vector2 velocity;                 // canvas units per second

    void Load(const Props& p) override;
    void Wire(Scene& scene) override;
    void Update() override;

    // 0 shows the bottom (left) end of the content, 1 the top (right) end.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    struct Bounds { Vector2 min, max; };
    // The view's and the content's boxes in the coordinates of the content's parent.
    bool ComputeBounds(Bounds& view, Bounds& contentBox) const;
    // How far the content must move so it covers the view (0 when it does).
    Vector2 ClampOffset() const;
    bool ParentPoint(Vector2 screen, Vector2& local) const;
    void SetNormalized(int axis, float v);
    float Normalized(int axis) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 lastPosition_;
    bool haveLast_ = false;
    std::string contentPath_, viewportPath_;
};

}  // namespace Engine
