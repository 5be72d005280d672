#include "platform/engine/EngineComponents.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SpriteRenderer.h"
#if __has_include("platform/ui/UiComponents.h")
#include "platform/ui/UiComponents.h"
#define POPURINO_HAS_UI_COMPONENTS 1
#endif

namespace Engine {

void RegisterEngineComponents() {
    Registry::Register<Camera>("Camera");
    Registry::Register<SpriteRenderer>("SpriteRenderer");
    Registry::Register<BoxCollider2D>("BoxCollider2D");
    Registry::Register<AudioSource>("AudioSource");
#ifdef POPURINO_HAS_UI_COMPONENTS
    RegisterUiComponents();
#endif
}

}  // namespace Engine
