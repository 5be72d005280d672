#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// The root of a screen-space UI tree. Laid out for a reference resolution (1080 x
// 1920) and scaled so the whole reference fits the screen: scale = min(W / 1080,
// H / 1920). The canvas itself always covers the whole screen, so on a taller or
// wider screen it is larger than the reference in canvas units (the reference
// area sits centred in it). This matches the world camera, which keeps the full
// reference width or height visible the same way, and keeps safe-area anchors
// (fractions of the screen) exact.
//
// Layout fields: "referenceResolution" ([w, h]).
class Canvas : public Component {
public:
    static constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};

    Vector2 referenceResolution = REFERENCE_RESOLUTION;

    void Load(const Props& p) override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units (the screen size / scaleFactor).
    Vector2 size() const;
    // The canvas in screen pixels: the whole screen.
    Rect pixelRect() const;
    // The reference area (referenceResolution x scaleFactor) centred on the screen, in pixels.
    Rect referencePixelRect() const;

    // Bottom-left, top-left, top-right, bottom-right in screen pixels (z 0).
    void GetWorldCorners(Vector3 out[4]) const;

    // The canvas's own rectangle (centred on its local origin) and its matrix to the screen.
    RectTransform::Frame frame() const;
};

}  // namespace Engine
