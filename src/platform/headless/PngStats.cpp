/*
 * Decodes picture files through SDL_image and either copies their pixels out or measures how
 * varied they are. Read fills a PngStats with the figures and the pixels, which At then looks up
 * without touching the file again. Pixels is a separate path that decodes for itself. Both return
 * a default, empty result when loading or converting fails.
 */
#include "platform/headless/PngStats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Engine {

PixelImage PngStats::Pixels(const std::string& file) {
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return image;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return image;
    image.width = s->w;
    image.height = s->h;
    image.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Rows are copied one at a time because a surface's pitch may exceed width * 4 bytes, while
    // the result is tightly packed.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const Uint8*>(s->pixels) + y * s->pitch, s->w * 4, image.rgba.data() + y * s->w * 4);
    SDL_FreeSurface(s);
    return image;
}

PngStats PngStats::Read(const std::string& file) {
    PngStats stats;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return stats;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return stats;
    stats.loaded = true;
    stats.width = s->w;
    stats.height = s->h;
    stats.pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    std::unordered_set<Uint32> colours;
    double sum = 0, sumSquares = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            stats.pixels[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = p;
            // The cap bounds the set's memory on photo-like pictures; the brightness sums still
            // take in every pixel.
            if (colours.size() < 4096) colours.insert(p);
            const double grey = 0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
            sum += grey;
            sumSquares += grey * grey;
        }
    }
    const double n = static_cast<double>(s->w) * s->h;
    if (n > 0) {
        const double mean = sum / n;
        // Rounding can push the variance of a one-coloured picture slightly below zero, which sqrt
        // would turn into NaN. Half black and half white gives 32512.5 - 127.5 * 127.5 = 16256.25,
        // so a deviation of 127.5.
        stats.standardDeviation = std::sqrt(std::max(0.0, sumSquares / n - mean * mean));
    }
    stats.distinctColours = static_cast<int>(colours.size());
    SDL_FreeSurface(s);
    return stats;
}

unsigned PngStats::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return 0;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

unsigned PngStats::PixelAt(const std::string& file, int x, int y) { return Read(file).At(x, y); }

}  // namespace Engine
