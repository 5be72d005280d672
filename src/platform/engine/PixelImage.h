#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A picture in memory: RGBA bytes, rows from the top. A capture of the drawn
// frame comes as one.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4; }
    // Writes the picture as a PNG; false (and an error line) if it is empty or cannot be written.
    bool SavePng(const std::string& file) const;
};

}  // namespace Engine
