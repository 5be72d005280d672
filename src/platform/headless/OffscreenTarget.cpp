/*
 * Builds a chain of media libraries, surface, software renderer and painter, and takes it down in
 * reverse. If the surface or the renderer can't be made, no painter exists, so callers must check
 * ok() before using painter().
 */
#include "platform/headless/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/services/PngFile.h"

namespace Engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    mediaAcquired_ = SdlRuntime::AcquireMedia();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, height);
}

OffscreenTarget::~OffscreenTarget() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (mediaAcquired_) SdlRuntime::ReleaseMedia();
}

bool OffscreenTarget::SavePng(const std::string& file) {
    if (!renderer_) return false;
    // Both flushes must come before the file is written, the painter's first: its pending draws go
    // to the renderer, whose queued commands then reach the surface's pixels.
    if (painter_) painter_->Flush();
    SDL_RenderFlush(renderer_);
    if (!WritePngFile(surface_, file)) {
        Log::Error("Screenshot: cannot write \"" + file + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
