#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

// The rectangle of a UI element inside its parent's rectangle. The anchored
// position is the object's Transform.localPosition (x, y), so scale and rotation
// animations of transforms apply to UI as they do to sprites.
//
// Layout fields: "anchorMin", "anchorMax", "pivot", "sizeDelta" ([x, y]); the
// object's "position" is the anchored position.
//
// Coordinates: an element's local origin is its pivot; rect() is in those local
// units (canvas units, 1080 x 1920 at the reference). Screen coordinates are
// pixels with the origin bottom left, which is also what "world" means for UI.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    // Extra uniform scale on top of localScale, owned by the UI itself (the press
    // feedback of buttons), so game code animating localScale is not disturbed.
    float feedbackScale = 1;

    void Load(const Props& p) override;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // The rectangle in local coordinates: x, y min = -pivot * size.
    Rect rect() const;
    // Makes the size along one axis `size` while keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Matrix4 localToScreenMatrix() const;
    // Bottom-left, top-left, top-right, bottom-right corners in screen pixels.
    void GetWorldCorners(Vector3 out[4]) const;
    // The pivot's screen position, and moving the element so its pivot lands there.
    Vector3 position() const;
    void SetPosition(Vector3 screen);

    // --- shared by the renderer, the hit test and the controls ---

    // The frame an element of `t` is laid out in: its rectangle in its own local
    // coordinates and the matrix from there to the screen. Works for objects
    // without a RectTransform too (they stretch over their parent).
    struct Frame {
        Rect rect;
        Matrix4 toScreen;
    };
    static Frame FrameOf(const Transform& t);
    // The frame of a child laid out inside `parent` (a child of a canvas, or of any element).
    static Frame ChildFrame(const Transform& child, const Frame& parent);
    // Where a pivot sits in the parent's local coordinates when the anchored position is 0.
    static Vector2 AnchorReference(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);
};

}  // namespace Engine
