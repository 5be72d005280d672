/*
 * Fills the engine's registry with pairs of a behaviour type and the text key it is found by. The
 * keys are plain strings, so renaming a class does not change its key, and layouts have to match
 * the string. Further behaviours come from RegisterActorComponents, called last.
 */
#include "shell/GameComponents.h"

#include "actors/ActorComponents.h"
#include "actors/HandTapCtrl.h"
#include "platform/engine/Registry.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/CameraAdjustor.h"
#include "shell/LoadingAnim.h"
#include "shell/ReviewRequestCtrl.h"
#include "shell/SafeAreaAdjustor.h"
#include "shell/TitleSceneCtrl.h"
#include "ui/home/HomeUICtrl.h"
#include "ui/home/OptionsUICtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"
#include "ui/puzzle/ScoreRankCtrl.h"

void RegisterGameComponents() {
    Engine::Registry::Register<HomeSceneCtrl>("HomeSceneCtrl");
    Engine::Registry::Register<SafeAreaAdjustor>("SafeAreaAdjustor");
    Engine::Registry::Register<CameraAdjustor>("CameraAdjustor");
    Engine::Registry::Register<TitleSceneCtrl>("TitleSceneCtrl");
    Engine::Registry::Register<LoadingAnim>("LoadingAnim");
    Engine::Registry::Register<HomeUICtrl>("HomeUICtrl");
    Engine::Registry::Register<OptionsUICtrl>("OptionsUICtrl");
    Engine::Registry::Register<PuzzleUICtrl>("PuzzleUICtrl");
    Engine::Registry::Register<ScoreRankCtrl>("ScoreRankCtrl");
    // HandTapCtrl is registered here by name, although its header sits with the actors.
    Engine::Registry::Register<HandTapCtrl>("HandTapCtrl");
    Engine::Registry::Register<ReviewRequestCtrl>("ReviewRequestCtrl");
    RegisterActorComponents();
}
