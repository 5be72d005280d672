#include "platform/engine/SceneManager.h"

namespace Engine {
namespace {
Scene* activeScene = nullptr;
std::string pendingLoad;
std::string pendingPrepare;
}  // namespace

Scene* SceneManager::ActiveScene() { return activeScene; }
void SceneManager::LoadScene(std::string_view name) { pendingLoad = std::string(name); }
void SceneManager::PrepareScene(std::string_view name) { pendingPrepare = std::string(name); }

bool SceneManager::TakePendingPrepare(std::string& name) {
    if (pendingPrepare.empty()) return false;
    name = std::move(pendingPrepare);
    pendingPrepare.clear();
    return true;
}
void SceneManager::SetActive(Scene* scene) { activeScene = scene; }
bool SceneManager::TakePendingLoad(std::string& name) {
    if (pendingLoad.empty()) return false;
    name = std::move(pendingLoad);
    pendingLoad.clear();
    return true;
}

}  // namespace Engine
