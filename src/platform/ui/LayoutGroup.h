#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class RectTransform;

// Lines up the active children of an element in a row (horizontal) or a column
// (vertical, from the top), each at its own size, with padding and spacing; with
// fitContent the element grows along that axis to hold them (the content of a
// scroll view). Registered as "HorizontalLayoutGroup" and "VerticalLayoutGroup".
//
// Layout fields: "spacing", "paddingLeft" / "Right" / "Top" / "Bottom", "childAlignment"
// ("Upper" / "Middle" / "Lower" rows for a horizontal group, "Left" / "Center" /
// "Right" for a vertical one, as in "UpperLeft"), "fitContent".
class LayoutGroup : public Component {
public:
    enum class Direction { Horizontal, Vertical };
    enum class Cross { Start, Center, End };  // top/left, middle, bottom/right

    Direction direction = Direction::Horizontal;
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Cross cross = Cross::Start;
    bool fitContent = false;

    void Load(const Props& p) override;

    // With fitContent: sets the element's own size along the axis from its children.
    void FitContent(const Rect& parentRect);
    // Places the active children inside the element's rectangle `rect`.
    void Apply(const Rect& rect);
    // Both, for an element outside the per-frame walk (scroll views before they set a position).
    static void Refresh(RectTransform& element);
};

}  // namespace Engine
