/*
 * Drives a headless App in-process and checks what its frames do to time, scenes, input and
 * pictures. The tests step frames by hand and read the results through static calls such as Time,
 * Input and Screen, which answer for the current app; where one app follows another, the first is
 * closed in a scope of its own. Touches are recorded to a file and replayed from it, drawing is
 * checked with a painter that only keeps what it is given, and screenshots are judged by PngStats.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/App.h"
#include "platform/app/AppTestSupport.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/WorldRenderer.h"
#include "platform/headless/PngStats.h"

using namespace Engine;
using AppTest::Headless;
using AppTest::TempDir;

namespace {

// Counts its Update calls, which tells how many frames its object has lived through.
class Counter : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// A file that cannot be opened gives an empty list, so the callers' checks on the lines fail
// rather than crash.
std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

}  // namespace

TEST(AppTest, FrameTimeIsCappedAtAThirdOfASecond) {
    App app(Headless());
    app.Step(1.0f);
    // The step of 1 s is over the cap, so the game's time moves by 1/3 s while
    // realtimeSinceStartup takes the whole second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    app.Step(0.02f);
    // What the cap cut off is not made up for later: the next step passes just its own 0.02 s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(AppTest, PausedAppPassesNoTime) {
    App app(Headless());
    app.StepFrames(3);
    app.SetPaused(true);
    app.Step(5.0f);
    EXPECT_EQ(app.frame(), 3);
    // The three frames before the pause make 0.1 s, 1/30 s each; the 5 s step adds neither time
    // nor a frame.
    EXPECT_NEAR(app.clock().time, 0.1, 1e-6);
    EXPECT_TRUE(app.sound().paused());
    app.SetPaused(false);
    app.Step(0.1f);
    EXPECT_EQ(app.frame(), 4);
    EXPECT_FALSE(app.sound().paused());
}

TEST(AppTest, PersistentObjectsOutliveSceneSwitches) {
    App app(Headless());
    app.LoadSceneFromText("First", R"({"objects":[{"name":"A"}]})");
    // The persistent scene is separate from the loaded one, so the switch below does not destroy
    // this object and the pointer stays valid.
    auto* keeper = app.persistentScene().CreateObject("AudioCtrl")->AddComponent<Counter>();
    app.StepFrames(2);
    // A switch asked for during a frame happens at its end.
    SceneManager::LoadScene("EngineDemo");
    EXPECT_EQ(app.scene()->name(), "First");
    app.StepFrames(1);
    EXPECT_EQ(app.scene()->name(), "EngineDemo");
    EXPECT_EQ(SceneManager::ActiveScene(), app.scene());
    app.StepFrames(2);
    // 2 + 1 + 2 frames: the frame that ends with the switch is counted once, like the others.
    EXPECT_EQ(keeper->updates, 5);
}

TEST(AppTest, EachAppHasItsOwnClockAndServices) {
    // Local to this test, so no other code can have stored a service of this type.
    struct Store { int value = 0; };
    {
        App first(Headless());
        first.StepFrames(5);
        // Nothing adds a Store beforehand: Get supplies one with its default value and gives
        // access to the stored object, so the 7 stays in the first app's services.
        Services::Current().Get<Store>().value = 7;
    }
    App second(Headless());
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Services::Current().Get<Store>().value, 0);
    EXPECT_EQ(App::Current(), &second);
}

TEST(AppTest, ScreenAndSafeAreaComeFromTheOptions) {
    AppOptions o = Headless();
    {
        App app(o);
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_EQ(Screen::height(), 1920);
        // Without a safe area in the options the whole screen is safe.
        EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    }
    o.screenWidth = 1080;
    o.screenHeight = 2340;
    // x, y, width and height: 90 px stay free at the bottom and, as 2340 - 90 - 2160 = 90, at the
    // top.
    o.safeArea = Rect{0, 90, 1080, 2160};
    App app(o);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 90, 1080, 2160}));
}

TEST(AppTest, QueuedTouchesReachTheNextFrameAndRecordingReplaysThem) {
    TempDir dir;
    const std::string file = dir.File("touches.txt");
    std::vector<std::string> seen;  // what the game saw, frame by frame
    // Adds one string for the current frame, such as "a:0@100,200" for phase 0 at (100, 200), or
    // just "a:" when there is no touch. The tag tells the recording run from the replay.
    auto observe = [&](const char* tag) {
        std::ostringstream s;
        s << tag << ":";
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            s << static_cast<int>(t.phase) << "@" << t.position.x << "," << t.position.y;
        }
        seen.push_back(s.str());
    };
    {
        AppOptions o = Headless();
        o.record = file;
        App app(o);
        // Frame 1 stays empty, so the first touch is recorded for frame 2.
        app.StepFrames(1);
        app.QueueTouch(TouchPhase::Began, {100, 200});
        app.StepFrames(1);
        observe("a");
        app.QueueTouch(TouchPhase::Moved, {110, 220.5f});
        app.StepFrames(1);
        observe("a");
        app.StepFrames(1);  // held: stationary
        observe("a");
        app.QueueTouch(TouchPhase::Ended, {120, 230});
        app.StepFrames(1);
        observe("a");
        app.StepFrames(1);  // ended touches are gone the frame after
        observe("a");
    }
    const auto lines = ReadLines(file);
    // A header and three events. Frame 4, where the touch is only held, and the empty frame 6
    // write no line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "2 began 100 200");
    EXPECT_EQ(lines[2], "3 moved 110 220.5");
    EXPECT_EQ(lines[3], "5 ended 120 230");

    AppOptions o = Headless();
    o.replay = file;
    App replay(o);
    // Passes frame 1, which was not observed while recording either. From here seen[i] and seen[i
    // + 5] belong to the same frame, i + 2.
    replay.StepFrames(1);
    for (int i = 0; i < 5; ++i) {
        replay.StepFrames(1);
        observe("b");
    }
    ASSERT_EQ(seen.size(), 10u);
    // substr(1) drops the tag, the one character in which the two runs should differ.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i].substr(1), seen[i + 5].substr(1)) << "frame " << i + 2;
    EXPECT_EQ(seen[0], "a:0@100,200");
    // The held frame has no event of its own: the touch keeps its last position and gets phase 2,
    // stationary.
    EXPECT_EQ(seen[2], "a:2@110,220.5");
    EXPECT_EQ(seen[4], "a:");
}

TEST(AppTest, ReplaySkipsBadLinesWithAWarning) {
    TempDir dir;
    const std::string file = dir.File("bad.txt");
    // Three lines are to be refused: one that is no event, one with an unknown phase and one for
    // frame 0, since frames count from 1. The comment line gives no warning.
    std::ofstream(file) << "# comment\n2 began 5 6\nnonsense\n3 sideways 1 1\n0 began 1 1\n";
    AppOptions o = Headless();
    o.replay = file;
    // Emptied before the app is built, because the replay file is read, and its warnings logged,
    // in the constructor.
    Log::Clear();
    App app(o);
    EXPECT_EQ(Log::Count("Replay: line"), 3);
    app.StepFrames(2);
    // The bad lines do not spoil the good one, which still arrives in frame 2.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{5, 6}));
}

namespace {
// Records what the world renderer draws, in order.
class RecordingPainter : public Painter {
public:
    struct Draw {
        const Sprite* sprite;
        Vertex v[4];
        Vector2 raster;
    };
    std::vector<Draw> draws;
    // Copies up to four vertices, enough for a sprite's quad, so the record does not depend on the
    // caller's array after the call. The indices are ignored.
    void DrawTriangles(const Sprite* sprite, const Vertex* vertices, int vertexCount, const int*, int,
                       Vector2 rasterSize) override {
        Draw d{sprite, {}, rasterSize};
        for (int i = 0; i < vertexCount && i < 4; ++i) d.v[i] = vertices[i];
        draws.push_back(d);
    }
    // Text is dropped, so draws holds sprites only.
    void DrawText(std::string_view, std::string_view, float, Color, TextAlign, Rect, float) override {}
};
}  // namespace

TEST(AppTest, WorldSpritesDrawBackToFrontWithTheirFullMatrix) {
    App app(Headless());
    app.LoadSceneFromText("W", R"({"objects":[{"name":"Cam","position":[0,0,-10],"components":[{"type":"Camera"}]}]})");
    Scene& scene = *app.scene();
    Sprite a{"a", "", false, 100, 50, 100}, b{"b", "", false, 100, 100, 100}, c{"c", "", false, 100, 100, 100},
        d{"d", "", false, 100, 100, 100};
    // Creates an object with a sprite at the given position. The order of the calls is the order
    // in the hierarchy, which decides between tie1 and tie2.
    auto add = [&](const char* name, Sprite* s, Vector3 pos) {
        auto* r = scene.CreateObject(name)->AddComponent<SpriteRenderer>();
        r->sprite = s;
        r->gameObject()->transform.localPosition = pos;
        return r;
    };
    // The camera at z -10 looks along +z, so a larger z is farther away. This sprite, at z -1,
    // must be drawn last although it is created first.
    auto* front = add("front", &a, {2, 1, -1});
    add("back", &b, {0, 0, 5});
    add("tie1", &c, {0, 0, 0});
    add("tie2", &d, {0, 0, 0});
    // At z 9 this would be the farthest sprite and the first one drawn; the count of 4 below shows
    // that inactive objects are left out.
    add("off", &d, {0, 0, 9})->gameObject()->SetActive(false);
    front->gameObject()->transform.localEulerAngles = {0, 180, 0};  // mirrored
    front->gameObject()->transform.localScale = {2, 1, 1};
    front->color = {1, 0, 0, 0.5f};

    RecordingPainter painter;
    WorldRenderer renderer;
    Scene* scenes[1] = {&scene};
    renderer.Render(scenes, 1, *Camera::main(), painter);
    ASSERT_EQ(painter.draws.size(), 4u);
    EXPECT_EQ(painter.draws[0].sprite, &b);
    EXPECT_EQ(painter.draws[1].sprite, &c);  // equal z keeps hierarchy order
    EXPECT_EQ(painter.draws[2].sprite, &d);
    EXPECT_EQ(painter.draws[3].sprite, &a);

    // 100 px per unit: the 1 x 0.5 sprite at (2, 1), scaled 2 on x and mirrored,
    // so its top-left texture corner lands on the right.
    const auto& f = painter.draws[3];
    // The middle of the screen, (540, 960), plus the sprite's position of (2, 1) units at 100 px
    // each.
    const float cx = 540 + 200, cy = 960 + 100;
    // The scaled sprite covers 200 x 50 px, so its corners lie 100 and 25 px from its centre.
    // Vertex 2 is the corner opposite vertex 0, hence the opposite signs.
    EXPECT_NEAR(f.v[0].position.x, cx + 100, 1e-3);
    EXPECT_NEAR(f.v[0].position.y, cy + 25, 1e-3);
    EXPECT_NEAR(f.v[2].position.x, cx - 100, 1e-3);
    EXPECT_NEAR(f.v[2].position.y, cy - 25, 1e-3);
    EXPECT_EQ(f.v[0].uv, (Vector2{0, 0}));
    EXPECT_EQ(f.v[0].color, (Color{1, 0, 0, 0.5f}));
    // The size in pixels keeps the scale but not the mirroring: 100 x 2 by 50 x 1, both positive.
    EXPECT_NEAR(f.raster.x, 200, 1e-3);
    EXPECT_NEAR(f.raster.y, 50, 1e-3);
}

TEST(AppTest, HeadlessScreenshotOfTheDemoSceneIsNotBlank) {
    TempDir dir;
    AppOptions o = Headless();
    o.firstScene = "EngineDemo";
    o.screenWidth = 540;
    o.screenHeight = 960;
    App app(o);
    app.StepFrames(3);
    const std::string file = dir.File("demo.png");
    ASSERT_TRUE(app.SaveScreenshot(file));
    const PngStats stats = PngStats::Read(file);
    EXPECT_EQ(stats.width, 540);
    EXPECT_EQ(stats.height, 960);
    EXPECT_TRUE(stats.notBlank()) << stats.distinctColours << " colours, sd " << stats.standardDeviation;
    // A folder that does not exist is reported by the return value, not by an exception.
    EXPECT_FALSE(app.SaveScreenshot(dir.File("missing-folder/x.png")));
}

TEST(AppTest, PlainBackgroundScreenshotCountsAsBlank) {
    TempDir dir;
    App app(Headless());
    app.LoadSceneFromText("Empty", R"({"objects":[{"name":"Cam","components":[{"type":"Camera"}]}]})");
    ASSERT_TRUE(app.SaveScreenshot(dir.File("plain.png")));
    const PngStats stats = PngStats::Read(dir.File("plain.png"));
    // Checked as well, so that a picture that could not be read does not pass for a blank one.
    EXPECT_TRUE(stats.loaded);
    EXPECT_EQ(stats.distinctColours, 1);
    EXPECT_FALSE(stats.notBlank());
}

TEST(AppTest, AQuickClickWithinOneFrameIsSeenAsDownThenUp) {
    TempDir dir;
    AppOptions o = Headless();
    o.record = dir.File("quick.txt");
    {
        App app(o);
        // Four events wait before a single frame has run. Each phase needs a frame of its own to
        // be seen, so they are spread over three: the press, the merged moves and the release.
        app.QueueTouch(TouchPhase::Began, {10, 20});
        app.QueueTouch(TouchPhase::Moved, {11, 21});
        app.QueueTouch(TouchPhase::Moved, {12, 22});
        app.QueueTouch(TouchPhase::Ended, {12, 22});
        app.StepFrames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        app.StepFrames(1);  // both moves merge into one frame
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 22}));
        app.StepFrames(1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    const auto lines = ReadLines(o.record);
    // Each line carries the frame that delivered the event, not the one in which it was queued.
    // Both moves are written, although the game saw only the last position.
    const std::vector<std::string> expected = {"# touches: frame phase x y [finger]", "1 began 10 20",
                                               "2 moved 11 21", "2 moved 12 22", "3 ended 12 22"};
    EXPECT_EQ(lines, expected);
}
