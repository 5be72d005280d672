#pragma once
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;

// A box in the object's local x/y plane, transformed by its world matrix.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset;

    void Load(const Props& p) override;
    bool OverlapPoint(Vector2 world) const;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The first active collider along the ray. A zero direction tests the origin
    // point; among overlapping colliders the frontmost (smallest z) wins.
    static RaycastHit2D Raycast(const Scene& scene, Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
};

}  // namespace Engine
