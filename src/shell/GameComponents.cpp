#include "shell/GameComponents.h"

#include "actors/ActorComponents.h"
#include "actors/HandTapCtrl.h"
#include "platform/engine/Registry.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/ReviewRequestCtrl.h"
#include "shell/SafeAreaAdjustor.h"
#include "ui/home/HomeUICtrl.h"

void RegisterGameComponents() {
    Engine::Registry::Register<HomeSceneCtrl>("HomeSceneCtrl");
    Engine::Registry::Register<SafeAreaAdjustor>("SafeAreaAdjustor");
    Engine::Registry::Register<HomeUICtrl>("HomeUICtrl");
    Engine::Registry::Register<HandTapCtrl>("HandTapCtrl");
    Engine::Registry::Register<ReviewRequestCtrl>("ReviewRequestCtrl");
    RegisterActorComponents();
}
