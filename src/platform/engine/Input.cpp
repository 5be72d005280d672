/*
 * Answers input queries from one installed InputState, or from a default one, so currentInput is
 * never null. BeginFrame must run before a new frame's events are written, or it would wipe their
 * edges.
 */
#include "platform/engine/Input.h"

namespace Engine {
namespace {
InputState fallbackInput;
InputState* currentInput = &fallbackInput;
}  // namespace

void InputState::BeginFrame() {
    // Compacts in place and keeps the order: Ended, Moved, Began becomes two Stationary touches.
    int kept = 0;
    for (int i = 0; i < touchCount; ++i) {
        Touch t = touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
        touches[kept++] = t;
    }
    touchCount = kept;
    // mouseHeld is left alone because it is a lasting state, not an edge.
    mouseDown = false;
    mouseUp = false;
    backDown = false;
}

int Input::touchCount() { return currentInput->touchCount; }
Touch Input::GetTouch(int index) {
    // An index out of range gives a default Touch, whose phase is Began, so callers should check
    // touchCount first.
    return index >= 0 && index < currentInput->touchCount ? currentInput->touches[index] : Touch{};
}
bool Input::mousePresent() { return currentInput->mousePresent; }
Vector3 Input::mousePosition() { return {currentInput->mousePosition.x, currentInput->mousePosition.y, 0}; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && currentInput->mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && currentInput->mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && currentInput->mouseUp; }
bool Input::GetBackKeyDown() { return currentInput->backDown; }
void Input::Use(InputState* state) { currentInput = state ? state : &fallbackInput; }
InputState* Input::Current() { return currentInput; }

}  // namespace Engine
