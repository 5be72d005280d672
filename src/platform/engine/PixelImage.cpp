/*
 * Writes an in-memory picture to a PNG file through a temporary SDL surface.
 */
#include "platform/engine/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"
#include "platform/services/PngFile.h"

namespace Engine {

bool PixelImage::SavePng(const std::string& file) const {
    // Also catches a buffer too short for width * height * 4 bytes, which the surface would
    // otherwise read past.
    if (empty()) {
        Log::Error("Picture: nothing to write to \"" + file + "\"");
        return false;
    }
    // The surface only borrows the bytes; IMG_SavePNG does not change them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && WritePngFile(surface, file);
    if (!saved) Log::Error("Picture: cannot write \"" + file + "\": " + SDL_GetError());
    // Frees the surface alone; the pixels still belong to rgba.
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

}  // namespace Engine
