/*
 * Keeps channels and reminders in memory and mirrors them to a JSON file. Each public call takes
 * the mutex, loads the file if that has not been tried yet, then works on the lists; each change
 * rewrites the whole file. Nothing here fires a reminder when its time comes.
 */
#include "platform/services/DesktopNotifications.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"

namespace Engine {

// The caller must hold the mutex, as for Store. The members are mutable so that the const getters
// can trigger the load too.
void DesktopNotifications::LoadOnce() const {
    if (loaded) return;
    // Set before reading, so a missing or unreadable file is tried only once; the lists then stay
    // empty and ids start at 1.
    loaded = true;
    std::string path = Files::DataPath(FILE_NAME);
    if (!Files::Exists(path)) return;
    auto text = Files::ReadText(path);
    auto json = text ? Json::Parse(*text) : std::nullopt;
    if (!json || !json->IsObject()) {
        Log::Warning("Notification: ignored the unreadable " + path);
        return;
    }
    // Stored apart from the reminders, so numbering goes on after a restart even when the list is
    // empty.
    nextId = json->Get("nextId").AsInt64(1);
    for (const Json& c : json->Get("channels").Items())
        channels.push_back({c.Get("id").AsString(), c.Get("name").AsString(), c.Get("description").AsString()});
    for (const Json& n : json->Get("scheduled").Items()) {
        auto at = DateTime::Parse(n.Get("fireTime").AsString());
        // A reminder whose time does not parse is skipped alone; the others still load.
        if (!at) continue;
        scheduled.push_back({n.Get("id").AsString(), n.Get("channel").AsString(), n.Get("title").AsString(),
                             n.Get("text").AsString(), *at, n.Get("smallIcon").AsString(),
                             n.Get("largeIcon").AsString()});
    }
}

void DesktopNotifications::Store() const {
    Json root = Json::Object();
    root.Set("nextId", nextId);
    Json list = Json::Array();
    for (const auto& c : channels) {
        Json j = Json::Object();
        j.Set("id", c.id);
        j.Set("name", c.name);
        j.Set("description", c.description);
        list.Push(std::move(j));
    }
    root.Set("channels", std::move(list));
    // The channel array was moved into root, so list needs a new array before it is used again.
    list = Json::Array();
    for (const auto& n : scheduled) {
        Json j = Json::Object();
        j.Set("id", n.id);
        j.Set("channel", n.channelId);
        j.Set("title", n.title);
        j.Set("text", n.text);
        j.Set("fireTime", n.fireTime.ToString());
        j.Set("smallIcon", n.smallIcon);
        j.Set("largeIcon", n.largeIcon);
        list.Push(std::move(j));
    }
    root.Set("scheduled", std::move(list));
    // The folder is made first, since the file is written into it. A failure is only logged: the
    // lists in memory keep the change, and the next Store writes them in full.
    if (!Files::MakeDirs(Files::DataDir()) || !Files::WriteTextAtomic(Files::DataPath(FILE_NAME), root.Dump()))
        Log::Warning("Notification: reminders not stored");
}

void DesktopNotifications::CreateChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex);
    LoadOnce();
    Log::Write("Notification: channel " + channel.id);
    bool found = false;
    for (auto& c : channels)
        if (c.id == channel.id) c = channel, found = true;
    if (!found) channels.push_back(channel);
    Store();
}

std::string DesktopNotifications::Schedule(const ScheduledNotification& notification) {
    std::lock_guard lock(mutex);
    LoadOnce();
    ScheduledNotification n = notification;
    // Replaces whatever id the caller filled in. With nextId at 7 the reminder becomes "7" and
    // Store saves 8, so the number is not given out again after a restart.
    n.id = std::to_string(nextId++);
    Log::Write("Notification: scheduled " + n.id + " at " + n.fireTime.ToString() + ": " + n.title + " " +
               n.text);
    scheduled.push_back(n);
    Store();
    return n.id;
}

void DesktopNotifications::CancelAll() {
    std::lock_guard lock(mutex);
    LoadOnce();
    Log::Write("Notification: cancel all");
    // Channels and nextId stay, so a later reminder does not reuse the id of a cancelled one.
    scheduled.clear();
    Store();
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
    std::lock_guard lock(mutex);
    LoadOnce();
    // Returns a copy made under the lock, so the caller can read it while other threads schedule
    // or cancel.
    return scheduled;
}

std::vector<NotificationChannel> DesktopNotifications::Channels() const {
    std::lock_guard lock(mutex);
    LoadOnce();
    return channels;
}

}  // namespace Engine
