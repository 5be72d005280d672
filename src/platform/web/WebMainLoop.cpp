/*
 * Measures the time between animation frames and passes it in seconds to one stored function.
 */
#include "platform/web/WebMainLoop.h"

#include <emscripten.h>

namespace Engine {
namespace {

std::function<void(float)> frameFunction;
double lastMs = -1;

void OnAnimationFrame() {
    const double now = emscripten_get_now();
    const float seconds = lastMs < 0 ? 0.0f : static_cast<float>((now - lastMs) / 1000.0);
    lastMs = now;
    if (frameFunction) frameFunction(seconds);
}

}  // namespace

void WebMainLoop::Run(std::function<void(float)> frame) {
    // Kept outside the call because Emscripten takes a plain function pointer, which cannot carry
    // captures. It is set first, since the last call does not return.
    frameFunction = std::move(frame);
    lastMs = emscripten_get_now();
    // 0 frames a second: the browser's animation frame sets the pace.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}

void WebMainLoop::ResetClock() { lastMs = emscripten_get_now(); }

}  // namespace Engine
