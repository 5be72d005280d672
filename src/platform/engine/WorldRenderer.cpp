/*
 * Gathers the sprites below the roots of the scenes into one list, sorts it by depth and hands the
 * painter two triangles per sprite. Render fills the list through Walk, which numbers the sprites
 * as it meets them, and ScreenQuad then turns each one into screen corners. The list is a member
 * so that its memory lasts between calls; its raw renderer pointers are used only during the call
 * that collected them.
 */
#include "platform/engine/WorldRenderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"

namespace Engine {
namespace {
// Depth-first walk over active objects without std::function (no allocation).
template <class Fn>
void Walk(Transform* t, Fn& fn, bool everything) {
    GameObject* obj = t->gameObject();
    // Stopping here cuts off the whole subtree, so testing the object's own flag is enough:
    // children of a hidden object are never reached.
    if (!obj->activeSelf() && !everything) return;
    for (const auto& c : obj->components())
        if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get()); r && (r->enabled || everything) && r->sprite) fn(*r);
    for (size_t i = 0; i < t->children().size(); ++i) Walk(t->children()[i], fn, everything);
}
}  // namespace

WorldRenderer::WorldRenderer() { items_.reserve(1024); }

void WorldRenderer::ScreenQuad(const SpriteRenderer& sprite, const Camera& camera, Vector2 corners[4]) {
    const Vector2 size = sprite.sprite ? sprite.sprite->worldSize() : Vector2{1, 1};
    const Matrix4 world = sprite.transform().localToWorldMatrix();
    const float hw = size.x / 2, hh = size.y / 2;
    const Vector3 local[4] = {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 s = camera.WorldToScreenPoint(world.MultiplyPoint(local[i]));
        corners[i] = {s.x, s.y};
    }
}

void WorldRenderer::Render(Scene* const* scenes, int sceneCount, const Camera& camera, Painter& painter,
                           bool everything) {
    items_.clear();
    int order = 0;
    auto collect = [&](const SpriteRenderer& r) {
        items_.push_back({&r, r.transform().position().z, order++});
    };
    for (int s = 0; s < sceneCount; ++s) {
        if (!scenes[s]) continue;
        const auto& roots = scenes[s]->roots();
        for (size_t i = 0; i < roots.size(); ++i) Walk(roots[i], collect, everything);
    }
    // Back to front: the largest z first; stable on hierarchy order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // std::sort isn't stable, so the unique order number has to settle equal depths. Sprites
        // collected with z 5, 0, 5 are drawn first, third, second.
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    static const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    drawn_ = 0;
    for (const Item& item : items_) {
        Vector2 corners[4];
        ScreenQuad(*item.renderer, camera, corners);
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], item.renderer->color};
        if (everything)
            for (Vertex& x : v) x.color.a = 1;
        // Edge lengths rather than a bounding box: a 40 by 30 pixel sprite turned by 45 degrees
        // still asks for a 40 by 30 image.
        const Vector2 raster{(corners[1] - corners[0]).magnitude(), (corners[3] - corners[0]).magnitude()};
        painter.DrawTriangles(item.renderer->sprite, v, 4, indices, 6, raster);
        ++drawn_;
    }
}

}  // namespace Engine
