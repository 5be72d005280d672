/*
 * Draws the UI by walking the canvases with a visitor that hands each element's frame, alpha and
 * clip to its graphics. Both entry points share that visitor; one flag widens it to inactive
 * objects, disabled graphics and faded elements.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {
class DrawWalker final : public CanvasWalker {
public:
    DrawWalker(Painter& p, bool everything) : painter_(p), everything_(everything) { SetIncludeInactive(everything); }
    void Visit(const Element& e) override {
        // Preparing, hidden and faded-out elements count as shown at full alpha.
        if (e.alpha <= 0 && !everything_) return;
        // An object may carry several graphics, which draw in component order, later ones on top.
        for (const auto& c : e.object.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && (g->enabled || everything_)) g->Draw({painter_, e.frame, everything_ ? 1 : e.alpha, e.clip});
        }
    }

private:
    Painter& painter_;
    bool everything_;
};
}  // namespace

void CanvasRenderer::Render(const Scene& scene, Painter& painter) {
    DrawWalker walker(painter, false);
    walker.Walk(scene);
}

void CanvasRenderer::RenderEverything(const Scene& scene, Painter& painter) {
    DrawWalker walker(painter, true);
    walker.Walk(scene);
}

}  // namespace Engine
