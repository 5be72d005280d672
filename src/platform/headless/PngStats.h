#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/PixelImage.h"

namespace Engine {

// Facts about a picture for screenshot checks: not pixel hashes, but whether
// there is something to see.
struct PngStats {
    bool loaded = false;
    int width = 0;
    int height = 0;
    int distinctColours = 0;  // counted up to 4096
    double standardDeviation = 0;  // of the grey level, 0..255

    // Decodes the picture once; its pixels stay with the result for At.
    static PngStats Read(const std::string& file);
    // The colour at (x, y) of the picture read, counted from the top left, as
    // 0xAARRGGBB; 0 when it could not be read or the point lies outside.
    unsigned At(int x, int y) const;
    // The same for one point of a file; it decodes the file on every call, so
    // checks of many points read the picture once and ask At.
    static unsigned PixelAt(const std::string& file, int x, int y);
    // The whole picture as RGBA rows from the top; empty when it can't be read.
    static PixelImage Pixels(const std::string& file);
    // Loaded, more than one colour and visibly varied.
    bool notBlank() const { return loaded && distinctColours > 1 && standardDeviation > 2.0; }

private:
    std::vector<std::uint32_t> pixels;  // width x height, row by row from the top
};

}  // namespace Engine
