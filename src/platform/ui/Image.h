#pragma once
#include <string_view>

#include "platform/ui/Graphic.h"

namespace Engine {

struct Sprite;

// A sprite (or, without one, a plain coloured rectangle: panels and dimmers)
// stretched over the element's rectangle.
//
// Layout fields: "sprite" (resource path), "color", "raycastTarget" (default true),
// "imageType" ("Simple" / "Filled"), "fillMethod" ("Horizontal", "Vertical",
// "Radial360"), "fillOrigin" (index or "Bottom" / "Right" / "Top" / "Left"),
// "fillAmount", "fillClockwise", "preserveAspect".
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Radial360 origins; Horizontal uses 0 left / 1 right, Vertical 0 bottom / 1 top.
    enum Origin360 { ORIGIN_BOTTOM = 0, ORIGIN_RIGHT = 1, ORIGIN_TOP = 2, ORIGIN_LEFT = 3 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = ORIGIN_BOTTOM;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Load(const Props& p) override;
    void SetSprite(std::string_view resourcePath);  // "" clears; a missing sprite is logged and cleared
    void Draw(const DrawContext& ctx) const override;

private:
    Rect DrawRect(const Rect& r) const;
};

}  // namespace Engine
