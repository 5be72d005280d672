/*
 * Turns JSON layout text into scene objects. Templates and scenes share one path: Build creates
 * the tree parent first, loads each component's fields and queues the component, then binds the
 * queued links and handlers, and finally wires the components. Waking comes last and is left out
 * when just the layout is wanted. The queue points into the parsed JSON, so that document must
 * stay alive and unchanged until the build is done.
 */
#include "platform/engine/ObjectTemplate.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Binder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Props.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

namespace Engine {

using json = nlohmann::ordered_json;

// Wraps the JSON value so that the header can declare the type without including the JSON library.
struct ObjectTemplate::Node {
    json value;
};

namespace {

// Reads fields from a JSON value it only refers to, so it must not outlive that value. A field of
// the wrong type is treated like a missing one and gives the fallback.
class JsonProps final : public Props {
public:
    explicit JsonProps(const json& j) : j_(j) {}
    bool Has(std::string_view key) const override { return j_.is_object() && j_.contains(key); }
    float Float(std::string_view key, float fallback) const override {
        const json* v = Get(key);
        return v && v->is_number() ? v->get<float>() : fallback;
    }
    int Int(std::string_view key, int fallback) const override {
        const json* v = Get(key);
        // Read as double and then cut towards zero, so a layout value of 2.9 gives 2 and -2.9
        // gives -2.
        return v && v->is_number() ? static_cast<int>(v->get<double>()) : fallback;
    }
    bool Bool(std::string_view key, bool fallback) const override {
        const json* v = Get(key);
        return v && v->is_boolean() ? v->get<bool>() : fallback;
    }
    std::string String(std::string_view key, std::string_view fallback) const override {
        const json* v = Get(key);
        return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
    }
    Vector3 Vec3(std::string_view key, Vector3 fallback) const override {
        const json* v = Get(key);
        if (!v || !v->is_array()) return fallback;
        // The pointers lead into the by-value parameter, so the fallback doubles as the result and
        // parts not given keep their value: [5] over (1, 1, 1) gives (5, 1, 1). An entry that is
        // not a number is passed over in the same way.
        float* parts[3] = {&fallback.x, &fallback.y, &fallback.z};
        for (size_t i = 0; i < 3 && i < v->size(); ++i)
            if ((*v)[i].is_number()) *parts[i] = (*v)[i].get<float>();
        return fallback;
    }
    Vector2 Vec2(std::string_view key, Vector2 fallback) const override {
        // Shares the array rules of Vec3; a third number in the layout is read and dropped.
        Vector3 v = Vec3(key, {fallback.x, fallback.y, 0});
        return {v.x, v.y};
    }
    Color ColorValue(std::string_view key, Color fallback) const override {
        const json* v = Get(key);
        if (!v) return fallback;
        if (v->is_array()) {
            float* parts[4] = {&fallback.r, &fallback.g, &fallback.b, &fallback.a};
            for (size_t i = 0; i < 4 && i < v->size(); ++i)
                if ((*v)[i].is_number()) *parts[i] = (*v)[i].get<float>();
            return fallback;
        }
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            // Seven characters are # and three hex pairs, nine add an alpha pair. "#ff8000" gives
            // red 1, green 128 / 255 = about 0.5, blue 0 and alpha 1.
            if (s.size() != 7 && s.size() != 9) return fallback;
            if (s[0] != '#') return fallback;
            auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
            // std::stoi throws when it finds no hex number in a pair. Catching it here makes a
            // mistyped colour fall back instead of ending the whole load.
            try {
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (...) {
                return fallback;
            }
        }
        return fallback;
    }
    // Elements that are not strings are left out, so positions in the result can differ from those
    // in the layout. A missing key gives an empty list.
    std::vector<std::string> Strings(std::string_view key) const override {
        std::vector<std::string> out;
        const json* v = Get(key);
        if (v && v->is_array())
            for (const auto& e : *v)
                if (e.is_string()) out.push_back(e.get<std::string>());
        return out;
    }

private:
    // The pointer leads into the document and is null for an absent key. A key whose value is JSON
    // null still gives a pointer; the type checks in the readers then choose the fallback.
    const json* Get(std::string_view key) const {
        if (!j_.is_object()) return nullptr;
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& j_;
};

// One object tree being built: remembers every component with its layout entry so
// that links are bound after the whole tree exists.
struct Build {
    Scene& scene;
    std::string_view origin;
    GameObject* instanceRoot = nullptr;  // template copies resolve links from here first
    // Both pointers are borrowed: the component has been handed to its object, and the entry lies
    // inside the parsed JSON.
    struct Pending { Component* component; const json* entry; };
    std::vector<Pending> pending;

    // Calls itself for the children after handling its own components, so a parent's components
    // stand before its children's in the queue and are bound and wired in that order.
    GameObject* Node(const json& j, Transform* parent, bool isCopyRoot) {
        std::string name = j.value("name", std::string("GameObject"));
        // Just the top object of a template copy gets the suffix: a root named "Bee" becomes
        // "Bee(Clone)" while its children keep their names. Scene objects are built with the flag
        // off.
        if (isCopyRoot) name += "(Clone)";
        GameObject* obj = scene.CreateObject(std::move(name), parent);
        if (isCopyRoot) instanceRoot = obj;
        JsonProps props(j);
        obj->transform.localPosition = props.Vec3("position", {});
        obj->transform.localEulerAngles = props.Vec3("rotation", {});
        // Scale falls back to 1 on each axis, not 0, so an object without the key keeps its size.
        obj->transform.localScale = props.Vec3("scale", {1, 1, 1});
        if (auto it = j.find("components"); it != j.end() && it->is_array()) {
            for (const auto& entry : *it) {
                const std::string type = entry.value("type", std::string());
                std::unique_ptr<Component> c = Registry::Create(type);
                // An unknown type costs just that component; the object, its other components and
                // its children are still built.
                if (!c) {
                    Log::Error("Layout " + std::string(origin) + ": unknown component type \"" + type + "\" on " +
                               obj->name);
                    continue;
                }
                // Ownership moves to the object here, so the raw pointer is what remains for
                // loading and for the queue.
                Component* raw = obj->AddComponent(std::move(c));
                raw->Load(JsonProps(entry));
                // Links are not resolved yet, because their targets may be objects that come later
                // in the layout.
                pending.push_back({raw, &entry});
            }
        }
        if (auto it = j.find("children"); it != j.end() && it->is_array())
            for (const auto& child : *it) Node(child, &obj->transform, false);
        // Set inactive only after the children exist, so nothing awakes too early.
        obj->SetActive(j.value("active", true));
        return obj;
    }

    // Resolves the links and registers the handlers of one component. The class name prefixes its
    // handler keys and its log lines.
    class LinkBinder final : public Binder {
    public:
        LinkBinder(Build& b, Component& c, const json& entry) : b_(b), c_(c), entry_(entry) {
            className_ = std::string(Registry::NameOf(c));
        }
        void Link(std::string_view field, GameObject*& target) override {
            // Cleared first, so that a link that cannot be resolved leaves null and not an earlier
            // target.
            target = nullptr;
            const auto links = entry_.find("links");
            if (links == entry_.end() || !links->is_object() || !links->contains(field)) {
                Log::Error("Layout " + std::string(b_.origin) + ": " + className_ + " has no link for " +
                           std::string(field));
                return;
            }
            const std::string path = (*links)[std::string(field)].get<std::string>();
            if (path.empty() || path == ".") {
                target = c_.gameObject();
                return;
            }
            // A template copy searches its own tree before the scene, so that a path which also
            // exists elsewhere resolves inside the copy. Scene builds have no instance root and go
            // straight to the scene.
            if (b_.instanceRoot) target = b_.instanceRoot->Find(path);
            if (!target) target = b_.scene.Find(path);
            if (!target)
                Log::Error("Layout " + std::string(b_.origin) + ": link " + className_ + "." + std::string(field) +
                           " -> \"" + path + "\" not found");
        }
        void Handler(std::string_view name, std::function<void()> fn) override {
            // Wrapped to take and ignore a float, so that handlers with and without a value are
            // registered with one signature. Class "Shop" and name "OnBuy" give the key
            // "Shop.OnBuy".
            b_.scene.RegisterHandler(className_ + "." + std::string(name), [fn = std::move(fn)](float) { fn(); });
        }
        void ValueHandler(std::string_view name, std::function<void(float)> fn) override {
            b_.scene.RegisterHandler(className_ + "." + std::string(name), std::move(fn));
        }

    protected:
        void MissingComponent(std::string_view field) override {
            Log::Error("Layout " + std::string(b_.origin) + ": link " + className_ + "." + std::string(field) +
                       " lacks the expected component");
        }

    private:
        Build& b_;
        Component& c_;
        const json& entry_;
        std::string className_;
    };

    // Two passes on purpose: each queued component has its links before the first Wire runs, so
    // Wire can rely on links held by other components. Merging the loops would lose that.
    void BindAndWire() {
        for (auto& p : pending) {
            LinkBinder binder(*this, *p.component, *p.entry);
            p.component->Bind(binder);
        }
        for (auto& p : pending) p.component->Wire(scene);
    }
};

}  // namespace

ObjectTemplate::ObjectTemplate() : root_(std::make_unique<Node>()) {}
// Defined here because deleting the root needs the complete Node, which the header just declares.
ObjectTemplate::~ObjectTemplate() = default;
// The source loses its root, so root(), rootName() and RootHasComponent() must not be called on it
// afterwards.
ObjectTemplate::ObjectTemplate(ObjectTemplate&&) noexcept = default;

std::unique_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view jsonText, std::string_view origin) {
    // The last argument turns parse exceptions off; bad text yields a discarded value, which is
    // tested next. Valid JSON that is an array or a plain value is refused too.
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Layout " + std::string(origin) + ": not a JSON object");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    auto t = std::unique_ptr<ObjectTemplate>(new ObjectTemplate());
    t->origin_ = std::string(origin);
    t->root_->value = std::move(j);
    return t;
}

// Without a name this is empty, whereas an object built from the same template is called
// "GameObject(Clone)".
std::string ObjectTemplate::rootName() const { return root_->value.value("name", std::string()); }

// Looks only at the JSON, so a template can be asked before anything is created from it. Malformed
// entries are skipped.
bool ObjectTemplate::RootHasComponent(std::string_view type) const {
    auto it = root_->value.find("components");
    if (it == root_->value.end() || !it->is_array()) return false;
    for (const auto& c : *it)
        if (c.is_object() && c.contains("type") && c["type"].is_string() && c["type"].get_ref<const std::string&>() == type)
            return true;
    return false;
}

// The template is just read, so one template can produce many copies. The new tree is fully bound
// and wired before it wakes, and it is not woken here if it or a parent is inactive.
GameObject* Scene::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    Build build{*this, tmpl.origin(), nullptr, {}};
    GameObject* obj = build.Node(tmpl.root().value, parent, true);
    build.BindAndWire();
    if (obj->activeInHierarchy()) obj->AwakeActive();
    return obj;
}

namespace {
// Text that is not a JSON object is logged and gives an empty scene with the right name, not null.
std::unique_ptr<Scene> BuildScene(std::string_view sceneName, std::string_view jsonText, bool awake) {
    json j = json::parse(jsonText, nullptr, false);
    auto scene = std::make_unique<Scene>(std::string(sceneName));
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Scene " + std::string(sceneName) + ": not a JSON object");
        return scene;
    }
    Build build{*scene, sceneName, nullptr, {}};
    if (auto it = j.find("objects"); it != j.end() && it->is_array())
        for (const auto& node : *it) build.Node(node, nullptr, false);
    // Runs once after the last root object, so links can cross from one root's tree to another's.
    build.BindAndWire();
    if (awake)
        for (size_t i = 0; i < scene->roots().size(); ++i) scene->roots()[i]->gameObject()->AwakeActive();
    return scene;
}
}  // namespace

std::unique_ptr<Scene> LoadSceneText(std::string_view sceneName, std::string_view jsonText) {
    return BuildScene(sceneName, jsonText, true);
}

// A missing file gives null without a log line, unlike LoadSceneFile. Links and handlers are still
// set up; just the waking is left out.
std::unique_ptr<Scene> LoadSceneLayout(std::string_view sceneName) {
    auto text = Resources::LoadText("Scenes/" + std::string(sceneName));
    if (!text) return nullptr;
    return BuildScene(sceneName, *text, false);
}

// A missing file is logged and gives an empty scene, so the caller gets a scene object either way.
std::unique_ptr<Scene> LoadSceneFile(std::string_view sceneName) {
    const std::string path = "Scenes/" + std::string(sceneName);
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Scene " + std::string(sceneName) + ": \"" + path + "\" not found");
        return std::make_unique<Scene>(std::string(sceneName));
    }
    return LoadSceneText(sceneName, *text);
}

}  // namespace Engine
