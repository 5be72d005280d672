#include "platform/ui/CanvasRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {
class DrawWalker final : public CanvasWalker {
public:
    explicit DrawWalker(Painter& p) : painter_(p) {}
    void Visit(const Element& e) override {
        if (e.alpha <= 0) return;
        for (const auto& c : e.object.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->enabled) g->Draw({painter_, e.frame, e.alpha, e.clip});
        }
    }

private:
    Painter& painter_;
};
}  // namespace

void CanvasRenderer::Render(const Scene& scene, Painter& painter) {
    DrawWalker walker(painter);
    walker.Walk(scene);
}

}  // namespace Engine
