/*
 * Maps layout names to the engine's component types; a new engine component needs an entry here
 * before the registry knows it, while the canvas types are added by RegisterUiComponents.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/UiComponents.h"

namespace Engine {

void RegisterEngineComponents() {
    Registry::Register<Camera>("Camera");
    Registry::Register<SpriteRenderer>("SpriteRenderer");
    Registry::Register<BoxCollider2D>("BoxCollider2D");
    Registry::Register<AudioSource>("AudioSource");
    RegisterUiComponents();
}

}  // namespace Engine
