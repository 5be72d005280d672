/*
 * Scrolls by moving the content's anchored position while the viewport stays put. Drag events
 * place the content directly; Update measures its speed meanwhile, lets it glide after release and
 * holds it inside the view. Positions and bounds are compared in the local space of the content's
 * parent, the space in which anchored positions are expressed. Wire has to find the viewport and
 * content first; without them, bounds cannot be computed and the content is not moved.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Props.h"
#include "platform/engine/Time.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
// Returns a reference, so the loops over both axes can write as well as read through it.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::Load(const Props& p) {
    contentPath_ = p.String("content");
    viewportPath_ = p.String("viewport");
    horizontal = p.Bool("horizontal", horizontal);
    vertical = p.Bool("vertical", vertical);
    inertia = p.Bool("inertia", inertia);
    decelerationRate = p.Float("decelerationRate", decelerationRate);
}

void ScrollRect::Wire(Scene&) {
    GameObject* self = gameObject();
    auto find = [&](const std::string& path, std::initializer_list<const char*> fallbacks) -> GameObject* {
        // An explicit path is final: if it finds nothing, the fallback names are not tried. "."
        // means this element.
        if (!path.empty()) return path == "." ? self : self->Find(path);
        for (const char* f : fallbacks)
            if (GameObject* o = self->Find(f)) return o;
        return nullptr;
    };
    // A viewport that is already set is kept. The element itself stands in only when no path was
    // given, so a mistyped path is logged instead of hidden.
    if (!viewport) {
        GameObject* v = find(viewportPath_, {"Viewport"});
        if (!v && viewportPath_.empty()) v = self;
        viewport = v ? v->GetComponent<RectTransform>() : nullptr;
        if (!viewport) Log::Error("UI " + self->name + ": viewport \"" + viewportPath_ + "\" not found");
    }
    if (!content) {
        GameObject* c = find(contentPath_, {"Viewport/Content", "Content"});
        content = c ? c->GetComponent<RectTransform>() : nullptr;
        if (!content) Log::Error("UI " + self->name + ": content \"" + contentPath_ + "\" not found");
    }
    // Added only when missing, so wiring again does not stack masks.
    if (viewport && !viewport->gameObject()->GetComponent<RectMask2D>())
        viewport->gameObject()->AddComponent<RectMask2D>();
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& box) const {
    if (!content || !viewport || !content->transform().parent()) return false;
    const Matrix4 toParent = RectTransform::FrameOf(*content->transform().parent()).toScreen.Inverse();
    auto boxOf = [&](const RectTransform& rt) {
        const RectTransform::Frame f = RectTransform::FrameOf(rt.transform());
        const Matrix4 m = toParent * f.toScreen;
        const Rect& r = f.rect;
        // Starts inside out, so the first corner replaces both limits.
        Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        for (Vector2 k : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                          Vector2{r.xMax(), r.yMin()}}) {
            const Vector3 q = m.MultiplyPoint({k.x, k.y, 0});
            b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
            b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
        }
        return b;
    };
    view = boxOf(*viewport);
    box = boxOf(*content);
    // Content smaller than the view is placed by its pivot (top-left pivots keep it at the top left).
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = At(view.max, axis) - At(view.min, axis);
        const float size = At(box.max, axis) - At(box.min, axis);
        // Small content is treated as if it filled the view, which leaves it a single resting
        // place. With a view 400 high, content 100 high and pivot.y = 1, the spare 300 all goes
        // below, so the content rests against the top.
        if (size >= viewSize) continue;
        const float excess = viewSize - size;
        const float pivot = At(content->pivot, axis);
        At(box.min, axis) -= excess * pivot;
        At(box.max, axis) += excess * (1 - pivot);
    }
    return true;
}

// The shift that closes a gap between the content and the edge of the view, zero on axes that do
// not scroll. With the view at 0 to 400 and the box at 20 to 820, minOffset is -20 and the content
// moves down by 20. The box is at least as large as the view, so both sides cannot show a gap at
// once; the small tolerance ignores rounding noise.
Vector2 ScrollRect::ClampOffset() const {
    Bounds view, box;
    if (!ComputeBounds(view, box)) return {};
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float minOffset = At(view.min, axis) - At(box.min, axis);
        const float maxOffset = At(view.max, axis) - At(box.max, axis);
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

// Uses the parent's space because it stays still while the content moves; in the content's own
// space the finger's position would shift with each drag step.
bool ScrollRect::ParentPoint(Vector2 screen, Vector2& local) const {
    if (!content || !content->transform().parent()) return false;
    const Matrix4 m = RectTransform::FrameOf(*content->transform().parent()).toScreen;
    if (m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] == 0) return false;
    const Vector3 p = m.Inverse().MultiplyPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!isActiveAndEnabled() || !content) return;
    // Starts from the press position, so the distance covered before the drag threshold is not
    // lost.
    if (!ParentPoint(e.pressPosition, pointerStart_)) return;
    dragging_ = true;
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vector2 local;
    if (!ParentPoint(e.position, local)) return;
    Vector2 pos = content->anchoredPosition();
    // Measured from the start of the drag instead of adding up deltas, so clamping or rounding in
    // one step does not build up in later ones.
    const Vector2 moved = contentStart_ + (local - pointerStart_);
    if (horizontal) pos.x = moved.x;
    if (vertical) pos.y = moved.y;
    content->SetAnchoredPosition(pos);
    // The new position has to be stored first, because ClampOffset reads the content's bounds from
    // its transform.
    content->SetAnchoredPosition(content->anchoredPosition() + ClampOffset());
}

// The velocity stays as it is, for Update to carry on.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::Update() {
    if (!content) return;
    const float dt = Time::deltaTime();
    Vector2 pos = content->anchoredPosition();
    // No time passed means no speed to measure, and the division below would be by zero.
    if (dt > 0) {
        if (dragging_) {
            // Follow the finger's speed, smoothed, so a release carries it on.
            if (haveLast_) {
                const Vector2 now = (pos - lastPosition_) / dt;
                // Blends towards the latest speed: 16 units in 0.02 s is 800 per second, and a
                // weight of 0.2 takes a velocity of 0 to 160. The cap at 1 prevents overshoot on
                // long frames.
                velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
            }
        } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
            pos = pos + velocity * dt;
            // The rate is the share of speed left after one second, so the decay does not depend
            // on the frame rate: 0.25 over half a second keeps 0.5.
            const float keep = std::pow(decelerationRate, dt);
            velocity = velocity * keep;
            // The decay alone would not reach zero soon, so speeds below one unit per second are
            // cut off.
            if (std::fabs(velocity.x) < 1) velocity.x = 0;
            if (std::fabs(velocity.y) < 1) velocity.y = 0;
            content->SetAnchoredPosition(pos);
        } else if (!inertia) {
            velocity = {};
        }
        if (!dragging_) {
            // Content that changed size or glided past an end is held inside the view.
            const Vector2 off = ClampOffset();
            // Hitting an end stops that axis only; the other may glide on.
            if (off.x != 0) velocity.x = 0;
            if (off.y != 0) velocity.y = 0;
            content->SetAnchoredPosition(content->anchoredPosition() + off);
        }
    }
    // Recorded after the corrections, so the next speed is measured from where the content really
    // ended up.
    lastPosition_ = content->anchoredPosition();
    haveLast_ = true;
}

// 0 when the lower or left edges of content and view meet, 1 when the upper or right ones do. With
// the view at 0 to 400 and the content at -600 to 400, 600 is hidden and the result is (0 + 600) /
// 600 = 1.
float ScrollRect::Normalized(int axis) const {
    Bounds view, box;
    if (!ComputeBounds(view, box)) return 0;
    const float hidden = (At(box.max, axis) - At(box.min, axis)) - (At(view.max, axis) - At(view.min, axis));
    // Nothing is hidden, so there is no range to divide by; the answer tells only whether the
    // content sits below or left of its resting place.
    if (hidden <= 0.001f) return At(view.min, axis) > At(box.min, axis) + 0.001f ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(box.min, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float v) {
    if (!content) return;
    LayoutGroup::Refresh(*content);  // entries made this frame count
    Bounds view, box;
    if (!ComputeBounds(view, box)) return;
    const float hidden = (At(box.max, axis) - At(box.min, axis)) - (At(view.max, axis) - At(view.min, axis));
    // Normalized solved for the content's lower edge: v = 1 with 600 hidden and the view at 0 asks
    // for -600. The difference from the current edge is then added to the position.
    const float wantMin = At(view.min, axis) - Clamp01(v) * std::max(0.0f, hidden);
    Vector2 pos = content->anchoredPosition();
    At(pos, axis) += wantMin - At(box.min, axis);
    content->SetAnchoredPosition(pos);
    content->SetAnchoredPosition(content->anchoredPosition() + ClampOffset());
    StopMovement();
    // Without this, a jump made during a drag would be measured by Update as a burst of speed.
    lastPosition_ = content->anchoredPosition();
}

float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }

}  // namespace Engine
