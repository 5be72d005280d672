#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A tree of scene objects described by a layout file ("Prefabs/*.json"; scenes
// use the same format). Scene::Instantiate builds objects from it.
//
// Format: {"name": "...", "active": true, "position": [x,y,z], "rotation": [x,y,z],
//   "scale": [x,y,z], "components": [{"type": "SpriteRenderer", ...fields,
//   "links": {"Field": "path"}}], "children": [ ...same... ]}
// A scene file: {"name": "HomeScene", "objects": [ ...trees... ]}.
class ObjectTemplate {
public:
    ~ObjectTemplate();
    ObjectTemplate(ObjectTemplate&&) noexcept;

    // Parses a template from JSON text; errors are logged with `origin` and give nullptr.
    static std::unique_ptr<ObjectTemplate> Parse(std::string_view jsonText, std::string_view origin);

    const std::string& origin() const { return origin_; }
    std::string rootName() const;
    // Whether the root object carries a component of this type ("InsectObjCtrl").
    bool RootHasComponent(std::string_view type) const;

    struct Node;
    const Node& root() const { return *root_; }

private:
    ObjectTemplate();
    std::string origin_;
    std::unique_ptr<Node> root_;
};

class Scene;

// Loads "Scenes/<name>.json" into a new scene: objects, components, links, handlers.
std::unique_ptr<Scene> LoadSceneFile(std::string_view sceneName);
// Builds a scene from layout text (tests use this with small inline layouts).
std::unique_ptr<Scene> LoadSceneText(std::string_view sceneName, std::string_view jsonText);
// The scene's objects and components only: nothing comes to life (no Awake, no
// Start), to read its layout, e.g. the images it may show.
std::unique_ptr<Scene> LoadSceneLayout(std::string_view sceneName);

}  // namespace Engine
