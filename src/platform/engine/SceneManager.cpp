#include "platform/engine/SceneManager.h"

namespace Engine {
namespace {
Scene* activeScene = nullptr;
std::string pendingLoad;
}  // namespace

Scene* SceneManager::ActiveScene() { return activeScene; }
void SceneManager::LoadScene(std::string_view name) { pendingLoad = std::string(name); }
void SceneManager::SetActive(Scene* scene) { activeScene = scene; }
bool SceneManager::TakePendingLoad(std::string& name) {
    if (pendingLoad.empty()) return false;
    name = std::move(pendingLoad);
    pendingLoad.clear();
    return true;
}

}  // namespace Engine
