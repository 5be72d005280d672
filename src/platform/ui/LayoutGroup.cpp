/*
 * Places the active children of an element one after another by writing their anchored positions;
 * their sizes are read but not changed. FitContent has to come before Apply, because it changes
 * the size from which the rectangle given to Apply is derived. Children that are inactive or have
 * no RectTransform take up neither room nor spacing.
 */
#include "platform/ui/LayoutGroup.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Props.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::Load(const Props& p) {
    spacing = p.Float("spacing", spacing);
    paddingLeft = p.Float("paddingLeft", paddingLeft);
    paddingRight = p.Float("paddingRight", paddingRight);
    paddingTop = p.Float("paddingTop", paddingTop);
    paddingBottom = p.Float("paddingBottom", paddingBottom);
    const std::string a = p.String("childAlignment");
    if (!a.empty()) {
        // Only the half of the name that runs across the group's direction matters, so direction
        // must be set before loading. "UpperLeft" gives Start for both directions; a name that
        // matches neither end gives Center.
        const bool start = direction == Direction::Horizontal ? a.starts_with("Upper") : a.ends_with("Left");
        const bool end = direction == Direction::Horizontal ? a.starts_with("Lower") : a.ends_with("Right");
        cross = start ? Cross::Start : end ? Cross::End : Cross::Center;
    }
    fitContent = p.Bool("fitContent", fitContent);
}

namespace {
// The child's size along one axis that does not depend on the group's own size.
float FixedSize(const RectTransform& rt, bool horizontal) {
    // A stretched child also gets a share of the group's size, which would make the fitted size
    // depend on itself.
    return horizontal ? rt.sizeDelta.x : rt.sizeDelta.y;
}
}  // namespace

void LayoutGroup::FitContent(const Rect& parentRect) {
    if (!fitContent) return;
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    const bool horizontal = direction == Direction::Horizontal;
    float total = horizontal ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    int count = 0;
    for (Transform* c : transform().children()) {
        if (!c->gameObject()->activeSelf()) continue;
        const auto* rt = c->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        total += FixedSize(*rt, horizontal);
        ++count;
    }
    // Gaps lie only between children: three of 100 with spacing 10 and padding 5 + 5 total 10 +
    // 300 + 20 = 330.
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    // sizeDelta is what is added to the share the anchors take of the parent. For a total of 500
    // in a parent 300 wide with anchors 0 to 1 it becomes 200, and the layout gets back 300 + 200.
    if (horizontal)
        self->sizeDelta.x = total - parentRect.width * (self->anchorMax.x - self->anchorMin.x);
    else
        self->sizeDelta.y = total - parentRect.height * (self->anchorMax.y - self->anchorMin.y);
}

void LayoutGroup::Apply(const Rect& rect) {
    const bool horizontal = direction == Direction::Horizontal;
    // The cursor is the leading edge of the next child: it moves right from the left side, or down
    // from the top, as y points up.
    float at = horizontal ? rect.xMin() + paddingLeft : rect.yMax() - paddingTop;
    for (Transform* c : transform().children()) {
        if (!c->gameObject()->activeSelf()) continue;
        auto* rt = c->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        // The same size formula as RectTransform::ChildFrame, without the child's scale, so
        // scaling a child does not push its neighbours.
        const Vector2 size{rect.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                           rect.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        Vector2 pivotPos;
        if (horizontal) {
            pivotPos.x = at + size.x * rt->pivot.x;
            const float top = rect.yMax() - paddingTop, bottom = rect.yMin() + paddingBottom;
            const float y0 = cross == Cross::Start ? top - size.y
                           : cross == Cross::End   ? bottom
                                                   : (top + bottom - size.y) * 0.5f;
            pivotPos.y = y0 + size.y * rt->pivot.y;
            at += size.x + spacing;
        } else {
            // The cursor is the child's top edge here, so the pivot lies (1 - pivot.y) of the
            // height below it: top 100, height 40 and pivot 0.5 give 80.
            pivotPos.y = at - size.y * (1 - rt->pivot.y);
            const float left = rect.xMin() + paddingLeft, right = rect.xMax() - paddingRight;
            const float x0 = cross == Cross::Start ? left
                           : cross == Cross::End   ? right - size.x
                                                   : (left + right - size.x) * 0.5f;
            pivotPos.x = x0 + size.x * rt->pivot.x;
            at -= size.y + spacing;
        }
        // Anchored positions count from the anchor reference, not from the parent's origin, so
        // that is taken off.
        rt->SetAnchoredPosition(pivotPos - RectTransform::AnchorReference(rect, rt->anchorMin, rt->anchorMax, rt->pivot));
    }
}

void LayoutGroup::Refresh(RectTransform& element) {
    auto* group = element.gameObject()->GetComponent<LayoutGroup>();
    if (!group || !group->enabled) return;
    if (const Transform* parent = element.transform().parent())
        group->FitContent(RectTransform::FrameOf(*parent).rect);
    // The rectangle is read only now, so it includes the size FitContent has just set.
    group->Apply(element.rect());
}

}  // namespace Engine
