/*
 * Converts between screen pixels and canvas units with a single scale, read from the current
 * screen size at each call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Props.h"
#include "platform/engine/Screen.h"

namespace Engine {

void Canvas::Load(const Props& p) { referenceResolution = p.Vec2("referenceResolution", referenceResolution); }

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio lets the whole reference fit: 1440 x 2880 pixels for 1080 x 1920 gives
    // min(1.333, 1.5) = 1.333, and size() is then 1080 x 2160.
    const float s = std::min(w / referenceResolution.x, h / referenceResolution.y);
    // A screen without width or height would give 0, by which size() could not divide.
    return s > 0 ? s : 1;
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Rect Canvas::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Canvas::referencePixelRect() const {
    const float s = scaleFactor();
    const float w = referenceResolution.x * s, h = referenceResolution.y * s;
    // On that 1440 x 2880 screen the area is 1440 x 2560, leaving 160 pixels below and above.
    return {(Screen::width() - w) * 0.5f, (Screen::height() - h) * 0.5f, w, h};
}

void Canvas::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = pixelRect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

RectTransform::Frame Canvas::frame() const {
    const float s = scaleFactor();
    const Vector2 sz = size();
    RectTransform::Frame f;
    f.rect = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
    f.toScreen = Matrix4::Translate({Screen::width() * 0.5f, Screen::height() * 0.5f, 0}) *
                 Matrix4::Scale({s, s, 1});
    return f;
}

}  // namespace Engine
