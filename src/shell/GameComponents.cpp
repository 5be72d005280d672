#include "shell/GameComponents.h"

#include "actors/ActorComponents.h"
#include "platform/engine/Registry.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/SafeAreaAdjustor.h"

void RegisterGameComponents() {
    Engine::Registry::Register<HomeSceneCtrl>("HomeSceneCtrl");
    Engine::Registry::Register<SafeAreaAdjustor>("SafeAreaAdjustor");
    RegisterActorComponents();
}
