#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Engine {

class ObjectTemplate;
class Behaviour;

// A loaded scene: owns its objects, runs the behaviours each frame and resolves
// the handlers that buttons name.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Copies a template under `parent` (nullptr: a root). The copy's root is named
    // "<template root>(Clone)" and comes to life (Awake) at once if active.
    GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    void Destroy(GameObject* obj);  // the object and its subtree, at the end of the frame

    const std::vector<Transform*>& roots() const { return roots_; }
    // First root-level path match: "Canvas/HomeUI/ButtonStart".
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindComponent() const {
        for (Transform* r : roots_)
            if (auto* c = r->gameObject()->GetComponentInChildren<T>(true)) return c;
        return nullptr;
    }
    // Visits every object depth first in hierarchy order.
    void ForEach(const std::function<void(GameObject&)>& fn) const;

    // One frame: Start for behaviours that became active, then Update for all.
    void Update();

    // Handlers named "Class.Handler" by buttons, resolved against the behaviours of
    // this scene. Returns an empty function when none is registered.
    std::function<void(float)> ResolveHandler(std::string_view qualifiedName) const;
    void RegisterHandler(std::string qualifiedName, std::function<void(float)> fn);

    size_t objectCount() const { return objects_.size(); }

private:
    friend class Transform;
    void DetachRoot(Transform* t);
    void AddRoot(Transform* t);
    void CollectBehaviours();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Behaviour*> frameBehaviours_;  // reused each frame
    struct NamedHandler { std::string name; std::function<void(float)> fn; };
    std::vector<NamedHandler> handlers_;
};

}  // namespace Engine
