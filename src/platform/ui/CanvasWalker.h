#pragma once
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class GameObject;
class Scene;

// Visits the active UI elements of every active canvas of a scene in drawing order:
// canvases in hierarchy order, parents before children, earlier siblings first.
// Shared by the renderer and the hit test so both agree on what is where.
// Allocation-free: the walk recurses over the hierarchy.
class CanvasWalker {
public:
    struct Element {
        GameObject& object;
        const RectTransform::Frame& frame;
        float alpha;           // product of the CanvasGroup alphas down to here
        bool blocksRaycasts;   // false below a CanvasGroup that lets touches through
        const Rect* clip;      // screen rectangle of the masks above, nullptr: none
    };

    virtual ~CanvasWalker() = default;
    virtual void Visit(const Element& e) = 0;

    void Walk(const Scene& scene);
    // Walks inactive objects too (preparing the images of a screen to come).
    void SetIncludeInactive(bool include) { includeInactive_ = include; }
    // The screen box of an element's rectangle.
    static Rect ScreenBounds(const RectTransform::Frame& f);

private:
    void WalkScene(const Transform& t);
    void WalkUi(const Transform& t, const RectTransform::Frame& frame, float alpha, bool blocks, const Rect* clip);
    bool Skipped(const GameObject& obj) const;

    bool includeInactive_ = false;
};

}  // namespace Engine
