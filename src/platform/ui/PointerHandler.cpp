#include "platform/ui/PointerHandler.h"

#include "platform/ui/EventSystem.h"

namespace Engine {

// A control destroyed in the middle of a press must not be called afterwards.
PointerHandler::~PointerHandler() { EventSystem::Forget(this); }

}  // namespace Engine
