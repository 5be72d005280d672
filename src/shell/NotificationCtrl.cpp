/*
 * Fetches the shared controller from the engine's services and gives it its Android
 * implementation.
 */
#include "shell/NotificationCtrl.h"

#include "platform/engine/Services.h"
#include "shell/LocalNotificationForAndroid.h"

namespace Quorbel {

NotificationCtrl& NotificationCtrl::GetInstance() { return Engine::Services::Current().Get<NotificationCtrl>(); }

void NotificationCtrl::Initialize() {
    // A repeated call destroys the earlier object, so pointers kept from notification() dangle.
    notification_ = std::make_unique<LocalNotificationForAndroid>();
    notification_->CreateChannel(CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION);
}

}  // namespace Quorbel
