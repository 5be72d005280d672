/*
 * Sends text commands to Automation, which answers each with one line of JSON, and compares the
 * answers with the state of the app and of the demo scene. The tests go through Answer, which
 * calls Execute directly, except the one for Run, which uses the in and out streams. The fixture
 * is built anew for each test, so frames and the demo's click counter start at 0. The commands
 * down, move and up only queue input for a later frame, whereas click and tap run the frames they
 * need themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "platform/App.h"
#include "platform/Automation.h"
#include "platform/app/AppTestSupport.h"
#include "platform/demo/DemoCounter.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/Scene.h"
#include "platform/headless/PngStats.h"
#include "platform/services/DateTime.h"
#include "platform/services/Json.h"
#include "platform/services/LocalClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace Engine;
using AppTest::TempDir;

namespace {

// The engine's demo scene on a headless app, driven in-process.
class AutomationTest : public ::testing::Test {
protected:
    AutomationTest() : app(DemoOptions()), automation(app, in, out) {}

    // Names no scene, so the app opens its default, EngineDemo, unlike AppTest::Headless(), which
    // starts without one.
    static AppOptions DemoOptions() {
        AppOptions o;
        o.automation = true;
        return o;
    }

    // Executes a command and parses the answer, which must be a single line of valid JSON. The
    // checks are EXPECT because ASSERT works only in functions that return void; after a failed
    // parse the test goes on with a default Json.
    Json Answer(const std::string& command) {
        const std::string line = automation.Execute(command);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        auto json = Json::Parse(line);
        EXPECT_TRUE(json.has_value()) << line;
        return json.value_or(Json());
    }

    // Looked up at each call, so it belongs to the scene loaded at that moment.
    DemoCounter* counter() { return app.scene()->FindComponent<DemoCounter>(); }

    // Members are built in this order and destroyed in reverse. automation is given the app and
    // both streams, so it has to come last.
    std::istringstream in;
    std::ostringstream out;
    App app;
    Automation automation;
};

}  // namespace

TEST_F(AutomationTest, FramesAdvanceByOneOverFps) {
    Json a = Answer("frames 3");
    EXPECT_TRUE(a.Find("ok")->AsBool());
    EXPECT_EQ(a.Find("frame")->AsInt(), 3);
    // Zero is a valid count that runs nothing, so the number stays at 3 and the time below is 3/30
    // s.
    EXPECT_EQ(Answer("frames 0").Find("frame")->AsInt(), 3);
    EXPECT_NEAR(Answer("state").Find("time")->AsDouble(), 0.1, 1e-6);
}

TEST_F(AutomationTest, UnknownOrMalformedCommandsChangeNothing) {
    // Starts from frame 2, so a bad command that set the app back to 0 would show as well as one
    // that ran a frame.
    Answer("frames 2");
    // The list holds missing, extra and malformed arguments, a coordinate that is not a number and
    // a command in the wrong case. The last entry, -2^63, is the lowest 64-bit integer: a
    // well-formed number that must still be refused.
    const char* bad[] = {"",           "   ",         "bogus",       "frames",      "frames -1",   "frames 1.5",
                         "frames 2 3", "frames x",    "tap 1",       "tap 1 2 3",   "down a b",    "move 1 nan",
                         "up 1",       "click",       "clock",       "clock 1.5",   "clock soon",  "state now",
                         "screenshot", "quit now",    "FRAMES 1",    "clock -9223372036854775808"};
    const int64_t offset = app.localClock().Offset();
    for (const char* command : bad) {
        Json a = Answer(command);
        // The true is the fallback for a value that is no boolean, so such an "ok" fails here
        // instead of passing for false.
        EXPECT_FALSE(a.Find("ok")->AsBool(true)) << "\"" << command << "\"";
        EXPECT_TRUE(a.Find("error") && a.Find("error")->IsString()) << command;
    }
    EXPECT_EQ(app.frame(), 2);
    EXPECT_EQ(app.localClock().Offset(), offset);
    EXPECT_FALSE(automation.quitRequested());
    EXPECT_EQ(counter()->count, 0);
}

TEST_F(AutomationTest, StateListsTheSceneAndItsActiveUiWithScreenRects) {
    app.scene()->Find("Canvas/Title")->SetActive(false);
    Json s = Answer("state");
    EXPECT_EQ(s.Find("scene")->AsString(), "EngineDemo");
    EXPECT_EQ(s.Find("frame")->AsInt(), 0);
    // Will point into s, so s has to stay unchanged while button is in use.
    const Json* button = nullptr;
    for (const Json& e : s.Find("ui")->Items()) {
        EXPECT_NE(e.Find("path")->AsString(), "Canvas/Title");  // inactive
        if (e.Find("path")->AsString() == "Canvas/ButtonCount") button = &e;
    }
    ASSERT_NE(button, nullptr);
    // 520 x 160 centred 260 px above the bottom centre of the 1080 x 1920 screen.
    const auto& r = button->Find("rect")->Items();
    ASSERT_EQ(r.size(), 4u);
    // The rect is the bottom left corner, then the size: x is 540 - 520 / 2 = 280 and y is 260 -
    // 160 / 2 = 180.
    EXPECT_FLOAT_EQ(r[0].AsFloat(), 280);
    EXPECT_FLOAT_EQ(r[1].AsFloat(), 180);
    EXPECT_FLOAT_EQ(r[2].AsFloat(), 520);
    EXPECT_FLOAT_EQ(r[3].AsFloat(), 160);
}

TEST_F(AutomationTest, GameStateProvidersAddTheirMembers) {
    // Providers are registered by name through static calls, not on the fixture's automation. Each
    // one writes into the state object itself, so "coins" stands beside "scene" and "frame", not
    // under "game".
    Automation::AddStateProvider("game", [](Json& j) { j.Set("coins", 10); });
    Automation::AddStateProvider("game", [](Json& j) { j.Set("coins", 12); });  // replaces
    Automation::AddStateProvider("other", [](Json& j) { j.Set("stateScene", 1100); });
    Json s = Answer("state");
    EXPECT_EQ(s.Find("coins")->AsInt(), 12);
    EXPECT_EQ(s.Find("stateScene")->AsInt(), 1100);
    Automation::RemoveStateProvider("other");
    // Once its provider is removed the member is absent, not null or 0.
    EXPECT_EQ(Answer("state").Find("stateScene"), nullptr);
}

TEST_F(AutomationTest, ClickTapsTheCentreOfAnActiveElement) {
    Json a = Answer("click Canvas/ButtonCount");
    ASSERT_TRUE(a.Find("ok")->AsBool()) << a.Dump();
    // The press and the release each need a frame, and the answer gives the number reached after
    // both.
    EXPECT_EQ(a.Find("frame")->AsInt(), 2);
    // The centre of the button's rect: 280 + 520 / 2 = 540 and 180 + 160 / 2 = 260.
    EXPECT_FLOAT_EQ(a.Find("x")->AsFloat(), 540);
    EXPECT_FLOAT_EQ(a.Find("y")->AsFloat(), 260);
    EXPECT_EQ(counter()->count, 1);
    EXPECT_EQ(app.scene()->Find("Canvas/Title")->GetComponent<Text>()->text, "ポプリノ × 1");

    // Screen pixels with the origin bottom left: the button sits low on the screen.
    EXPECT_TRUE(Answer("tap 540 260").Find("ok")->AsBool());
    EXPECT_EQ(counter()->count, 2);
    // 1660 is 1920 - 260, where the button would be if y were counted from the top. The count
    // stays at 2, so that tap missed it.
    Answer("tap 540 1660");
    EXPECT_EQ(counter()->count, 2);

    EXPECT_FALSE(Answer("click Canvas/Missing").Find("ok")->AsBool(true));
    app.scene()->Find("Canvas/ButtonCount")->SetActive(false);
    Json inactive = Answer("click Canvas/ButtonCount");
    EXPECT_FALSE(inactive.Find("ok")->AsBool(true));
    // The message tells an element that is switched off from a path that does not exist.
    EXPECT_NE(inactive.Find("error")->AsString().find("inactive"), std::string::npos);
    EXPECT_EQ(counter()->count, 2);
}

TEST_F(AutomationTest, DownMoveUpAreQueuedForTheNextFrame) {
    EXPECT_TRUE(Answer("down 540 260").Find("ok")->AsBool());
    // The command has only queued the touch; no frame has run yet.
    EXPECT_EQ(app.frame(), 0);
    Answer("frames 1");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Moves the touch a little without leaving the button, which spans 280 to 800 in x and 180 to
    // 340 in y, so the release still counts as a click.
    Answer("move 545 262");
    Answer("frames 1");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{545, 262}));
    Answer("up 545 262");
    Answer("frames 1");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(counter()->count, 1);  // released inside the button
}

TEST_F(AutomationTest, ClockMovesTheLocalTimeWithoutFrames) {
    const DateTime at = *DateTime::FromFields(2024, 5, 1, 12, 0, 0);
    // Sets the local clock to a known moment, so the answers can be compared to the second.
    app.localClock().Fix(at);
    Json a = Answer("clock 3600");
    EXPECT_TRUE(a.Find("ok")->AsBool());
    EXPECT_EQ(a.Find("now")->AsString(), "2024/05/01 13:00:00");
    // Offsets add up: 90000 s are 25 hours, which lead from 13:00 on 1 May back to 12:00 on 30
    // April.
    Answer("clock -90000");
    EXPECT_EQ(DateTime::Now().ToString(), "2024/04/30 12:00:00");
    EXPECT_EQ(app.frame(), 0);
}

TEST_F(AutomationTest, ScreenshotWritesAPictureOfTheFrame) {
    TempDir dir;
    // The space in the name shows that the rest of the command line is taken as the path, without
    // quotes.
    const std::string file = dir.File("shot one.png");
    Answer("frames 2");
    Json a = Answer("screenshot " + file);
    ASSERT_TRUE(a.Find("ok")->AsBool()) << a.Dump();
    EXPECT_TRUE(PngStats::Read(file).notBlank());
    EXPECT_FALSE(Answer("screenshot " + dir.File("no/such/folder.png")).Find("ok")->AsBool(true));
}

TEST_F(AutomationTest, RunAnswersEachLineAndStopsAtQuit) {
    // The first line ends in \r\n, and the \r must not become part of the number. The last line
    // stands after quit and must not be carried out.
    in.str("frames 2\r\nnope\nstate\nquit\nframes 5\n");
    // Run returns 0 although one command was refused: a bad line gets an error answer and does not
    // end the session.
    EXPECT_EQ(automation.Run(), 0);
    std::istringstream lines(out.str());
    std::vector<std::string> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(l);
    // One answer for each line up to and including quit.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], R"({"ok":true,"frame":2})");
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // wording of the error open.
    EXPECT_EQ(answers[1].rfind(R"({"ok":false,"error":)", 0), 0u);
    EXPECT_NE(answers[2].find(R"("scene":"EngineDemo")"), std::string::npos);
    EXPECT_EQ(answers[3], R"({"ok":true})");
    EXPECT_EQ(app.frame(), 2);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(AutomationTest, StateCarriesTheTextOfEnabledTexts) {
    // Asks for the state anew at each call, so it sees the latest change. The result is nullopt
    // both for an element without a "text" member and for a path that is not listed.
    auto textOf = [&](const std::string& path) -> std::optional<std::string> {
        // Kept in a variable because the loop refers to parts of it; a temporary would be gone
        // before the first round.
        const Json state = Answer("state");
        for (const Json& e : state.Find("ui")->Items())
            if (e.Find("path")->AsString() == path) {
                const Json* t = e.Find("text");
                return t ? std::optional(t->AsString()) : std::nullopt;
            }
        return std::nullopt;
    };
    Answer("click Canvas/ButtonCount");
    EXPECT_EQ(textOf("Canvas/Title"), "ポプリノ × 1");  // the text now, not the layout's
    EXPECT_EQ(textOf("Canvas/ButtonCount"), std::nullopt);  // an image and a button: no text
    app.scene()->Find("Canvas/Title")->GetComponent<Text>()->enabled = false;
    EXPECT_EQ(textOf("Canvas/Title"), std::nullopt);  // not drawn, not read
}

// "handler" is about the element clicked, "pressed" about what the tap reached.
TEST_F(AutomationTest, ClickTellsWhetherTheElementHasAHandlerAndWhatThePressReached) {
    struct Case {
        const char* path;
        bool handler;
        // The path of the element that took the press, or null if none did. Dump turns both into
        // text, so one comparison serves for either.
        Json pressed;
    };
    const Case cases[] = {
        {"Canvas/ButtonCount", true, Json("Canvas/ButtonCount")},
        // The label lies over its button: no handler of its own, the press goes to the button.
        {"Canvas/ButtonCount/Label", false, Json("Canvas/ButtonCount")},
        // Nothing under the title takes presses.
        {"Canvas/Title", false, Json()},
    };
    for (const Case& c : cases) {
        Json a = Answer(std::string("click ") + c.path);
        ASSERT_TRUE(a.Find("ok")->AsBool()) << a.Dump();
        EXPECT_EQ(a.Find("handler")->AsBool(), c.handler) << c.path;
        EXPECT_EQ(a.Find("pressed")->Dump(), c.pressed.Dump()) << c.path;
    }
    // The clicks on the button and on its label each counted once, the one on the title not at
    // all.
    EXPECT_EQ(counter()->count, 2);
    // A disabled button neither has a handler nor takes the press.
    app.scene()->Find("Canvas/ButtonCount")->GetComponent<Button>()->enabled = false;
    // The element is still active, so the click itself is accepted; only its handler and the press
    // are missing from the answer.
    Json a = Answer("click Canvas/ButtonCount");
    EXPECT_FALSE(a.Find("handler")->AsBool(true));
    EXPECT_TRUE(a.Find("pressed")->IsNull());
    EXPECT_EQ(counter()->count, 2);
}

TEST_F(AutomationTest, FocusLostPausesUntilItComesBackAndTheBackKeyLastsOneFrame) {
    Answer("frames 3");
    Json lost = Answer("focus lost");
    EXPECT_TRUE(lost.Find("paused")->AsBool());
    EXPECT_EQ(Answer("frames 30").Find("frame")->AsInt(), 3);  // no frame runs
    Json s = Answer("state");
    EXPECT_TRUE(s.Find("paused")->AsBool());
    // Still the 3/30 s from before the focus was lost: the 30 frames asked for added no time.
    EXPECT_NEAR(s.Find("time")->AsDouble(), 0.1, 1e-6);
    EXPECT_TRUE(app.sound().paused());
    // Losing the focus does not queue up the refused frames: after the return the next one is
    // number 4.
    EXPECT_FALSE(Answer("focus gained").Find("paused")->AsBool(true));
    EXPECT_EQ(Answer("frames 1").Find("frame")->AsInt(), 4);
    EXPECT_FALSE(app.sound().paused());

    EXPECT_FALSE(app.input().backDown);
    // Like the touch commands this only sets up input, so a frame has to run before the key is
    // seen.
    Answer("key escape");
    Answer("frames 1");
    EXPECT_TRUE(app.input().backDown);  // seen by the frame after the command
    Answer("frames 1");
    EXPECT_FALSE(app.input().backDown);
    for (const char* bad : {"key", "key enter", "focus", "focus away"})
        EXPECT_FALSE(Answer(bad).Find("ok")->AsBool(true)) << bad;
}

TEST_F(AutomationTest, ScreenshotCanBeDownscaledToAWidth) {
    TempDir dir;
    const std::string file = dir.File("small shot.png");
    Answer("frames 2");
    Json a = Answer("screenshot --width 270 " + file);
    ASSERT_TRUE(a.Find("ok")->AsBool()) << a.Dump();
    // The path comes after the option and is again the whole rest of the line, space included.
    EXPECT_EQ(a.Find("file")->AsString(), file);
    const PngStats stats = PngStats::Read(file);
    EXPECT_TRUE(stats.notBlank());
    EXPECT_EQ(stats.width, 270);
    // The proportions are kept: 270 is a quarter of 1080, and 1920 / 4 = 480.
    EXPECT_EQ(stats.height, 480);
    // No width at all, a width of zero, and a width without a file name after it.
    for (const char* bad : {"screenshot --width", "screenshot --width 0 x.png", "screenshot --width 540"})
        EXPECT_FALSE(Answer(bad).Find("ok")->AsBool(true)) << bad;
}

TEST_F(AutomationTest, ACommandThatIsNotUtf8IsAnsweredInJsonAndChangesNothing) {
    // The bytes used to be echoed raw inside the answer, which was then no JSON.
    const struct { const char* name; std::string line; } cases[] = {
        {"a stray byte", "fr\xff" "ames 1"},
        {"a sequence cut short", "state \xe3\x81"},
        {"an overlong slash", "click Canvas\xc0\xaf" "ButtonCount"},
        {"a surrogate", "tap \xed\xa0\x80 1"},
    };
    // Two of the literals above are split in the middle because a \x escape takes in each hex
    // digit that follows: the a of "ames" and the B of "ButtonCount" would otherwise become part
    // of the byte before them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json a = Answer(c.line);  // parses: well-formed JSON and UTF-8
        ASSERT_TRUE(a.IsObject());
        // A refused command still gets a normal answer with "ok" and "error", so a client can read
        // it like the others.
        EXPECT_FALSE(a.Find("ok")->AsBool());
        EXPECT_NE(a.Find("error")->AsString().find("not UTF-8"), std::string::npos);
        EXPECT_NE(a.Find("error")->AsString().find("\xef\xbf\xbd"), std::string::npos);  // U+FFFD in its place
    }
    EXPECT_EQ(app.frame(), 0);
    EXPECT_EQ(counter()->count, 0);
    // Well-formed text outside ASCII is a command like any other.
    Json a = Answer("click Canvas/\xe3\x83\x9c\xe3\x82\xbf\xe3\x83\xb3");
    // The command was accepted as text and failed only when its path was looked up. The message
    // repeats the path with its bytes unchanged.
    EXPECT_NE(a.Find("error")->AsString().find("no UI element \"Canvas/\xe3\x83\x9c"), std::string::npos);
}
