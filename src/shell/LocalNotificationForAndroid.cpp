/*
 * Turns each reminder into a ScheduledNotification and passes it to the device's notification
 * service. The relative forms work out a fire time and all end in Schedule, which adds the current
 * channel and icons.
 */
#include "shell/LocalNotificationForAndroid.h"

#include "platform/services/DeviceServices.h"
#include "platform/services/Notifications.h"

namespace Quorbel {

void LocalNotificationForAndroid::CreateChannel(const std::string& channelId, const std::string& channelName,
                                                const std::string& description) {
    // Remembered because Schedule puts this id on every later reminder; creating another channel
    // redirects the reminders that follow.
    ChannelId = channelId;
    Engine::DeviceServices::LocalNotifications().CreateChannel({ChannelId, channelName, description});
}

void LocalNotificationForAndroid::CancelAll() { Engine::DeviceServices::LocalNotifications().CancelAll(); }

std::string LocalNotificationForAndroid::Schedule(const std::string& title, const std::string& text,
                                                  Engine::DateTime fireTime) {
    Engine::ScheduledNotification n;
    n.channelId = ChannelId;
    n.title = title;
    n.text = text;
    n.fireTime = fireTime;
    // The icon names are read at this moment, so an icon set afterwards counts only for reminders
    // scheduled later.
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    return Engine::DeviceServices::LocalNotifications().Schedule(n);
}

std::string LocalNotificationForAndroid::ScheduleInSeconds(const std::string& title, const std::string& text,
                                                           int seconds) {
    // The delay counts from the moment of the call: 90 seconds asked for at 12:00:00 gives a fire
    // time of 12:01:30.
    return Schedule(title, text, Engine::DateTime::Now().AddSeconds(seconds));
}

std::string LocalNotificationForAndroid::ScheduleInMinutes(const std::string& title, const std::string& text,
                                                           int minutes) {
    return Schedule(title, text, Engine::DateTime::Now().AddMinutes(minutes));
}

std::string LocalNotificationForAndroid::ScheduleInHours(const std::string& title, const std::string& text,
                                                         int hours) {
    return Schedule(title, text, Engine::DateTime::Now().AddHours(hours));
}

}  // namespace Quorbel
