#pragma once
#include <memory>
#include <string>

#include "platform/engine/Input.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class SdlPainter;

// One touch event as the backend saw it (screen pixels, origin bottom left).
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// The desktop window: portrait, resizable, high-DPI aware, letterboxed to the
// logical screen (the game always sees 1080 x 1920), vsync. Mouse and touch are
// converted to logical pixels with the origin bottom left.
class SdlWindow {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    SdlWindow(int logicalWidth, int logicalHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }

    // Takes the pending events. Mouse state goes into `input` (mousePresent); touch
    // events and mouse presses (as finger 0, for recording) into `events`, up to
    // `capacity`. Returns the count. `ignoreInput` drops them (a replay runs).
    int Poll(InputState& input, TouchEvent* events, int capacity, bool ignoreInput);
    bool quit() const { return quit_; }
    // Focus lost or minimised.
    bool inBackground() const { return !focused_ || minimized_; }
    // Waits a little for events while in the background (no busy loop).
    void WaitForEvents(int milliseconds);

    // Starts a frame: clears, and tells the painter the real output scale.
    SdlPainter& BeginFrame();
    void Present();
    // Reads back the rendered frame (real output pixels) into a PNG.
    bool SavePng(const std::string& file);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    int logicalWidth_, logicalHeight_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool mouseHeld_ = false;
    bool videoAcquired_ = false;
    bool mediaAcquired_ = false;
};

}  // namespace Engine
