#include "save/SaveDataCtrl.h"

#include "platform/engine/Services.h"

namespace Quorbel {

SaveDataCtrl& SaveDataCtrl::GetInstance() { return Engine::Services::Current().Get<SaveDataCtrl>(); }

}  // namespace Quorbel
