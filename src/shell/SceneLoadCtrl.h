#pragma once
#include <string>

// The scene switcher: names the scene to go to and asks the platform for it. The
// platform replaces the current scene by it once it is loaded (between frames),
// and the single shared services live on.
class SceneLoadCtrl {
public:
    static inline std::string SceneName;

    static void LoadTargetScene();
};
