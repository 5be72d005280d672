#pragma once
#include <vector>

#include "platform/services/Notifications.h"

namespace Engine {

// Keeps reminders in memory, records (and logs) every call and shows nothing.
class RecordingNotifications : public Notifications {
public:
    void CreateChannel(const NotificationChannel& channel) override;
    std::string Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }
    std::vector<NotificationChannel> Channels() const override { return channels; }

    // One line per call: "CreateChannel <id>", "Schedule <id> <fire time>", "CancelAll".
    std::vector<std::string> calls;
    std::vector<ScheduledNotification> scheduled;
    std::vector<NotificationChannel> channels;
    int nextId = 1;
};

}  // namespace Engine
