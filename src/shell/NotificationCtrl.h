#pragma once
#include <memory>

#include "shell/ILocalNotification.h"

namespace Quorbel {

// Holds the device side of the local reminders for the rest of the game.
class NotificationCtrl {
public:
    static constexpr const char* CHANNEL_ID = "kvlNotification";
    static constexpr const char* CHANNEL_NAME = "ポプリノ";
    static constexpr const char* CHANNEL_DESCRIPTION = "Notification Channel by Kivrel";

    static NotificationCtrl& GetInstance();

    // Makes a new device implementation and registers the game's channel with it.
    void Initialize();

    ILocalNotification* notification() const { return notification_.get(); }

private:
    std::unique_ptr<ILocalNotification> notification_;
};

}  // namespace Quorbel
