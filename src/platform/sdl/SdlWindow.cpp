/*
 * Opens the window and its renderer and turns SDL's event queue into mouse state, touch events and
 * flags for quit, back key, focus and minimising. Positions come out in renderer pixels with y up,
 * though SDL gives window points or fractions with y down. The conversions and the painter rely on
 * width_ and height_, which UpdateSize keeps equal to the renderer's output. A frame is drawn
 * between BeginFrame, which hands out the painter, and Present, which shows the result.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/services/PngFile.h"

namespace Engine {

// Any failure returns early and leaves the later members null, which the destructor and Poll allow
// for. BeginFrame, Present and SavePng use the painter unchecked, so they need a window that
// opened fully.
SdlWindow::SdlWindow() {
    videoAcquired_ = SdlRuntime::AcquireVideo();
    mediaAcquired_ = SdlRuntime::AcquireMedia();
    if (!videoAcquired_) return;
    window_ = SDL_CreateWindow("ポプリノ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                               DEFAULT_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, DEFAULT_WIDTH / 4, DEFAULT_HEIGHT / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing in software when no accelerated renderer can be made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
        return;
    }
    // Comes before the painter, which is built with the real output height.
    UpdateSize();
    painter_ = std::make_unique<SdlPainter>(renderer_, height_);
    painter_->SetStandIns(true);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // info starts zeroed, so a failed query leaves a null name and logs "?".
    Log::Write(std::string("Window: renderer ") + (info.name ? info.name : "?"));
}

SdlWindow::~SdlWindow() {
    // Torn down in reverse order of creation: the painter draws through the renderer, and the
    // renderer belongs to the window.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (mediaAcquired_) SdlRuntime::ReleaseMedia();
    if (videoAcquired_) SdlRuntime::ReleaseVideo();
}

void SdlWindow::UpdateSize() {
    int w = 0, h = 0;
    // A failed query or an empty output keeps the last good size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Log::Write("Window: screen " + std::to_string(w) + "x" + std::to_string(h));
}

// Scales window points to pixels and flips y. With an 800x600 window on a 1600x1200 output, (100,
// 50) is doubled to (200, 100) and becomes (200, 1100).
Vector2 SdlWindow::ToScreen(float x, float y) const {
    // On a high-DPI display the window's points are fewer than its pixels.
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    const float sx = pw > 0 ? static_cast<float>(width_) / pw : 1;
    const float sy = ph > 0 ? static_cast<float>(height_) / ph : 1;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

// Returns how many touch events were written. The queue is drained even when input is ignored or
// the array is full, so stale events do not turn up in a later frame; quit and window events are
// handled either way.
int SdlWindow::Poll(InputState& input, TouchEvent* events, int capacity, bool ignoreInput) {
    int count = 0;
    auto push = [&](int finger, TouchPhase phase, Vector2 p) {
        // Events beyond the capacity are dropped.
        if (!ignoreInput && count < capacity) events[count++] = {finger, phase, p};
    };
    // A resize takes effect before this frame's positions are converted.
    if (renderer_) UpdateSize();
    auto logical = [&](float x, float y) { return ToScreen(x, y); };  // y down to y up
    input.mousePresent = !ignoreInput;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            // Key repeats are skipped, so holding Escape down counts as one press.
            case SDL_KEYDOWN:
                // Escape (or a phone's back key) is the game's: it closes the topmost window.
                if (!ignoreInput && e.key.repeat == 0 &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    backKey_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The canvas texture's pixels are gone.
                if (painter_) painter_->InvalidateOutput();
                break;
            case SDL_WINDOWEVENT:
                // Shown again, exposed or resized, the window's pixels may be
                // gone: its next frame is drawn whole.
                if (painter_ && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
                    e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.window.event != SDL_WINDOWEVENT_ENTER &&
                    e.window.event != SDL_WINDOWEVENT_LEAVE)
                    painter_->InvalidateOutput();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Updated at once, so positions later in this same queue are converted
                        // with the new size.
                        if (renderer_) UpdateSize();
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ignoreInput || e.button.button != SDL_BUTTON_LEFT) break;
                input.mousePosition = logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                input.mouseDown = true;
                mouseHeld_ = true;
                // SDL also reports a touch as a mouse press, marked with this id. Such a press
                // moves the mouse state but pushes nothing, or one tap would arrive as two
                // touches. The real mouse is finger 0.
                if (e.button.which != SDL_TOUCH_MOUSEID) push(0, TouchPhase::Began, input.mousePosition);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ignoreInput || e.button.button != SDL_BUTTON_LEFT) break;
                input.mousePosition = logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                input.mouseUp = true;
                mouseHeld_ = false;
                if (e.button.which != SDL_TOUCH_MOUSEID) push(0, TouchPhase::Ended, input.mousePosition);
                break;
            case SDL_MOUSEMOTION:
                if (ignoreInput) break;
                input.mousePosition = logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Movement without the button held only updates the position; a drag also becomes
                // a Moved touch.
                if (mouseHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
                    push(0, TouchPhase::Moved, input.mousePosition);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, y down.
                const Vector2 p{e.tfinger.x * width_, (1 - e.tfinger.y) * height_};
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                // Touch ids are large; keep them small and stable for the game.
                push(static_cast<int>(e.tfinger.fingerId & 0x7fffffff) + 1, phase, p);
                break;
            }
            default:
                break;
        }
    }
    // mouseHeld_ lasts between calls, so a button pressed in an earlier frame still counts as held
    // without a new event.
    input.mouseHeld = mouseHeld_ && !ignoreInput;
    return count;
}

// Posts a made-up event to SDL's own queue, so that the next Poll handles it by the same path as a
// real one.
void SdlWindow::Inject(DesktopEvent event) {
    SDL_Event e{};
    auto window = [&](Uint8 what) {
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
    };
    switch (event) {
        case DesktopEvent::FocusLost: window(SDL_WINDOWEVENT_FOCUS_LOST); break;
        case DesktopEvent::FocusGained: window(SDL_WINDOWEVENT_FOCUS_GAINED); break;
        case DesktopEvent::Minimized: window(SDL_WINDOWEVENT_MINIMIZED); break;
        case DesktopEvent::Restored: window(SDL_WINDOWEVENT_RESTORED); break;
        case DesktopEvent::EscapeDown:
        case DesktopEvent::EscapeRepeat:
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            // A repeat is marked as SDL marks it, which makes Poll pass over it.
            e.key.repeat = event == DesktopEvent::EscapeRepeat ? 1 : 0;
            e.key.keysym.sym = SDLK_ESCAPE;
            break;
        case DesktopEvent::Close: e.type = SDL_QUIT; break;
    }
    SDL_PushEvent(&e);
}

void SdlWindow::Resize(int width, int height) {
    // The stored size is not touched here; UpdateSize picks up the new one from the renderer.
    if (window_) SDL_SetWindowSize(window_, width, height);
}

// With a null event SDL only waits, for the given time at most, and leaves what arrived in the
// queue for Poll.
void SdlWindow::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

SdlPainter& SdlWindow::BeginFrame() {
    // The size is read again because it may have changed since Poll, and the painter's height must
    // match the output drawn to.
    UpdateSize();
    // A null rectangle sets the viewport back to the whole output.
    SDL_RenderSetViewport(renderer_, nullptr);
    painter_->SetLogicalHeight(height_);
    painter_->SetRasterScale(1);
    return *painter_;
}

void SdlWindow::Present() {
    // Flushed first, so that drawing the painter still holds is part of the frame shown.
    painter_->Flush();
    SDL_RenderPresent(renderer_);
    painter_->EndFrame();
}

// Reads the renderer's current pixels back into a surface and writes them as a PNG. Returns false,
// after logging when the read or the write fails.
bool SdlWindow::SavePng(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    painter_->Flush();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // The surface has the same format as the one asked for, so rows are written straight into it
    // at its own pitch.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                           surface->pitch) == 0;
    // A failed read skips the writing, so no file is made from unread pixels.
    const bool saved = read && WritePngFile(surface, file);
    if (!saved) Log::Error("Screenshot: cannot write \"" + file + "\": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace Engine
