/*
 * Owns the objects of a scene and runs its frame in fixed steps: collect the active behaviours,
 * start the new ones, update them, then destroy what was queued. Objects live in objects_, while
 * roots_ and the transforms' child lists only point to them and give the hierarchy its order.
 * Destroy just queues an object, so it stays usable until Update ends. Transform calls DetachRoot
 * and AddRoot to keep roots_ in step when an object changes parent.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {
    // Room for the per-frame list up front, so it rarely has to grow during a frame.
    frameBehaviours_.reserve(1024);
}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), this));
    GameObject* obj = objects_.back().get();
    if (parent) {
        // The link is kept at both ends; a transform without a parent is listed in roots_ instead.
        obj->transform.parent_ = parent;
        parent->children_.push_back(&obj->transform);
    } else {
        roots_.push_back(&obj->transform);
    }
    return obj;
}

void Scene::Destroy(GameObject* obj) {
    // An object queued twice would be freed by the first pass and touched again by the second.
    if (obj && std::find(pendingDestroy_.begin(), pendingDestroy_.end(), obj) == pendingDestroy_.end())
        pendingDestroy_.push_back(obj);
}

void Scene::DetachRoot(Transform* t) {
    auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::AddRoot(Transform* t) { roots_.push_back(t); }

GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Canvas/HomeUI/ButtonStart" splits into the head "Canvas", matched against the roots, and
    // the rest "HomeUI/ButtonStart", searched below it.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* r : roots_) {
        if (r->gameObject()->name != head) continue;
        // Roots may share a name, so a failed search moves on to the next one.
        if (GameObject* found = r->gameObject()->Find(rest)) return found;
    }
    return nullptr;
}

namespace {
void Visit(Transform* t, const std::function<void(GameObject&)>& fn) {
    fn(*t->gameObject());
    // Index loop: a visitor may add children.
    for (size_t i = 0; i < t->children().size(); ++i) Visit(t->children()[i], fn);
}
}  // namespace

void Scene::ForEach(const std::function<void(GameObject&)>& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) Visit(roots_[i], fn);
}

void Scene::CollectBehaviours() {
    frameBehaviours_.clear();
    // Depth-first over active objects, without std::function to keep the frame allocation-free.
    struct Walker {
        std::vector<Behaviour*>& out;
        void Walk(Transform* t) {
            GameObject* obj = t->gameObject();
            // An inactive object hides its whole subtree, whatever its children's own flags say.
            if (!obj->activeSelf()) return;
            for (const auto& c : obj->components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled) out.push_back(b);
            for (size_t i = 0; i < t->children().size(); ++i) Walk(t->children()[i]);
        }
    } walker{frameBehaviours_};
    for (size_t i = 0; i < roots_.size(); ++i) walker.Walk(roots_[i]);
}

void Scene::Update() {
    // The list is fixed for this frame: behaviours of objects created during it join at the next
    // Update.
    CollectBehaviours();
    // Every behaviour due to start this frame starts before any behaviour updates,
    // so objects made in one frame have run their set-up before others command them.
    for (size_t i = 0; i < frameBehaviours_.size(); ++i) {
        Behaviour* b = frameBehaviours_[i];
        // Checked again because an earlier Start may have switched this one off; it stays
        // unstarted and gets its turn in a later frame.
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        if (!b->awoken_) {
            // The flag is set before the call, so Awake code that reaches this behaviour again
            // sees it as awoken.
            b->awoken_ = true;
            b->Awake();
        }
        b->started_ = true;
        b->Start();
    }
    for (size_t i = 0; i < frameBehaviours_.size(); ++i) {
        Behaviour* b = frameBehaviours_[i];
        // Objects switched off earlier in this frame skip their step.
        if (b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    // Destruction waits until both loops are over, since frameBehaviours_ holds plain pointers
    // into these objects.
    if (pendingDestroy_.empty()) return;
    for (GameObject* obj : pendingDestroy_) {
        std::vector<GameObject*> doomed;
        {
            // Collects the object and all its descendants while the child links are still intact.
            std::vector<Transform*> stack{&obj->transform};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                doomed.push_back(t->gameObject());
                for (Transform* c : t->children()) stack.push_back(c);
            }
        }
        // SetParent(nullptr) takes the object out of its parent's children but lists it as a root,
        // so DetachRoot must follow. Without these two steps the parent or roots_ would keep a
        // dangling pointer.
        obj->transform.SetParent(nullptr);
        DetachRoot(&obj->transform);
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const std::unique_ptr<GameObject>& o) {
                                          return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
                                      }),
                       objects_.end());
    }
    pendingDestroy_.clear();
}

std::function<void(float)> Scene::ResolveHandler(std::string_view qualifiedName) const {
    // A linear search that returns a copy of the function.
    for (const auto& h : handlers_)
        if (h.name == qualifiedName) return h.fn;
    return {};
}

void Scene::RegisterHandler(std::string qualifiedName, std::function<void(float)> fn) {
    for (const auto& h : handlers_)
        if (h.name == qualifiedName) return;  // the first behaviour of a class keeps the name
    handlers_.push_back({std::move(qualifiedName), std::move(fn)});
}

}  // namespace Engine
