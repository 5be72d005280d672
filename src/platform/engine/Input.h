#pragma once
#include "platform/engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

// What the backend reports for one frame: the touches (first one first) and the
// left mouse button.
struct InputState {
    static constexpr int MAX_TOUCHES = 5;
    int touchCount = 0;
    Touch touches[MAX_TOUCHES];

    bool mousePresent = false;  // desktop: the game reads the mouse instead of touches
    Vector2 mousePosition;
    bool mouseDown = false;  // went down this frame
    bool mouseHeld = false;  // held this frame (including the frame it went down)
    bool mouseUp = false;    // came up this frame
    bool backDown = false;   // the back key (Escape on the desktop) went down this frame

    void BeginFrame();  // drops ended touches, turns moved into stationary, clears edges
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool mousePresent();
    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The back key (Escape, a phone's back button) went down this frame.
    static bool GetBackKeyDown();

    static void Use(InputState* state);  // set by the application (or a test)
    static InputState* Current();
};

}  // namespace Engine
