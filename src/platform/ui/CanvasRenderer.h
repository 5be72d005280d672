#pragma once

namespace Engine {

class Painter;
class Scene;

// Draws the canvas UI of a scene after the world sprites: every active canvas in
// hierarchy order, parents before children and later siblings on top. Images are
// two triangles (or a fan when radially filled), texts go through
// Painter::DrawText with their screen box; colours are multiplied by the alphas of
// the CanvasGroups above them.
class CanvasRenderer {
public:
    static void Render(const Scene& scene, Painter& painter);
    // Every element, hidden or not, at full alpha: what the scene may show.
    static void RenderEverything(const Scene& scene, Painter& painter);
};

}  // namespace Engine
