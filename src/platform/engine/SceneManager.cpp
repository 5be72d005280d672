/*
 * Holds the active scene and the requests made by game code until the Take functions collect them.
 * A later LoadScene replaces an earlier one, while PrepareScene gathers distinct names in order.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

namespace Engine {
namespace {
Scene* activeScene = nullptr;
std::string pendingLoad;
std::vector<std::string> pendingPrepare;
}  // namespace

Scene* SceneManager::ActiveScene() { return activeScene; }
void SceneManager::LoadScene(std::string_view name) { pendingLoad = std::string(name); }
void SceneManager::PrepareScene(std::string_view name) {
    if (std::find(pendingPrepare.begin(), pendingPrepare.end(), name) == pendingPrepare.end())
        pendingPrepare.emplace_back(name);
}

bool SceneManager::TakePendingPrepare(std::vector<std::string>& names) {
    if (pendingPrepare.empty()) return false;
    names = std::move(pendingPrepare);
    // A moved-from vector has no guaranteed content, so clearing it ends the request.
    pendingPrepare.clear();
    return true;
}
void SceneManager::SetActive(Scene* scene) { activeScene = scene; }
bool SceneManager::TakePendingLoad(std::string& name) {
    // An empty name means that no switch is pending.
    if (pendingLoad.empty()) return false;
    name = std::move(pendingLoad);
    pendingLoad.clear();
    return true;
}

}  // namespace Engine
