/*
 * Enters seven behaviour classes in the engine's registry, each under a string equal to its class
 * name, so a renamed class needs its string changed here together with the data that uses that
 * name.
 */
#include "actors/ActorComponents.h"

#include "actors/BombCtrl.h"
#include "actors/CoinObjCtrl.h"
#include "actors/EfcGetObjCtrl.h"
#include "actors/HandObjCtrl.h"
#include "actors/Hikari8Ctrl.h"
#include "actors/InsectObjCtrl.h"
#include "actors/PenaltyTimeObjCtrl.h"
#include "platform/engine/Registry.h"

void RegisterActorComponents() {
    Engine::Registry::Register<InsectObjCtrl>("InsectObjCtrl");
    Engine::Registry::Register<HandObjCtrl>("HandObjCtrl");
    Engine::Registry::Register<Hikari8Ctrl>("Hikari8Ctrl");
    Engine::Registry::Register<CoinObjCtrl>("CoinObjCtrl");
    Engine::Registry::Register<EfcGetObjCtrl>("EfcGetObjCtrl");
    Engine::Registry::Register<PenaltyTimeObjCtrl>("PenaltyTimeObjCtrl");
    Engine::Registry::Register<BombCtrl>("BombCtrl");
}
