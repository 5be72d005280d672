#pragma once
#include <string>

struct SDL_Surface;

namespace Engine {

// Writes a surface as a PNG file. The picture is encoded in memory and written
// through Files, so every failure of the file's write and close counts (a full
// device included), which SDL_image's own file writer does not check. On failure
// SDL's error text says why.
bool WritePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace Engine
