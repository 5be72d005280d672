#include "actors/ActorComponents.h"

#include "actors/InsectObjCtrl.h"
#include "platform/engine/Registry.h"

void RegisterActorComponents() { Engine::Registry::Register<InsectObjCtrl>("InsectObjCtrl"); }
