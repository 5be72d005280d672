/*
 * Works out where an element lies by following its parents up to the nearest canvas, or to the
 * screen if there is none, and combining rectangles and matrices on the way back down. No frame is
 * stored here, so a query reflects the current anchors, sizes and transforms, at a cost that grows
 * with depth. A caller already walking down the tree can pass the parent's frame to ChildFrame and
 * avoid the repeated climb. The setters solve the same layout formulas backwards for sizeDelta or
 * localPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Props.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine {

namespace {

// An object without a RectTransform under a canvas stretches over its parent.
constexpr Vector2 STRETCH_MIN{0, 0};
constexpr Vector2 STRETCH_MAX{1, 1};
constexpr Vector2 CENTRE{0.5f, 0.5f};

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// The pivot fraction picks a point between the two anchors. In a parent with x = -100 and width
// 200, anchors 0 and 1 with pivot 0.5 give -100 + 200 * 0.5 = 0; both anchors at 0.25 give -50 for
// any pivot.
Vector2 RectTransform::AnchorReference(const Rect& parent, Vector2 amin, Vector2 amax, Vector2 piv) {
    const Vector2 size{parent.width, parent.height};
    return Vector2{parent.x, parent.y} + Mul(size, amin + Mul(amax - amin, piv));
}

void RectTransform::Load(const Props& p) {
    anchorMin = p.Vec2("anchorMin", anchorMin);
    anchorMax = p.Vec2("anchorMax", anchorMax);
    pivot = p.Vec2("pivot", pivot);
    sizeDelta = p.Vec2("sizeDelta", sizeDelta);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition;
    return {p.x, p.y};
}

// z is left alone, as it still takes part in the matrix built by ChildFrame.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

Rect RectTransform::rect() const { return FrameOf(transform()).rect; }

// Inverts the size formula of ChildFrame: for size 300 in a parent 400 wide with anchors 0.25 and
// 0.75, sizeDelta.x becomes 300 - 200 = 100. An element without a parent is measured against the
// screen.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Transform* parent = transform().parent();
    Rect parentRect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (parent) parentRect = FrameOf(*parent).rect;
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parentRect.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentRect.height * (anchorMax.y - anchorMin.y);
}

Matrix4 RectTransform::localToScreenMatrix() const { return FrameOf(transform()).toScreen; }

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Frame f = FrameOf(transform());
    const Rect& r = f.rect;
    out[0] = f.toScreen.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = f.toScreen.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = f.toScreen.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = f.toScreen.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Vector3 RectTransform::position() const { return FrameOf(transform()).toScreen.MultiplyPoint({0, 0, 0}); }

void RectTransform::SetPosition(Vector3 screen) {
    const Transform* parent = transform().parent();
    Frame pf{{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, Matrix4::Identity()};
    if (parent) pf = FrameOf(*parent);
    // The target is taken into the parent's local space, where anchored positions live; the
    // element's own rotation and scale play no part because they turn about the pivot.
    const Vector3 local = pf.toScreen.Inverse().MultiplyPoint(screen);
    const Vector2 ref = AnchorReference(pf.rect, anchorMin, anchorMax, pivot);
    SetAnchoredPosition(Vector2{local.x, local.y} - ref);
}

RectTransform::Frame RectTransform::ChildFrame(const Transform& child, const Frame& parent) {
    const GameObject* obj = child.gameObject();
    // A canvas supplies its own frame, so the given parent frame is ignored and a nested canvas
    // starts afresh.
    if (const Canvas* canvas = obj->GetComponent<Canvas>()) return canvas->frame();

    const RectTransform* rt = obj->GetComponent<RectTransform>();
    const Vector2 amin = rt ? rt->anchorMin : STRETCH_MIN;
    const Vector2 amax = rt ? rt->anchorMax : STRETCH_MAX;
    const Vector2 piv = rt ? rt->pivot : CENTRE;
    const Vector2 delta = rt ? rt->sizeDelta : Vector2{};
    const float feedback = rt ? rt->feedbackScale : 1.0f;

    const Vector2 parentSize{parent.rect.width, parent.rect.height};
    const Vector2 size = Mul(parentSize, amax - amin) + delta;
    const Vector3 lp = child.localPosition;
    const Vector2 pivotPos = AnchorReference(parent.rect, amin, amax, piv) + Vector2{lp.x, lp.y};

    Frame f;
    // Puts the local origin at the pivot: size 100 and pivot 0.25 give x from -25 to 75.
    f.rect = {-piv.x * size.x, -piv.y * size.y, size.x, size.y};
    // The parent's matrix comes first, since the pivot position is in the parent's units. Scale,
    // including the feedback scale, therefore acts around the pivot and carries down to the
    // children.
    f.toScreen = parent.toScreen * Matrix4::TRS({pivotPos.x, pivotPos.y, lp.z}, child.localEulerAngles,
                                                child.localScale * feedback);
    return f;
}

// The recursion ends at the first object with a canvas or without a parent.
RectTransform::Frame RectTransform::FrameOf(const Transform& t) {
    if (const Canvas* canvas = t.gameObject()->GetComponent<Canvas>()) return canvas->frame();
    if (const Transform* parent = t.parent()) return ChildFrame(t, FrameOf(*parent));
    // Outside any canvas the screen itself is the parent.
    const Frame screen{{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                       Matrix4::Identity()};
    return ChildFrame(t, screen);
}

}  // namespace Engine
