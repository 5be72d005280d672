#pragma once
#include <string>
#include <vector>

#include "platform/services/DateTime.h"

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One reminder. `id` is given by the service when it is scheduled.
struct ScheduledNotification {
    std::string id;
    std::string channelId;
    std::string title;
    std::string text;
    DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
};

// The device's local notification service.
class Notifications {
public:
    virtual ~Notifications() = default;
    // Registers (or re-registers) a channel, at the default importance.
    virtual void CreateChannel(const NotificationChannel& channel) = 0;
    // Schedules one reminder and returns its id as decimal text (ids count up).
    virtual std::string Schedule(const ScheduledNotification& notification) = 0;
    // Cancels every scheduled reminder and removes those shown.
    virtual void CancelAll() = 0;

    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
};

}  // namespace Engine
