#pragma once
#include <mutex>
#include <string>

#include "platform/services/Notifications.h"

namespace Engine {

// The desktop has no reminder service: the reminders are kept in
// "notifications.json" in the data folder, so they outlive a restart and can be
// looked at, and each call is logged.
class DesktopNotifications : public Notifications {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    void CreateChannel(const NotificationChannel& channel) override;
    std::string Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override;
    std::vector<NotificationChannel> Channels() const override;

private:
    void LoadOnce() const;  // the file is read at first use, once the data folder is set
    void Store() const;

    mutable std::mutex mutex;
    mutable bool loaded = false;
    mutable std::vector<NotificationChannel> channels;
    mutable std::vector<ScheduledNotification> scheduled;
    mutable long long nextId = 1;
};

}  // namespace Engine
