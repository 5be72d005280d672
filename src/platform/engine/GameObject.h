#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Scene;

// A scene object: a name, an active flag, a transform and components. Objects are
// owned by their scene; the hierarchy is kept by the transforms.
class GameObject {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform{this};

    Scene* scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's or the first descendant's component, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform.children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Descendant by slash path, nullptr when missing.
    GameObject* Find(std::string_view path) const;

    // Calls Awake on behaviours of this subtree that are active and not yet awoken.
    void AwakeActive();

private:
    Component* Attach(std::unique_ptr<Component> c);

    Scene* scene_;
    bool active_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
