/*
 * Checks that SetSchedulePush replaces the pending reminders instead of adding to them. Both tests
 * bring a home scene to idle, set flgPush and updateTimeRefresh on its save, call the method and
 * compare what is then scheduled with the list FiveFor builds, or with an empty list when the flag
 * is off. The first reads a recording service and its call log; the second puts the desktop
 * notifications in its place and reads back the file they store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/DesktopNotifications.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "platform/services/RecordingDeviceServices.h"
#include "scene/HomeSceneStateTestSupport.h"

namespace {

using homestate::HomeApp;
using homestate::T0;

class SetSchedulePushTest : public homestate::HomeSceneStateTest {};

struct Reminder {
    std::string at;
    std::string text;
};

// Keeps the order of scheduling, so comparing with FiveFor checks the order too. Title, channel
// and icons are dropped here and need their own checks.
std::vector<Reminder> Scheduled(const Engine::Notifications& n) {
    std::vector<Reminder> out;
    for (const auto& s : n.Scheduled()) out.push_back({s.fireTime.ToString(), s.text});
    return out;
}

// The five reminders of a board period that ends at `refresh`, scheduled at `now`.
std::vector<Reminder> FiveFor(const std::string& refresh, Engine::DateTime now) {
    // The first time is the save's string untouched, even when it lies in the past; the others
    // count from `now`, with no reminder on day 4.
    return {{refresh, "にいちゃん むしが いれかわったよ！"},
            {now.AddDays(1).ToString(), "にいちゃん きょうも むしとりに いこうよ！"},
            {now.AddDays(2).ToString(), "にいちゃん きょうこそは むしとりに いこうよ！"},
            {now.AddDays(3).ToString(), "にいちゃん たいくつだよ！ むしとりに つれてってよ！"},
            {now.AddDays(5).ToString(), "にいちゃん さいきん あそんでくれてないよ…"}};
}

// This and PrintTo must stay in Reminder's namespace: the vector comparison and gtest's failure
// messages find them by argument-dependent lookup.
bool operator==(const Reminder& a, const Reminder& b) { return a.at == b.at && a.text == b.text; }
void PrintTo(const Reminder& r, std::ostream* os) { *os << r.at << " " << r.text; }

}  // namespace

TEST_F(SetSchedulePushTest, ReplacesTheFiveRemindersOrLeavesNoneWhenSwitchedOff) {
    HomeApp home(dir, 1, T0());
    home.StepToIdle();
    Engine::RecordingNotifications& rec = home.app.recordedServices()->notifications;
    Quorbel::SaveData& save = home.save();
    // Entering the home scene with a new board due scheduled them already.
    ASSERT_EQ(rec.scheduled.size(), 5u);
    EXPECT_EQ(Scheduled(rec), FiveFor(save.updateTimeRefresh, T0()));
    for (const auto& n : rec.scheduled) {
        EXPECT_EQ(n.title, "ポプリノ");
        EXPECT_EQ(n.channelId, "kvlNotification");
        EXPECT_EQ(n.smallIcon, "ic_stat_notify_small");
        EXPECT_EQ(n.largeIcon, "ic_stat_notify_large");
    }

    struct Case {
        const char* what;
        bool push;
        std::string refresh;
        int secondsLater;  // the clock moves on before the call
        int calls;
    };
    const Case cases[] = {
        {"two calls in the same second", true, "2024/05/01 11:00:00", 0, 2},
        {"a day later", true, "2024/05/02 11:00:00", 86400, 1},
        // The settings window was open when the refresh time passed: handed on unchanged.
        {"refresh time in the past", true, "2024/05/01 09:00:00", 0, 1},
        {"push off", false, "2024/05/01 11:00:00", 0, 1},
        {"push off, twice", false, "2024/05/01 11:00:00", 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The offset counts from T0, not from the previous case: after the row with 86400 the next
        // row's 0 goes back to T0.
        home.app.localClock().SetOffset(k.secondsLater);
        save.flgPush = k.push;
        save.updateTimeRefresh = k.refresh;
        // Only the log is emptied. The reminders of the previous case stay, so the call has
        // something to replace.
        rec.calls.clear();
        for (int i = 0; i < k.calls; ++i) home.ctrl().SetSchedulePush();
        const auto expected = k.push ? FiveFor(k.refresh, T0().AddSeconds(k.secondsLater)) : std::vector<Reminder>{};
        EXPECT_EQ(Scheduled(rec), expected);
        // Every call starts by cancelling all that was there.
        ASSERT_FALSE(rec.calls.empty());
        EXPECT_EQ(rec.calls.front(), "CancelAll");
        // With push on, a call logs one cancel and five schedules, so two calls give 12; with push
        // off only the cancel remains, so two calls give 2.
        EXPECT_EQ(static_cast<int>(rec.calls.size()), k.calls * (k.push ? 6 : 1));
    }
}

TEST_F(SetSchedulePushTest, DesktopKeepsExactlyTheCurrentRemindersInTheDataFolder) {
    HomeApp home(dir, 1, T0());
    home.StepToIdle();
    Quorbel::SaveData& save = home.save();
    save.updateTimeRefresh = "2024/05/01 11:00:00";

    // The window build's notifications, on this test's data folder.
    Engine::DesktopNotifications desktop;
    Engine::DeviceServices services;
    services.notifications = &desktop;
    Engine::DeviceServices::Use(&services);
    const std::string file = Engine::Files::DataPath(Engine::DesktopNotifications::FILE_NAME);
    // Reads the file anew at each call. A missing or broken file gives a marker text, so it cannot
    // pass for an empty list of reminders.
    auto storedTexts = [&] {
        std::vector<std::string> texts;
        const auto text = Engine::Files::ReadText(file);
        const auto json = text ? Engine::Json::Parse(*text) : std::nullopt;
        if (!json) return std::vector<std::string>{"<unreadable>"};
        for (const Engine::Json& n : json->Get("scheduled").Items())
            texts.push_back(n.Get("fireTime").AsString() + " " + n.Get("text").AsString());
        return texts;
    };

    save.flgPush = true;
    // Called twice on purpose: if stored reminders were kept, the file would hold ten.
    home.ctrl().SetSchedulePush();
    home.ctrl().SetSchedulePush();
    std::vector<std::string> five;
    for (const Reminder& r : FiveFor("2024/05/01 11:00:00", T0())) five.push_back(r.at + " " + r.text);
    EXPECT_EQ(storedTexts(), five);

    save.flgPush = false;
    home.ctrl().SetSchedulePush();
    EXPECT_EQ(storedTexts(), std::vector<std::string>{});
    EXPECT_TRUE(desktop.Scheduled().empty());
    home.app.MakeCurrent();
}
