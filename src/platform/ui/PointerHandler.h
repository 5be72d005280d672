#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// One pointer (the first touch or the left mouse) as the event system hands it on.
struct PointerEvent {
    Vector2 position;       // screen pixels now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the last event
};

// The controls' side of the event system: what an element does with a press, a
// click and a drag. The event system sends a press to the nearest element at or
// above the topmost hit that takes presses, and a drag to the nearest that takes
// drags (a button inside a scroll view: the button is pressed, the view drags;
// once the drag starts the button's press is cancelled).
class PointerHandler {
public:
    virtual ~PointerHandler();

    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    // Drags start at once (sliders) or only past a few pixels (scroll views).
    virtual bool DragNeedsThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerMove(const PointerEvent&) {}  // while pressed
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace Engine
