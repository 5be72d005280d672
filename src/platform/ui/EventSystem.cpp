/*
 * Turns each frame's mouse or touch state into press, move, drag and click callbacks. ProcessInput
 * picks the source and calls Press, Move and EndPointer, which share one static Pointer between
 * frames. Press finds the handlers by a hit test and remembers them, Move decides when a drag
 * starts, and EndPointer decides whether a release is a click. The handlers are held as plain
 * pointers, so one that is destroyed during a press must first be passed to Forget.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace Engine {

namespace {

class RaycastWalker final : public CanvasWalker {
public:
    RaycastWalker(Vector2 p, std::vector<RaycastResult>& out) : point_(p), out_(out) {}
    void Visit(const Element& e) override {
        if (!e.blocksRaycasts) return;
        if (e.clip && !e.clip->Contains(point_)) return;
        for (const auto& c : e.object.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled || !g->raycastTarget) continue;
            // The object's graphics share this frame, so a miss for one is a miss for all.
            if (!Inside(e.frame)) return;
            out_.push_back({&e.object, g, point_});
            return;  // one entry per object
        }
    }

private:
    bool Inside(const RectTransform::Frame& f) const {
        const Matrix4& m = f.toScreen;
        const float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
        // An element flattened by a zero scale has no inverse matrix and cannot be hit.
        if (det == 0) return false;
        const Vector3 local = m.Inverse().MultiplyPoint({point_.x, point_.y, 0});
        // A negative size still spans a rectangle.
        const Rect r{std::min(f.rect.xMin(), f.rect.xMax()), std::min(f.rect.yMin(), f.rect.yMax()),
                     std::abs(f.rect.width), std::abs(f.rect.height)};
        return r.Contains({local.x, local.y});
    }
    Vector2 point_;
    std::vector<RaycastResult>& out_;
};

// The single pointer in progress.
struct Pointer {
    const Scene* scene = nullptr;
    bool down = false;
    PointerHandler* press = nullptr;
    PointerHandler* drag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
    std::vector<RaycastResult> hits;
};

Pointer& ThePointer() {
    static Pointer p;
    return p;
}

// Climbs from the hit object to the nearest ancestor that takes the event, so a touch on a
// button's label reaches the button. Press and drag are searched separately and may end at
// different objects, such as a button and the scroll view around it.
PointerHandler* FindHandler(GameObject* hit, bool forDrag) {
    for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (!c->enabled) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (forDrag ? h->TakesDrag() : h->TakesPress())) return h;
        }
    }
    return nullptr;
}

GameObject* TopHit(const Scene& scene, Vector2 at) {
    // The hit list lives in the shared pointer, so its storage is reused from one test to the
    // next.
    Pointer& p = ThePointer();
    EventSystem::RaycastAll(scene, at, p.hits);
    return p.hits.empty() ? nullptr : p.hits.front().gameObject;
}

PointerEvent Event(Vector2 at) {
    const Pointer& p = ThePointer();
    // The delta is measured from lastPosition, so the event must be built before that field is
    // updated.
    return {at, p.pressPosition, at - p.lastPosition};
}

float Threshold() {
    // The distance follows the UI scale: a 540 x 960 screen halves it, but it never drops below 3
    // pixels.
    const float s = std::min(Screen::width() / 1080.0f, Screen::height() / 1920.0f);
    return std::max(3.0f, EventSystem::DRAG_THRESHOLD * s);
}

void Clear(Pointer& p) {
    p.down = false;
    p.press = p.drag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
}

void EndPointer(const Scene& scene, Vector2 at, bool released) {
    Pointer& p = ThePointer();
    const PointerEvent ev = Event(at);
    // The click goes to the pressed control only when released over it.
    PointerHandler* under = released ? FindHandler(TopHit(scene, at), false) : nullptr;
    PointerHandler* press = p.press;
    PointerHandler* drag = p.dragging ? p.drag : nullptr;
    const bool click = released && p.eligibleForClick && press && under == press;
    // Cleared before the callbacks, which work from the local copies: a handler that calls Reset
    // or Forget then finds no pointer in progress.
    Clear(p);
    if (press) press->OnPointerUp(ev);
    if (click) press->OnPointerClick(ev);
    if (drag) drag->OnEndDrag(ev);
}

void Move(Vector2 at) {
    Pointer& p = ThePointer();
    if (!p.down) return;
    const PointerEvent ev = Event(at);
    if (p.drag && !p.dragging && (at - p.pressPosition).magnitude() >= Threshold()) {
        p.dragging = true;
        p.drag->OnBeginDrag(ev);
        if (p.press && p.press != p.drag) {
            // Dragging a scroll view over a button does not click the button.
            PointerHandler* press = p.press;
            // Dropped before the callback, so the release does not send this control a second
            // OnPointerUp.
            p.press = nullptr;
            p.eligibleForClick = false;
            press->OnPointerUp(ev);
        }
    }
    // Tested again, because the drag above may have taken the press away.
    if (p.press) p.press->OnPointerMove(ev);
    if (p.dragging && p.drag && (ev.delta.x != 0 || ev.delta.y != 0)) p.drag->OnDrag(ev);
    p.lastPosition = at;
}

void Press(const Scene& scene, Vector2 at) {
    Pointer& p = ThePointer();
    // A press still open, whose release was never seen, ends at its last known position without a
    // click.
    if (p.down) EndPointer(scene, p.lastPosition, false);
    GameObject* top = TopHit(scene, at);
    p.down = true;
    p.pressPosition = p.lastPosition = at;
    p.press = FindHandler(top, false);
    p.drag = FindHandler(top, true);
    p.eligibleForClick = p.press != nullptr;
    const PointerEvent ev = Event(at);
    if (p.press) p.press->OnPointerDown(ev);
    // Such a handler starts dragging at once. Unlike a drag begun in Move, this leaves the press
    // and its click in place.
    if (p.drag && !p.drag->DragNeedsThreshold()) {
        p.dragging = true;
        p.drag->OnBeginDrag(ev);
    }
}

}  // namespace

void EventSystem::RaycastAll(const Scene& scene, Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    RaycastWalker walker(screenPoint, out);
    walker.Walk(scene);
    // The walk visits in drawing order; the topmost element is drawn last.
    std::reverse(out.begin(), out.end());
}

void EventSystem::ProcessInput(Scene& scene, const InputState& in) {
    Pointer& p = ThePointer();
    if (p.scene != &scene) {
        // A press begun in another scene is dropped without callbacks, as its handlers may be gone
        // with that scene.
        Clear(p);
        p.scene = &scene;
    }
    if (in.mousePresent) {
        const Vector2 at = in.mousePosition;
        if (in.mouseDown) Press(scene, at);
        // The release frame moves first too, so a last jump beyond the threshold still becomes a
        // drag and not a click.
        if (in.mouseHeld || in.mouseUp) Move(at);
        if (in.mouseUp && p.down)
            EndPointer(scene, at, true);
        else if (!in.mouseHeld && p.down)
            EndPointer(scene, at, false);  // the button came up unseen (focus lost)
        return;
    }
    if (in.touchCount <= 0) {
        // The touch vanished without an end phase; its last position closes the press, and no
        // click follows.
        if (p.down) EndPointer(scene, p.lastPosition, false);
        return;
    }
    // Only the first touch is followed; further fingers have no effect on the UI.
    const Touch& t = in.touches[0];
    switch (t.phase) {
        case TouchPhase::Began: Press(scene, t.position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: Move(t.position); break;
        case TouchPhase::Ended:
            if (p.down) {
                Move(t.position);
                EndPointer(scene, t.position, true);
            }
            break;
        case TouchPhase::Canceled:
            if (p.down) EndPointer(scene, t.position, false);
            break;
    }
}

void EventSystem::Forget(const PointerHandler* handler) {
    Pointer& p = ThePointer();
    // Clearing the fields ends this handler's part in the gesture without calling it, while down
    // stays set for the other handler.
    if (p.press == handler) {
        p.press = nullptr;
        p.eligibleForClick = false;
    }
    if (p.drag == handler) {
        p.drag = nullptr;
        p.dragging = false;
    }
}

void EventSystem::Reset() {
    Pointer& p = ThePointer();
    Clear(p);
    p.scene = nullptr;
}

}  // namespace Engine
