/*
 * Tests points and rays against box colliders. World input is moved into each box's local space,
 * where the box is axis-aligned whatever its rotation or scale. Raycast visits the scene's objects
 * one by one and keeps the best hit, so its cost grows with the number of objects.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Props.h"
#include "platform/engine/Scene.h"

namespace Engine {

void BoxCollider2D::Load(const Props& p) {
    // The current values serve as fallbacks, so a layout can give just one of the two fields.
    size = p.Vec2("size", size);
    offset = p.Vec2("offset", offset);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // The point is placed at the collider's own z, so depth plays no part in the test. Edges count
    // as inside: size 2 with offset 1 covers local x from 0 to 2.
    const Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    return std::abs(local.x - offset.x) <= size.x * 0.5f && std::abs(local.y - offset.y) <= size.y * 0.5f;
}

namespace {
// Entry distance of a 2D ray into a collider's box (slab test in local space).
bool RayBox(const BoxCollider2D& c, Vector2 origin, Vector2 dir, float& tHit) {
    const Matrix4 inv = c.transform().worldToLocalMatrix();
    const Vector3 o = inv.MultiplyPoint({origin.x, origin.y, c.transform().position().z});
    // Not normalised again, so that t stays a world distance. For a unit box scaled by 2 and a ray
    // from x = -5 along +x, local origin -2.5 and step 0.5 give (-0.5 + 2.5) / 0.5 = 4, which
    // reaches the world edge at -1.
    const Vector3 d = inv.MultiplyVector({dir.x, dir.y, 0});
    // Starting at 0 ignores boxes behind the origin and gives distance 0 when the ray starts
    // inside one.
    float t0 = 0, t1 = std::numeric_limits<float>::infinity();
    const float lo[2] = {c.offset.x - c.size.x * 0.5f, c.offset.y - c.size.y * 0.5f};
    const float hi[2] = {c.offset.x + c.size.x * 0.5f, c.offset.y + c.size.y * 0.5f};
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
        // A ray parallel to this pair of edges never crosses them, so it can only hit if it
        // already runs between them; this also avoids dividing by almost zero.
        if (std::abs(ds[a]) < 1e-12f) {
            if (os[a] < lo[a] || os[a] > hi[a]) return false;
            continue;
        }
        float ta = (lo[a] - os[a]) / ds[a], tb = (hi[a] - os[a]) / ds[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tHit = t0;
    return true;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(const Scene& scene, Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D best;
    float bestZ = 0;
    const float len = direction.magnitude();
    const Vector2 dir = len > 0 ? direction / len : Vector2{};
    scene.ForEach([&](GameObject& obj) {
        if (!obj.activeInHierarchy()) return;
        auto* c = obj.GetComponent<BoxCollider2D>();
        if (!c || !c->enabled) return;
        float t = 0;
        // For a point test t stays 0 and the distance limit is not applied.
        if (len == 0) {
            if (!c->OverlapPoint(origin)) return;
        } else if (!RayBox(*c, origin, dir, t) || t > distance) {
            return;
        }
        const float z = obj.transform.position().z;
        // Equal distances are common, as t is 0 for each box around the origin; the smaller z then
        // wins. If z is equal too, the first one visited stays.
        if (!best || t < best.distance || (t == best.distance && z < bestZ)) {
            best.collider = c;
            best.distance = t;
            best.point = origin + dir * t;
            bestZ = z;
        }
    });
    return best;
}

}  // namespace Engine
