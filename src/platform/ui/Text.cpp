/*
 * Holds a text with its font settings and hands it to the painter in screen pixels. SetFont
 * resolves the font name to a file ahead of time, so Draw, which changes no member, only uses the
 * stored result. Draw turns the element's rectangle into an upright screen box, skips what cannot
 * be seen, scales the font size and draws.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Props.h"
#include "platform/engine/Resources.h"

namespace Engine {

Text::Text() {
    raycastTarget = false;
    color = Color::black();
    SetFont(DEFAULT_FONT);
}

void Text::Load(const Props& p) {
    Graphic::Load(p);
    text = p.String("text", text);
    fontSize = p.Float("fontSize", fontSize);
    alignment = ParseAlignment(p.String("alignment"), alignment);
    lineSpacing = p.Float("lineSpacing", lineSpacing);
    keepFont = p.Bool("keepFont", keepFont);
    // Unlike the fields above, a missing "font" does not keep the current one but returns to the
    // default.
    SetFont(p.String("font", DEFAULT_FONT));
}

void Text::SetFont(std::string_view name) {
    // The same name is looked up again only while no file has been found for it.
    if (name == fontName_ && !fontFile_.empty()) return;
    fontName_ = std::string(name);
    fontFile_ = Resources::ResolveFont(name);
}

TextAlign Text::ParseAlignment(std::string_view name, TextAlign fallback) {
    static constexpr std::pair<const char*, TextAlign> names[] = {
        {"UpperLeft", TextAlign::UpperLeft},     {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},   {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},     {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight},
    };
    for (const auto& [n, a] : names)
        if (name == n) return a;
    return fallback;
}

void Text::Draw(const DrawContext& ctx) const {
    if (text.empty()) return;
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    const Matrix4& m = ctx.frame.toScreen;
    const Rect& r = ctx.frame.rect;
    // Texts are drawn upright in the screen box of their rectangle.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed because the element may be rotated: a 100 by 20 rectangle turned
    // by 90 degrees gets a box 20 wide and 100 high.
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : corners) {
        const Vector3 s = m.MultiplyPoint({k.x, k.y, 0});
        x0 = std::min(x0, s.x); x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y); y1 = std::max(y1, s.y);
    }
    const Rect box{x0, y0, x1 - x0, y1 - y0};
    if (ctx.clip) {
        const Rect& k = *ctx.clip;
        // A box that merely touches the clip's edge counts as outside.
        if (box.xMax() <= k.xMin() || box.xMin() >= k.xMax() || box.yMax() <= k.yMin() || box.yMin() >= k.yMax())
            return;
    }
    // The length of the matrix's second row gives the vertical scale, also under rotation when the
    // scale is uniform. At a scale of 2, a fontSize of 40 becomes 80 pixels.
    const float scaleY = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1]);
    const float sizePx = fontSize * scaleY;
    if (sizePx <= 0) return;
    // The box is only tested against the clip above; the lines themselves are cut to it.
    if (ctx.clip) ctx.painter.SetTextClip(ctx.clip);
    ctx.painter.DrawText(text, fontFile_, sizePx, c, alignment, box, lineSpacing);
    // The clip stays set in the painter, so it is removed here to keep it off later texts. The
    // early returns all come before it is set.
    if (ctx.clip) ctx.painter.SetTextClip(nullptr);
}

}  // namespace Engine
