/*
 * Drives the device services (links, sharing, notifications, store review) in two forms: recorders
 * that note what the game asked for, and desktop versions that work through files, the log and a
 * link opener. Recorder tests install their set with DeviceServices::Use and then call through the
 * static accessors, as game code would. Desktop tests build the service directly and point the
 * data folder at a temporary one. Both the installed services and the data folder are
 * process-wide, so guard objects reset them when a test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServicesTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopReview.h"
#include "platform/services/DesktopShare.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "platform/services/PercentEncoding.h"
#include "platform/services/RecordingDeviceServices.h"
#include "platform/services/Settings.h"

using namespace Engine;

namespace {

// Installs a set of services for the current scope. The set is held by pointer, so declare it
// before this guard and it will outlive the installation.
struct UseServices {
    explicit UseServices(DeviceServices& s) { DeviceServices::Use(&s); }
    ~UseServices() { DeviceServices::Use(nullptr); }
};

// Overrides the data folder for the current scope. Declare it after the temporary folder it points
// into, so the override is gone before that folder's object is destroyed.
struct UseDataDir {
    explicit UseDataDir(const std::string& dir) { Files::SetDataDir(dir); }
    ~UseDataDir() { Files::SetDataDir(""); }
};

// Reports nothing on a bad text but yields a default DateTime, so pass it well-formed literals.
DateTime At(const char* text) { return DateTime::Parse(text).value_or(DateTime{}); }

}  // namespace

TEST(PercentEncoding, EncodesEveryByteOutsideTheUnreservedSet) {
    struct Case { const char* text; const char* encoded; };
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d?e/f+g", "a%20b%26c%3Dd%3Fe%2Ff%2Bg"},
        {"\n\r%", "%0A%0D%25"},
        {"【お問い合わせ】ポプリノ",
         "%E3%80%90%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%E3%80%91%E3%83%9D%E3%83%97%E3%83%AA%E3%83%8E"},
        {"むしとり　パズル", "%E3%82%80%E3%81%97%E3%81%A8%E3%82%8A%E3%80%80%E3%83%91%E3%82%BA%E3%83%AB"},
    };
    // Encoding works on the UTF-8 bytes, so one Japanese character becomes three escapes: the
    // opening bracket 【 is E3 80 90 and gives %E3%80%90. A space becomes %20, not a plus sign, and
    // a real plus is escaped as %2B.
    for (const auto& c : cases) {
        EXPECT_EQ(PercentEncoding::Encode(c.text), c.encoded);
        EXPECT_EQ(PercentEncoding::Decode(c.encoded), c.text);
    }
    // A percent sign needs two hex digits after it; anything else makes the whole decode fail
    // instead of being passed through.
    for (const char* broken : {"%", "%4", "abc%G1", "%%"}) EXPECT_FALSE(PercentEncoding::Decode(broken)) << broken;
}

TEST(ServicesRecording, RecordsEveryCall) {
    RecordingDeviceServices rec;
    UseServices use(rec.services);

    EXPECT_TRUE(DeviceServices::Url().Open("mailto:support@kivrel.example?subject=%E3%80%90"));
    EXPECT_TRUE(DeviceServices::Url().Open("https://kivrel.example/games/"));
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "https://a b", "mailto:x\nbcc", "https://"})
        EXPECT_FALSE(DeviceServices::Url().Open(refused)) << refused;
    // Refused addresses are recorded too: two accepted and five refused make seven entries.
    ASSERT_EQ(rec.urlOpener.opened.size(), 7u);
    EXPECT_EQ(rec.urlOpener.opened[1], "https://kivrel.example/games/");

    EXPECT_TRUE(DeviceServices::ShareSheet().Open({"subject", "text", "/some/picture.png", "kvl_feature.png", {}, ""}));
    // The image name must stay a plain name inside the target folder, so one that climbs out with
    // ../ is refused. The request is still recorded, hence two entries below.
    EXPECT_FALSE(DeviceServices::ShareSheet().Open({"s", "t", "/some/picture.png", "../escape.png", {}, ""}));
    ASSERT_EQ(rec.share.requests.size(), 2u);
    EXPECT_EQ(rec.share.requests[0].imageName, "kvl_feature.png");

    Notifications& notes = DeviceServices::LocalNotifications();
    notes.CreateChannel({"kvlNotification", "ポプリノ", "Notification Channel by Kivrel"});
    notes.CancelAll();
    // Schedule returns the id it assigned, counting up from 1, and the same id shows up in the
    // recorded call together with the fire time.
    std::string first = notes.Schedule({"", "kvlNotification", "ポプリノ", "text 1", At("2024/05/01 13:00:00"), "s", "l"});
    std::string second = notes.Schedule({"", "kvlNotification", "ポプリノ", "text 2", At("2024/05/02 12:00:00"), "s", "l"});
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
    EXPECT_EQ(rec.notifications.calls,
              (std::vector<std::string>{"CreateChannel kvlNotification", "CancelAll",
                                        "Schedule 1 2024/05/01 13:00:00", "Schedule 2 2024/05/02 12:00:00"}));
    ASSERT_EQ(notes.Scheduled().size(), 2u);
    EXPECT_EQ(notes.Scheduled()[1].text, "text 2");
    // Cancelling empties the list of scheduled notes but leaves the channel registered.
    notes.CancelAll();
    EXPECT_TRUE(notes.Scheduled().empty());
    EXPECT_EQ(notes.Channels().size(), 1u);
}

TEST(ServicesRecording, ReviewStepsCanBeHeldAndFailed) {
    RecordingDeviceServices rec;
    UseServices use(rec.services);
    Review& review = DeviceServices::StoreReview();

    ReviewOperation quick = review.RequestReviewFlow();
    EXPECT_TRUE(quick.IsDone());
    EXPECT_FALSE(quick.IsError());

    // While completion is held, requests stay pending until CompletePending is called.
    rec.review.holdCompletion = true;
    ReviewOperation a = review.RequestReviewFlow();
    ReviewOperation b = review.RequestReviewFlow();  // two independent routines
    EXPECT_FALSE(a.IsDone());
    EXPECT_FALSE(b.IsDone());
    // Finishes both waiting requests at once. a and b were returned earlier yet now report done,
    // so an operation reflects later progress and is not a snapshot.
    rec.review.CompletePending();
    EXPECT_TRUE(a.IsDone() && b.IsDone());

    rec.review.holdCompletion = false;
    rec.review.failRequests = true;
    // The failure switch affects the request step only; launching still succeeds while it is set.
    EXPECT_TRUE(review.RequestReviewFlow().IsError());
    EXPECT_FALSE(review.LaunchReviewFlow().IsError());
    // The quick one, a, b and the failed one: a request counts whether it was held or went wrong.
    EXPECT_EQ(rec.review.requests, 4);
    EXPECT_EQ(rec.review.launches, 1);
}

TEST(ServicesDesktop, ReviewOpensTheStorePage) {
    RecordingUrlOpener urls;
    DesktopReview review(urls);
    EXPECT_TRUE(review.RequestReviewFlow().IsDone());
    // The request step finishes at once and opens nothing; the page is opened by the launch step
    // alone.
    EXPECT_EQ(urls.opened.size(), 0u);
    ReviewOperation launch = review.LaunchReviewFlow();
    EXPECT_TRUE(launch.IsDone());
    EXPECT_FALSE(launch.IsError());
    EXPECT_EQ(urls.opened, std::vector<std::string>{Settings::StorePage()});
}

TEST(ServicesDesktop, NotificationsAreKeptInTheDataFolder) {
    ServicesTest::TempDir tmp;
    UseDataDir dir(tmp.path);
    std::string file = Files::DataPath(DesktopNotifications::FILE_NAME);
    // Log counts cover everything since the last clear, so lines from earlier tests have to go
    // before the exact count below.
    Log::Clear();
    {
        // Lives only in this inner block, so whatever the later object knows must have come from
        // the file.
        DesktopNotifications notes;
        notes.CreateChannel({"kvlNotification", "ポプリノ", "Notification Channel by Kivrel"});
        notes.Schedule({"", "kvlNotification", "ポプリノ", "にいちゃん むしが いれかわったよ！", At("2024/05/01 13:00:00"), "s", "l"});
        notes.Schedule({"", "kvlNotification", "ポプリノ", "day one", At("2024/05/02 12:00:00"), "s", "l"});
    }
    EXPECT_EQ(Log::Count("Notification: scheduled"), 2);
    auto stored = Files::ReadText(file);
    ASSERT_TRUE(stored);
    auto json = Json::Parse(*stored);
    ASSERT_TRUE(json);
    ASSERT_EQ(json->Get("scheduled").Size(), 2u);
    // Fire times are stored as date-time text, in the same form that DateTime::Parse reads.
    EXPECT_EQ(json->Get("scheduled").At(0).Get("fireTime").AsString(), "2024/05/01 13:00:00");

    // A restart reads them back, and ids go on counting.
    DesktopNotifications again;
    auto list = again.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, "にいちゃん むしが いれかわったよ！");
    EXPECT_EQ(list[0].fireTime, At("2024/05/01 13:00:00"));
    EXPECT_EQ(list[1].id, "2");
    ASSERT_EQ(again.Channels().size(), 1u);
    EXPECT_EQ(again.Channels()[0].name, "ポプリノ");
    // Ids 1 and 2 were read back from the file, so the next is 3; starting again at 1 would clash
    // with a stored note.
    EXPECT_EQ(again.Schedule({"", "kvlNotification", "t", "x", At("2024/05/03 12:00:00"), "", ""}), "3");

    again.CancelAll();
    EXPECT_TRUE(again.Scheduled().empty());
    // Cancelling also rewrites the file, so a further restart would not bring the notes back.
    EXPECT_EQ(Json::Parse(*Files::ReadText(file))->Get("scheduled").Size(), 0u);
}

TEST(ServicesDesktop, ShareSavesThePictureIntoTheDataFolder) {
    ServicesTest::TempDir tmp;
    ServicesTest::TempDir data;
    UseDataDir dir(data.path + "/nested");  // made when needed
    // Begins like a PNG but is no real picture: the file is copied byte for byte, not decoded. The
    // zero in the middle would cut it short if it were handled as a C string.
    Bytes picture{0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    std::string source = tmp.File("feature.png");
    ASSERT_TRUE(Files::Write(source, picture));

    // A 2 x 1 capture: one red and one blue pixel.
    PixelImage frame{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};

    DesktopShare share;
    Log::Clear();
    EXPECT_TRUE(share.Open({"こんなゲームやってるよ！", "text https://kivrel.example/", source, "kvl_feature.png", frame,
                            "kvl_screen.png"}));
    EXPECT_EQ(Files::ReadAll(Files::DataPath("kvl_feature.png")), picture);
    // Subject and text are written as one file, each ended by a newline.
    EXPECT_EQ(Files::ReadText(Files::DataPath(DesktopShare::TEXT_FILE_NAME)),
              std::string("こんなゲームやってるよ！\ntext https://kivrel.example/\n"));
    // The captured pixels are encoded as PNG. Byte 1 of the PNG signature is the letter P, and the
    // missing .part file shows that no partial output stays behind.
    auto png = Files::ReadAll(Files::DataPath("kvl_screen.png"));
    ASSERT_TRUE(png);
    ASSERT_GT(png->size(), 8u);
    EXPECT_EQ((*png)[1], 'P');
    EXPECT_FALSE(Files::Exists(Files::DataPath("kvl_screen.png.part")));
    // The log says where each piece went.
    EXPECT_EQ(Log::Count("Share: picture saved to " + Files::DataPath("kvl_feature.png")), 1);
    EXPECT_EQ(Log::Count("Share: screen saved to " + Files::DataPath("kvl_screen.png")), 1);
    EXPECT_EQ(Log::Count("Share: text saved to " + Files::DataPath(DesktopShare::TEXT_FILE_NAME)), 1);

    // Both names are checked, the picture's here and the screen's in the next call. The data
    // folder is data.path/nested, so ../outside.png would land directly in data.path, which is
    // where the last check looks.
    EXPECT_FALSE(share.Open({"s", "t", source, "../outside.png", {}, ""}));
    EXPECT_FALSE(share.Open({"s", "t", "", "", frame, "../outside.png"}));
    EXPECT_FALSE(Files::Exists(data.path + "/outside.png"));
}

TEST(ServicesDesktop, UrlOpenerHandsOnOnlyWebAndMailAddresses) {
    // The real opener starts the system's handler, so only refusals are driven through it.
    DesktopUrlOpener opener;
    Log::Clear();
    const char* refused[] = {"ftp://kivrel.example/", "file:///etc/passwd", "tel:0120000000", "data:text/html,x",
                             "intent://scan#Intent;end", "javascript:alert(1)", "httpx://kivrel.example/",
                             "https:kivrel.example", " https://kivrel.example/", "mailto:", "", "https://a\tb"};
    // The scheme has to match exactly from the first character: httpx, a leading blank and https
    // without the two slashes all fail. So do an address with nothing after mailto: and one
    // containing a tab.
    for (const char* url : refused) {
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
    }
    // One log line per refusal, twelve in all, and no line for an opening.
    EXPECT_EQ(Log::Count("UrlOpener: refused"), static_cast<int>(std::size(refused)));
    EXPECT_EQ(Log::Count("UrlOpener: open"), 0);
    // Asks the check alone, so nothing is launched. The scheme is compared without regard to case,
    // as HTTP and MailTo show.
    for (const char* url : {"https://kivrel.example/games/", "HTTP://kivrel.example/", "MailTo:a@b.example?subject=x"})
        EXPECT_TRUE(UrlOpener::IsAllowed(url)) << url;
}
