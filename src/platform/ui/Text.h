#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Painter.h"
#include "platform/ui/Graphic.h"

namespace Engine {

// UTF-8 text laid out in the element's rectangle (wrapped to its width, line breaks
// kept). fontSize is in canvas units and grows with the canvas scale and the
// element's scale.
//
// Layout fields: "text", "font" (a font name: "Mplus1-Black", "mplus-1p-black"),
// "fontSize", "color", "alignment" ("UpperLeft" ... "MiddleCenter" ... "LowerRight"),
// "lineSpacing", "raycastTarget" (default false), "keepFont" (default false: the
// language's font replaces the layout's; true for figures, which keep their face).
class Text : public Graphic {
public:
    static constexpr const char* DEFAULT_FONT = "Mplus1-Black";

    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::UpperLeft;
    float lineSpacing = 1;
    bool keepFont = false;

    Text();
    void Load(const Props& p) override;

    // Sets the font by name; the file is looked up once per change.
    void SetFont(std::string_view name);
    const std::string& font() const { return fontName_; }
    const std::string& fontFile() const { return fontFile_; }

    void Draw(const DrawContext& ctx) const override;

    // "MiddleCenter" -> TextAlign::MiddleCenter; unknown names give the fallback.
    static TextAlign ParseAlignment(std::string_view name, TextAlign fallback);

private:
    std::string fontName_;
    std::string fontFile_;
};

}  // namespace Engine
