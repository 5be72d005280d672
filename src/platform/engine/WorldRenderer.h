#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class Scene;
class Painter;
class Camera;
class SpriteRenderer;

// Draws the world sprites of the scenes through the main camera, back to front
// by world z (a smaller z is in front; equal z keeps hierarchy order), each as a
// quad with its full world matrix so that mirroring, rotation and non-uniform
// scale come out exactly.
class WorldRenderer {
public:
    WorldRenderer();

    // `scenes` in drawing order for equal z; null entries are skipped.
    // everything: hidden objects and disabled sprites too (what the scenes may show).
    void Render(Scene* const* scenes, int sceneCount, const Camera& camera, Painter& painter, bool everything = false);

    // The sprite's quad on screen (pixels, origin bottom left): corners in the
    // order top left, top right, bottom right, bottom left.
    static void ScreenQuad(const SpriteRenderer& sprite, const Camera& camera, Vector2 corners[4]);

    int drawnLastFrame() const { return drawn_; }

private:
    struct Item {
        const SpriteRenderer* renderer;
        float z;
        int order;
    };
    std::vector<Item> items_;  // reused each frame
    int drawn_ = 0;
};

}  // namespace Engine
