#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// Position, scale and Euler rotation (degrees, applied z, then x, then y) relative
// to the parent; the ordered children. An x or y rotation of ±180 mirrors.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles;

    Transform* parent() const { return parent_; }
    // Moves this object under `newParent` (nullptr: a root of its scene), last among
    // the children. With worldPositionStays the world position is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // Finds a descendant by a slash path of names ("a/b/c"); nullptr when missing.
    Transform* Find(std::string_view path) const;

    Matrix4 localMatrix() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    Vector3 position() const;            // world position
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;          // world scale (ignoring rotation)
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
