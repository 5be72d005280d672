/*
 * Holds the state that reminders share, namely the channel id and two icon names, while the
 * scheduling itself is left to the device service. Icons and channel should be set before
 * scheduling, since Schedule reads them at that point.
 */
#pragma once
#include "shell/ILocalNotification.h"

namespace Quorbel {

// The reminders through the device's local notification service.
class LocalNotificationForAndroid : public ILocalNotification {
public:
    // Returns a reference to the member, so a later SetSmallIcon changes what the caller sees.
    const std::string& SmallIcon() const override { return smallIcon; }
    void SetSmallIcon(std::string name) override { smallIcon = std::move(name); }
    const std::string& LargeIcon() const override { return largeIcon; }
    void SetLargeIcon(std::string name) override { largeIcon = std::move(name); }

    void CreateChannel(const std::string& channelId, const std::string& channelName,
                       const std::string& description) override;
    void CancelAll() override;
    std::string Schedule(const std::string& title, const std::string& text, Engine::DateTime fireTime) override;
    std::string ScheduleInSeconds(const std::string& title, const std::string& text, int seconds) override;
    std::string ScheduleInMinutes(const std::string& title, const std::string& text, int minutes) override;
    std::string ScheduleInHours(const std::string& title, const std::string& text, int hours) override;

    // This default is in use until CreateChannel replaces it with the id it is given.
    std::string ChannelId = "channel_id";

private:
    std::string smallIcon = "ic_stat_notify_small";
    std::string largeIcon = "ic_stat_notify_large";
};

}  // namespace Quorbel
