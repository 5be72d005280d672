/*
 * Imitates a notification service with plain vectors: calls add a line to `calls` and the log,
 * then change the lists that tests read.
 */
#include "platform/services/RecordingNotifications.h"

#include "platform/engine/Log.h"

namespace Engine {

void RecordingNotifications::CreateChannel(const NotificationChannel& channel) {
    calls.push_back("CreateChannel " + channel.id);
    Log::Write("Notification: channel " + channel.id);
    // A known id is replaced in place, so ids stay unique and keep their order.
    for (auto& c : channels) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    channels.push_back(channel);
}

std::string RecordingNotifications::Schedule(const ScheduledNotification& notification) {
    ScheduledNotification n = notification;
    // Replaces any id the caller filled in.
    n.id = std::to_string(nextId++);
    scheduled.push_back(n);
    std::string when = n.fireTime.ToString();
    calls.push_back("Schedule " + n.id + " " + when);
    Log::Write("Notification: scheduled " + n.id + " at " + when + ": " + n.title + " " + n.text);
    return n.id;
}

void RecordingNotifications::CancelAll() {
    calls.push_back("CancelAll");
    Log::Write("Notification: cancel all");
    // Channels and nextId stay, so later ids are not reused.
    scheduled.clear();
}

}  // namespace Engine
