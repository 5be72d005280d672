#pragma once
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine {

class SdlPainter;

// A frame without a display: SDL's software renderer drawing into a surface of
// the screen's size, saved as PNG. SDL_VIDEODRIVER doesn't matter.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SdlPainter& painter() { return *painter_; }
    bool SavePng(const std::string& file);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    bool mediaAcquired_ = false;
    int width_, height_;
};

}  // namespace Engine
