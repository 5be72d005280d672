/*
 * Maintains the parent and child links and derives world values from the local ones. Nothing is
 * cached: each world query walks up to the root, so a changed local value shows at once. A
 * transform is listed in exactly one place, its parent's children or its scene's roots, and the
 * methods here move it between them.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == this) return;
    // Must be read before the links change, as it depends on the old parent.
    const Vector3 world = position();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (owner_->scene()) {
        owner_->scene()->DetachRoot(this);
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (owner_->scene())
        owner_->scene()->AddRoot(this);
    // Only the position is restored; local rotation and scale now act under the new parent.
    if (worldPositionStays) SetPosition(world);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        siblings.push_back(this);
    } else if (owner_->scene()) {
        owner_->scene()->DetachRoot(this);
        owner_->scene()->AddRoot(this);
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "a//b" and "/a/b" work like "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Matrix4 Transform::localMatrix() const { return Matrix4::TRS(localPosition, localEulerAngles, localScale); }

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = localMatrix();
    // Each parent goes on the left, so a point passes through the innermost matrix first.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    // localPosition is in the parent's space, so this object's own rotation and scale play no
    // part.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Scales multiply per axis: 2 under a parent of 3 gives 6.
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

}  // namespace Engine
