/*
 * Walks the object tree and calls Visit on UI elements in drawing order. WalkScene descends
 * through plain objects until it meets a canvas, where WalkUi takes over. Frame, alpha, raycast
 * flag and clip travel down as arguments, so what one branch changes never reaches its siblings.
 */
#include "platform/ui/CanvasWalker.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"

namespace Engine {

Rect CanvasWalker::ScreenBounds(const RectTransform::Frame& f) {
    const Rect& r = f.rect;
    const Vector3 c[4] = {f.toScreen.MultiplyPoint({r.xMin(), r.yMin(), 0}),
                          f.toScreen.MultiplyPoint({r.xMin(), r.yMax(), 0}),
                          f.toScreen.MultiplyPoint({r.xMax(), r.yMax(), 0}),
                          f.toScreen.MultiplyPoint({r.xMax(), r.yMin(), 0})};
    // The rectangle may be rotated on screen, so the box takes the extremes of all four corners.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasWalker::Walk(const Scene& scene) {
    const auto& roots = scene.roots();
    for (size_t i = 0; i < roots.size(); ++i) WalkScene(*roots[i]);
}

bool CanvasWalker::Skipped(const GameObject& obj) const { return !includeInactive_ && !obj.activeSelf(); }

void CanvasWalker::WalkScene(const Transform& t) {
    const GameObject* obj = t.gameObject();
    if (Skipped(*obj)) return;
    if (const Canvas* canvas = obj->GetComponent<Canvas>(); canvas && (canvas->enabled || includeInactive_)) {
        // A canvas nested deeper is visited by WalkUi as an ordinary element; its own frame() is
        // not used.
        WalkUi(t, canvas->frame(), 1, true, nullptr);
        return;
    }
    const auto& children = t.children();
    for (size_t i = 0; i < children.size(); ++i) WalkScene(*children[i]);
}

void CanvasWalker::WalkUi(const Transform& t, const RectTransform::Frame& frame, float alpha, bool blocks,
                          const Rect* clip) {
    GameObject* obj = t.gameObject();
    if (Skipped(*obj)) return;
    if (const CanvasGroup* g = obj->GetComponent<CanvasGroup>(); g && g->enabled) {
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    // The object is visited with the clip from above, since its own mask limits only its children.
    Visit({*obj, frame, alpha, blocks, clip});

    Rect mask;
    if (const RectMask2D* m = obj->GetComponent<RectMask2D>(); m && m->enabled) {
        mask = ScreenBounds(frame);
        if (clip) {
            const float x0 = std::max(mask.xMin(), clip->xMin()), x1 = std::min(mask.xMax(), clip->xMax());
            const float y0 = std::max(mask.yMin(), clip->yMin()), y1 = std::min(mask.yMax(), clip->yMax());
            // Masks that do not overlap give size 0 instead of a negative one: left 300 and right
            // 200 become width 0.
            mask = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        // Points into this call's stack frame, which outlasts the recursion below; Visit must not
        // keep the pointer.
        clip = &mask;
    }
    // Runs before the loop, so that ChildFrame sees the children as the layout has placed them.
    if (LayoutGroup* layout = obj->GetComponent<LayoutGroup>(); layout && layout->enabled) layout->Apply(frame.rect);

    const auto& children = t.children();
    for (size_t i = 0; i < children.size(); ++i) {
        const Transform& child = *children[i];
        if (Skipped(*child.gameObject())) continue;
        // A group that sizes itself to its children does so before its frame is taken.
        if (auto* fit = child.gameObject()->GetComponent<LayoutGroup>(); fit && fit->enabled && fit->fitContent)
            fit->FitContent(frame.rect);
        WalkUi(child, RectTransform::ChildFrame(child, frame), alpha, blocks, clip);
    }
}

}  // namespace Engine
