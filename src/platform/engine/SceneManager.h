#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// The running scene and scene switches by name. A switch asked for during a frame
// happens between frames; single shared services live on.
class SceneManager {
public:
    static Scene* ActiveScene();
    static void LoadScene(std::string_view name);  // deferred to the end of the frame
    // Has the images the named scene may show rasterised in the background
    // while the current one runs, so that its first frames need not (scenes
    // asked for in the same frame are prepared together).
    static void PrepareScene(std::string_view name);

    // The application's side.
    static void SetActive(Scene* scene);
    static bool TakePendingLoad(std::string& name);
    static bool TakePendingPrepare(std::vector<std::string>& names);
};

}  // namespace Engine
