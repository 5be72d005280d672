/*
 * Asks the engine's scene manager to load the scene held in SceneName.
 */
#include "shell/SceneLoadCtrl.h"

#include "platform/engine/SceneManager.h"

void SceneLoadCtrl::LoadTargetScene() { Engine::SceneManager::LoadScene(SceneName); }
