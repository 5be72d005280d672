/*
 * Abstract interface for reminders: icon names, a channel, scheduling at a fixed time or after a
 * delay, and cancelling, so callers need not know the platform behind it.
 */
#pragma once
#include <string>

#include "platform/services/DateTime.h"

namespace Quorbel {

// The device side of the local reminders.
class ILocalNotification {
public:
    // Virtual because NotificationCtrl owns the implementation through a unique_ptr to this base
    // and deletes it that way.
    virtual ~ILocalNotification() = default;

    virtual const std::string& SmallIcon() const = 0;
    virtual void SetSmallIcon(std::string name) = 0;
    virtual const std::string& LargeIcon() const = 0;
    virtual void SetLargeIcon(std::string name) = 0;

    virtual void CreateChannel(const std::string& channelId, const std::string& channelName,
                               const std::string& description) = 0;
    // Takes no id, so a single reminder cannot be withdrawn through this interface.
    virtual void CancelAll() = 0;
    // Each returns the platform's id of the notification as decimal text.
    virtual std::string Schedule(const std::string& title, const std::string& text, Engine::DateTime fireTime) = 0;
    virtual std::string ScheduleInSeconds(const std::string& title, const std::string& text, int seconds) = 0;
    virtual std::string ScheduleInMinutes(const std::string& title, const std::string& text, int minutes) = 0;
    virtual std::string ScheduleInHours(const std::string& title, const std::string& text, int hours) = 0;
};

}  // namespace Quorbel
