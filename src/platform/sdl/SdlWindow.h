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

// The desktop window: portrait at first, resizable, high-DPI aware, vsync. Its
// drawable pixels are the game's screen, whatever their shape, as a phone of
// that shape would be; the screen fitting adapts the layout. Mouse and touch are
// converted to those pixels with the origin bottom left.
class SdlWindow {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // The drawable size in real pixels (high-DPI), as of the last Poll.
    int width() const { return width_; }
    int height() const { return height_; }

    // Takes the pending events. Mouse state goes into `input` (mousePresent); touch
    // events and mouse presses (as finger 0, for recording) into `events`, up to
    // `capacity`. Returns the count. `ignoreInput` drops them (a replay runs).
    int Poll(InputState& input, TouchEvent* events, int capacity, bool ignoreInput);
    bool quit() const { return quit_; }
    // Escape went down since the last call (the game closes its topmost window;
    // Escape never quits: the window's close button does).
    bool TakeBackKey() {
        const bool down = backKey_;
        backKey_ = false;
        return down;
    }
    // Focus lost or minimised.
    bool inBackground() const { return !focused_ || minimized_; }
    // Waits a little for events while in the background (no busy loop).
    void WaitForEvents(int milliseconds);

    // Puts an event on the desktop's queue as the desktop would send it (tests
    // and manual checks without a window manager).
    enum class DesktopEvent { FocusLost, FocusGained, Minimized, Restored, EscapeDown, EscapeRepeat, Close };
    static void Inject(DesktopEvent event);

    // Asks for a new window size in the desktop's points (the drawable pixels
    // follow at the next Poll, once the desktop has applied it).
    void Resize(int width, int height);

    // Starts a frame on the current drawable size.
    SdlPainter& BeginFrame();
    SdlPainter& painter() { return *painter_; }
    void Present();
    // Reads back the rendered frame (real output pixels) into a PNG.
    bool SavePng(const std::string& file);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    void UpdateSize();
    // Window coordinates (points, y down) to drawable pixels (y up).
    Vector2 ToScreen(float x, float y) const;

    int width_ = 0, height_ = 0;
    bool quit_ = false;
    bool backKey_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool mouseHeld_ = false;
    bool videoAcquired_ = false;
    bool mediaAcquired_ = false;
};

}  // namespace Engine
