/*
 * Implements activation and attachment for scene objects. An object counts as active only if all
 * its ancestors are, and switching one on carries Awake down the active part of its subtree.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"

namespace Engine {

Transform& Component::transform() const { return owner_->transform; }

bool Behaviour::isActiveAndEnabled() const { return enabled && gameObject()->activeInHierarchy(); }

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->parent())
        if (!t->gameObject()->active_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    // Below an inactive parent nothing is awoken yet; the parent's own activation reaches this
    // object later.
    if (value && activeInHierarchy()) AwakeActive();
}

void GameObject::AwakeActive() {
    if (!active_) return;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->awoken_) {
            // Set before the call, so an Awake that switches its object off and on again is not
            // entered twice.
            b->awoken_ = true;
            b->Awake();
        }
    for (Transform* child : transform.children()) child->gameObject()->AwakeActive();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    // Until this is set gameObject() is null, so a component's constructor cannot use it or
    // transform().
    c->owner_ = this;
    components_.push_back(std::move(c));
    return components_.back().get();
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace Engine
