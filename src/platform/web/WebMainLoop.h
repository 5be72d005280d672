#pragma once
#include <functional>

namespace Engine {

// The browser owns the frame loop: a game frame runs in each animation frame the
// browser grants (none while the page is hidden). Only built for the web.
class WebMainLoop {
public:
    // Calls `frame` with the seconds since the previous call, once per animation
    // frame, for as long as the page lives. Does not return (the calling
    // function's locals stay valid, as the browser keeps its stack).
    static void Run(std::function<void(float seconds)> frame);
    // The next frame counts from now: no frame time passes for an absence.
    static void ResetClock();
};

}  // namespace Engine
