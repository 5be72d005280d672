/*
 * Turns a pointer position into a value and the value into anchor positions. A press or drag is
 * mapped into the track's coordinates, made a fraction of its length, and passed through
 * SetNormalizedValue to SetValue, which clamps, redraws and notifies. The track is the parent of
 * the handle or fill, so Wire has to find those before the first press. The grab offset taken on a
 * press is used by each drag that follows it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Props.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Slider::Load(const Props& p) {
    Selectable::Load(p);
    minValue = p.Float("minValue", minValue);
    maxValue = p.Float("maxValue", maxValue);
    wholeNumbers = p.Bool("wholeNumbers", wholeNumbers);
    const std::string d = p.String("direction", "LeftToRight");
    direction = d == "RightToLeft"   ? Direction::RightToLeft
              : d == "BottomToTop"   ? Direction::BottomToTop
              : d == "TopToBottom"   ? Direction::TopToBottom
                                     : Direction::LeftToRight;
    // The range and wholeNumbers have to be read before this, because Clamped uses them: with 0 to
    // 10 and whole numbers, 3.6 is stored as 4.
    value_ = Clamped(p.Float("value", value_));
    fillPath_ = p.String("fillRect");
    handlePath_ = p.String("handleRect");
    handlerName_ = p.String("onValueChanged");
}

void Slider::Wire(Scene& scene) {
    Selectable::Wire(scene);
    scene_ = &scene;
    // Leaves a target set from code alone and accepts a missing path in silence. The error covers
    // both a missing object and one without a RectTransform.
    auto link = [&](const std::string& path, RectTransform*& target, const char* what) {
        if (target || path.empty()) return;
        GameObject* obj = FindBelow(path);
        target = obj ? obj->GetComponent<RectTransform>() : nullptr;
        if (!target) Log::Error("UI " + gameObject()->name + ": " + what + " \"" + path + "\" not found");
    };
    link(fillPath_, fillRect, "fillRect");
    link(handlePath_, handleRect, "handleRect");
    if (!handlerName_.empty()) {
        handler_ = scene.ResolveHandler(handlerName_);
        if (!handler_)
            Log::Error("UI " + gameObject()->name + ": onValueChanged handler \"" + handlerName_ + "\" not found");
    }
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // The ends may be given in either order, as a range of 10 down to 0 is allowed.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero, so they give 0. A falling range works too: from 10 to 0,
    // the value 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0.0f : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Clamped(v);
    // Compared after clamping, so dragging on past an end does not notify again: at 1 in a range
    // of 0 to 1, a request for 5 stops here.
    if (next == value_) return;
    SetValueWithoutNotify(next);
    // A handler that could not be resolved in Wire gets another try at each change.
    if (!handler_ && !handlerName_.empty() && scene_) handler_ = scene_->ResolveHandler(handlerName_);
    if (handler_) handler_(value_);
    // Listeners run after the handler and read value_ afresh, so they see the newer value if the
    // handler has set one.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](value_);
}

// Only the anchors along the slider's axis change. At 0.25 the fill spans 0 to 0.25 and the handle
// sits at 0.25; reversed, the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (fillRect) {
        set(fillRect->anchorMin, Reversed() ? 1 - t : 0);
        set(fillRect->anchorMax, Reversed() ? 1 : t);
    }
    if (handleRect) {
        set(handleRect->anchorMin, Reversed() ? 1 - t : t);
        set(handleRect->anchorMax, Reversed() ? 1 - t : t);
    }
}

// The rectangle the value is read along: the handle's area, else the fill's, else the slider.
const Transform& Slider::Track() const {
    // The parent is measured, not the handle, because the handle moves with the value.
    if (handleRect && handleRect->transform().parent()) return *handleRect->transform().parent();
    if (fillRect && fillRect->transform().parent()) return *fillRect->transform().parent();
    return transform();
}

bool Slider::TrackPoint(Vector2 screen, Vector2& local) const {
    const RectTransform::Frame f = RectTransform::FrameOf(Track());
    const Matrix4& m = f.toScreen;
    // A zero determinant means the track is flattened on screen, for example by a scale of 0, and
    // the matrix has no inverse.
    if (m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] == 0) return false;
    const Vector3 p = m.Inverse().MultiplyPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

void Slider::DragTo(Vector2 screen) {
    Vector2 local;
    if (!TrackPoint(screen, local)) return;
    const Rect r = RectTransform::FrameOf(Track()).rect;
    local = local - grabOffset_;
    // With a track from x = -100 and 200 wide, a local x of 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed. A track without length gives 0 before the reversal.
    const float along = Vertical() ? (r.height != 0 ? (local.y - r.y) / r.height : 0)
                                   : (r.width != 0 ? (local.x - r.x) / r.width : 0);
    SetNormalizedValue(Reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    dragging_ = true;
    grabOffset_ = {};
    // Grabbing the handle keeps it under the finger instead of jumping to it.
    Vector2 local;
    if (handleRect && TrackPoint(e.position, local)) {
        // The hit is tested in the handle's own coordinates, so its rotation and scale are
        // respected.
        const RectTransform::Frame hf = RectTransform::FrameOf(handleRect->transform());
        const Vector3 hp = hf.toScreen.Inverse().MultiplyPoint({e.position.x, e.position.y, 0});
        if (hf.rect.Contains({hp.x, hp.y})) {
            const RectTransform::Frame track = RectTransform::FrameOf(Track());
            const Vector3 centre = track.toScreen.Inverse().MultiplyPoint(
                hf.toScreen.MultiplyPoint({hf.rect.center().x, hf.rect.center().y, 0}));
            // Measured in track coordinates, as DragTo subtracts it there: a press at 55 on a
            // handle centred at 50 stores 5, and a drag to 75 then reads as 70. The press alone
            // leaves the value unchanged.
            grabOffset_ = local - Vector2{centre.x, centre.y};
            return;
        }
    }
    DragTo(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    // Checked again on each move, so a slider switched off in the middle of a drag stops following
    // the pointer.
    if (dragging_ && IsInteractable()) DragTo(e.position);
}

void Slider::OnPointerUp(const PointerEvent&) { dragging_ = false; }

}  // namespace Engine
