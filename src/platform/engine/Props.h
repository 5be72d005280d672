#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// Read-only view of one component's or object's entry in a layout file, so that
// components can read their fields without knowing the file format.
class Props {
public:
    virtual ~Props() = default;
    virtual bool Has(std::string_view key) const = 0;
    virtual float Float(std::string_view key, float fallback = 0) const = 0;
    virtual int Int(std::string_view key, int fallback = 0) const = 0;
    virtual bool Bool(std::string_view key, bool fallback = false) const = 0;
    virtual std::string String(std::string_view key, std::string_view fallback = {}) const = 0;
    // [x, y] or [x, y, z]; missing parts keep the fallback's.
    virtual Vector3 Vec3(std::string_view key, Vector3 fallback = {}) const = 0;
    virtual Vector2 Vec2(std::string_view key, Vector2 fallback = {}) const = 0;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    virtual Color ColorValue(std::string_view key, Color fallback = Color::white()) const = 0;
    virtual std::vector<std::string> Strings(std::string_view key) const = 0;
};

}  // namespace Engine
