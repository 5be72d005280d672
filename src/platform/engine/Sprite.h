#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

// An image resource. Its size in world units is its pixel size / pixelsPerUnit
// (100 reference pixels per unit); the pivot is the centre.
struct Sprite {
    std::string path;      // resource path, "Sprites/Insects/Kanabun"
    std::string file;      // resolved file on disk
    bool isSvg = false;
    float pixelWidth = 0;  // intrinsic size in reference pixels
    float pixelHeight = 0;
    float pixelsPerUnit = 100;
    Vector2 worldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

}  // namespace Engine
