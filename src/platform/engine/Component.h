#pragma once
#include <string_view>

namespace Engine {

class GameObject;
class Transform;
class Props;
class Binder;
class Scene;

// Anything attached to a scene object. Engine components (sprites, colliders,
// UI elements) and the game's behaviours derive from it.
class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    // Reads the component's own fields from its entry in a layout file.
    virtual void Load(const Props&) {}
    // Declares the scene links and button handlers of the component (behaviours).
    virtual void Bind(Binder&) {}
    // Called once the whole tree of a scene or a template copy exists and is bound:
    // buttons resolve the handlers they name here.
    virtual void Wire(Scene&) {}

    bool enabled = true;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// Base of every controller: the engine calls Awake when the object comes into being
// active (or is first activated), Start once before the first Update, in the first
// frame in which it is active, and Update every frame while active.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}

    bool isActiveAndEnabled() const;

private:
    friend class Scene;
    friend class GameObject;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace Engine
