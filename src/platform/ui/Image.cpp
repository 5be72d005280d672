/*
 * Turns an element's frame and fill settings into triangles for the painter: a single quad for
 * whole images and linear fills, a fan around the centre for radial ones. Shapes are worked out in
 * the element's local coordinates, and each vertex then goes through the frame's matrix to the
 * screen. Texture coordinates are measured against the whole drawn rectangle, so a partial fill
 * uncovers part of the sprite instead of squeezing it. Draw keeps no state between calls, so a
 * changed field shows at the next one.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Painter.h"
#include "platform/engine/Props.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"

namespace Engine {

namespace {

// Takes either a name or an index: when the value reads as an empty string it is read again as an
// integer. An unknown name keeps the fallback.
int ParseOrigin(const Props& p, int fallback) {
    if (!p.Has("fillOrigin")) return fallback;
    const std::string name = p.String("fillOrigin");
    if (name.empty()) return p.Int("fillOrigin", fallback);
    if (name == "Bottom") return Image::ORIGIN_BOTTOM;
    if (name == "Right") return Image::ORIGIN_RIGHT;
    if (name == "Top") return Image::ORIGIN_TOP;
    if (name == "Left") return Image::ORIGIN_LEFT;
    return fallback;
}

// The screen vector of one local unit along an axis; its length is the scale in pixels per unit.
Vector2 Axis(const Matrix4& m, int column) { return {m.m[column][0], m.m[column][1]}; }

// Mirrored matrices pass, since only the off-diagonal terms count; a quarter turn does not.
bool IsAxisAligned(const Matrix4& m) { return std::fabs(m.m[0][1]) < 1e-6f && std::fabs(m.m[1][0]) < 1e-6f; }

// Under rotation a different corner can be the extreme one, so all four are mapped. Draw also uses
// this with the inverse matrix, to bring the clip rectangle into local space.
Rect ScreenBounds(const Matrix4& m, const Rect& r) {
    const Vector3 c[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
                          m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Texture coordinate of a local point of the drawn rectangle (v runs down from the top).
Vector2 Uv(const Rect& r, float x, float y) {
    return {r.width != 0 ? (x - r.x) / r.width : 0, r.height != 0 ? 1 - (y - r.y) / r.height : 0};
}

}  // namespace

void Image::Load(const Props& p) {
    Graphic::Load(p);
    if (p.Has("sprite")) SetSprite(p.String("sprite"));
    const std::string t = p.String("imageType", "Simple");
    // Unlike the other fields, the type and the fill method fall back to fixed defaults when
    // absent, not to their current values.
    type = t == "Filled" ? Type::Filled : Type::Simple;
    const std::string m = p.String("fillMethod", "Radial360");
    fillMethod = m == "Horizontal" ? FillMethod::Horizontal
               : m == "Vertical"   ? FillMethod::Vertical
                                   : FillMethod::Radial360;
    fillOrigin = ParseOrigin(p, fillOrigin);
    fillAmount = Clamp01(p.Float("fillAmount", fillAmount));
    fillClockwise = p.Bool("fillClockwise", fillClockwise);
    preserveAspect = p.Bool("preserveAspect", preserveAspect);
}

void Image::SetSprite(std::string_view resourcePath) {
    sprite = resourcePath.empty() ? nullptr : Resources::LoadSprite(resourcePath);
}

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0 || r.width == 0 ||
        r.height == 0)
        return r;
    // Fit the sprite's aspect inside the rectangle, placed by the pivot like the rectangle itself.
    const float aspect = sprite->pixelWidth / sprite->pixelHeight;
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        // The local origin is the pivot, so -r.x / r.width is the pivot fraction. A square sprite
        // in a 200 x 100 rectangle with x = -100 becomes 100 wide at x = -100 + 100 * 0.5 = -50,
        // still centred on the pivot.
        out.x = r.x + (r.width - out.width) * (-r.x / r.width);
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * (-r.y / r.height);
    }
    return out;
}

void Image::Draw(const DrawContext& ctx) const {
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    const Matrix4& m = ctx.frame.toScreen;
    const Rect full = DrawRect(ctx.frame.rect);
    if (full.width == 0 || full.height == 0) return;
    // Size on the screen of the whole rectangle, passed on unchanged even when only part of it is
    // filled.
    const Vector2 raster{Axis(m, 0).magnitude() * std::fabs(full.width), Axis(m, 1).magnitude() * std::fabs(full.height)};
    if (ctx.clip && !Overlaps(ScreenBounds(m, full), *ctx.clip)) return;

    // Sized for the largest fan: centre, start, four corners and end make 7 points, joined by 5
    // triangles with 15 indices.
    Vertex v[7];
    int idx[15];
    auto put = [&](int i, float x, float y) {
        const Vector3 s = m.MultiplyPoint({x, y, 0});
        v[i] = {{s.x, s.y}, Uv(full, x, y), c};
    };
    auto quad = [&](const Rect& q) {
        put(0, q.xMin(), q.yMin());
        put(1, q.xMin(), q.yMax());
        put(2, q.xMax(), q.yMax());
        put(3, q.xMax(), q.yMin());
        const int order[6] = {0, 1, 2, 0, 2, 3};
        std::copy(order, order + 6, idx);
        ctx.painter.DrawTriangles(sprite, v, 4, idx, 6, raster);
    };

    // A completely filled image takes the plain quad path, whatever its fill method.
    if (type == Type::Simple || fillAmount >= 1) {
        Rect q = full;
        if (ctx.clip && IsAxisAligned(m)) {
            // Cut the quad to the clip rectangle, in local space so mirroring keeps its UVs.
            const Rect lc = ScreenBounds(m.Inverse(), *ctx.clip);
            const float x0 = std::max(q.xMin(), lc.xMin()), x1 = std::min(q.xMax(), lc.xMax());
            const float y0 = std::max(q.yMin(), lc.yMin()), y1 = std::min(q.yMax(), lc.yMax());
            if (x1 <= x0 || y1 <= y0) return;
            q = {x0, y0, x1 - x0, y1 - y0};
        }
        quad(q);
        return;
    }
    // Load clamps the amount but the field is public, so values outside 0 to 1 are settled here
    // and in the test above.
    if (fillAmount <= 0) return;

    if (fillMethod == FillMethod::Horizontal) {
        Rect q = full;
        q.width = full.width * fillAmount;
        // Keeps the right edge fixed: from x = -50, width 100 and amount 0.25, the quad spans 25
        // to 50 and shows the last quarter of the sprite.
        if (fillOrigin == 1) q.x = full.xMax() - q.width;
        quad(q);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        Rect q = full;
        q.height = full.height * fillAmount;
        if (fillOrigin == 1) q.y = full.yMax() - q.height;
        quad(q);
        return;
    }

    // Radial360: a fan from the centre over the part of the rectangle the sweep covers.
    // Angles are taken in the rectangle's normalised square, so 1/8 always ends on a corner.
    static constexpr float ORIGIN_ANGLE[4] = {270, 0, 90, 180};
    // The double modulo keeps negative indices in range: -1 becomes 3.
    const float origin = ORIGIN_ANGLE[((fillOrigin % 4) + 4) % 4];
    const float sign = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fillAmount * 360;
    const Vector2 centre = full.center();
    auto border = [&](int i, float degrees) {
        const float a = degrees * Deg2Rad;
        const float cx = std::cos(a), cy = std::sin(a);
        // Dividing by the larger component pushes the direction out to the edge of the square; 45
        // degrees lands on (1, 1), a corner.
        const float k = std::max(std::fabs(cx), std::fabs(cy));
        put(i, centre.x + cx / k * full.width * 0.5f, centre.y + cy / k * full.height * 0.5f);
    };
    put(0, centre.x, centre.y);
    int n = 1;
    border(n++, origin);
    // Origins are edge midpoints, so corners lie 45, 135, 225 and 315 degrees on. Those the sweep
    // has passed are added, or the fan would cut across them. An amount of 0.5 sweeps 180 degrees:
    // two corners plus the end point, three triangles.
    for (float d = 45; d < 360; d += 90)
        if (d < sweep) border(n++, origin + sign * d);
    border(n++, origin + sign * sweep);
    int ic = 0;
    for (int i = 1; i + 1 < n; ++i) {
        idx[ic++] = 0;
        idx[ic++] = i;
        idx[ic++] = i + 1;
    }
    ctx.painter.DrawTriangles(sprite, v, n, idx, ic, raster);
}

}  // namespace Engine
