// Frame costs of the game on SDL's software renderer, as the headless backend
// draws a frame (1080 x 1920, offscreen):
//   - every frame from the start through the title (tapped as soon as it
//     shows), the home screen, the tutorial stage and its result, update and
//     drawing together, at 30 frames a second: the slowest frame after the
//     title and where it was;
//   - the drawing alone of the home screen (as a new board flies in, then at
//     rest) and of a stage in play on the 11 x 11 board: the median over 60 frames of a drawn frame less an undrawn
//     one (drawn and undrawn frames alternate, so a drawn frame is compared
//     with the one drawn two frames before), and the share of the screen the
//     painter drew again.
// It prints "cost NAME MS" lines (and "worst_at WHERE") for scripts/bench.
// The painter draws as the window's does (POPURINO_STAND_INS=1);
// POPURINO_PLAIN_DRAWING=1 turns the painter's savings off for comparison.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/KivrelSystem.h"
#include "platform/App.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/ui/Button.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"
#include "support/HeadlessOptions.h"
#include "support/TapTargets.h"
#include "shell/GameComponents.h"
#include "shell/TitleSceneCtrl.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One frame; drawn (offscreen, as a window would) when `draw`. A paced frame
// then waits out the rest of its 1/30 s as the window does, so that work in the
// background has the time it has in the game.
double Frame(Engine::App& app, bool draw, bool paced = false) {
    if (draw) app.CaptureAtEndOfFrame({0, 0, 1, 1}, [](const Engine::PixelImage&) {});
    const auto t0 = Clock::now();
    app.StepFrames(1);
    const double ms = Ms(Clock::now() - t0);
    if (paced) std::this_thread::sleep_until(t0 + std::chrono::microseconds(33333));
    return ms;
}

bool Click(Engine::App& app, std::string_view handler) {
    Engine::Button* found = nullptr;
    app.scene()->ForEach([&](Engine::GameObject& obj) {
        if (auto* b = obj.GetComponent<Engine::Button>(); !found && b && b->onClickName() == handler) found = b;
    });
    if (found) found->Click();
    return found != nullptr;
}

Engine::AppOptions Options(const std::filesystem::path& dir) {
    Engine::AppOptions o = testsupport::HeadlessOptions();
    o.dataDir = dir.string();
    o.seed = 3;
    return o;
}

void ThroughTheTutorial(const std::filesystem::path& dir) {
    Engine::App app(Options(dir));
    app.MakeCurrent();
    RegisterGameComponents();
    app.LoadScene("TitleScene");
    double worst = 0, first = 0;
    std::string worstAt;
    int frames = 0;
    auto frame = [&](const char* where) {
        const double ms = Frame(app, !std::getenv("BENCH_NO_DRAW"), true);
        if (frames++ == 0) first = ms;
        // BENCH_TRACE=1: the slow frames and the large images rasterised in them.
        if (std::getenv("BENCH_TRACE")) {
            if (ms > 25) {
                const auto st = Engine::SdlPainter::lastFrameStats();
                std::printf("frame %d %s %.1f ms, draws %d, rasterised %d, redrawn %.2f, texts %d\n", frames, where, ms, st.draws, st.rasterised, st.redrawn, st.textsLaidOut);
                for (const auto& line : Engine::Log::Lines())
                    if (line.find("while drawing") != std::string::npos) std::printf("  %s\n", line.c_str());
            }
            Engine::Log::Clear();
        }
        if (app.scene()->name() != "TitleScene" && ms > worst) {
            worst = ms;
            const auto stats = Engine::SdlPainter::lastFrameStats();
            worstAt = where + std::string(" (frame ") + std::to_string(frames) + ", " +
                      std::to_string(stats.rasterised) + " images rasterised in it, " +
                      std::to_string(stats.largeRasterised) + " of them large, " +
                      std::to_string(stats.textsLaidOut) + " texts laid out)";
        }
    };
    for (int i = 0; i < 200; ++i) {
        auto* title = app.scene()->FindComponent<TitleSceneCtrl>();
        if (!title || title->stateScene >= 100) break;
        frame("title");
    }
    app.QueueTouch(Engine::TouchPhase::Began, {540, 960});
    frame("title");
    app.QueueTouch(Engine::TouchPhase::Ended, {540, 960});
    for (int i = 0; i < 200 && !app.scene()->FindComponent<HomeSceneCtrl>(); ++i) frame("title");
    for (int i = 0; i < 60; ++i) frame("home");
    if (!Click(app, "HomeSceneCtrl.ClickButtonPuzzleStart")) {
        std::puts("no start button");
        std::exit(1);
    }
    // The stage played as a player would: a tap on an insect every few frames, until its result has been up for two seconds.
    auto* home = app.scene()->FindComponent<HomeSceneCtrl>();
    int resultFrames = 0;
    for (int i = 0; i < 3000 && resultFrames < 60; ++i) {
        const int st = home->stateScene;
        if (st == 1310 || st == 1355 || st == 1410) ++resultFrames;
        if (st == 1100 && i % 10 == 0)
            if (const Engine::GameObject* insect = testsupport::InsectToTap(*home)) {
                const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(insect->transform.position());
                app.QueueTouch(Engine::TouchPhase::Began, {p.x, p.y});
                frame("play");
                app.QueueTouch(Engine::TouchPhase::Ended, {p.x, p.y});
            }
        frame(st >= 1300 ? "result" : st >= 1100 ? "play" : "countdown");
    }
    if (resultFrames == 0) {
        std::puts("the tutorial stage did not end");
        std::exit(1);
    }
    // One figure a line, for scripts/bench.
    std::printf("cost first_frame %.2f\ncost worst_after_title %.2f\nworst_at %s, of %d frames\n", first, worst,
                worstAt.c_str(), frames);
    for (const auto& t : home->saveTaskList) t.Wait();
}

// The median drawing cost of a frame, and the median share of the screen the
// painter drew again in it.
struct DrawCostResult {
    double ms = 0, redrawn = 0;
};
DrawCostResult DrawCost(Engine::App& app);

// The drawing cost with the painter's savings, then without them (the plain
// drawing, as every image was drawn before them): "cost NAME" and "cost NAME_plain",
// and "redrawn NAME" (the share of the screen drawn again, 1 for whole frames).
void PrintDrawCosts(Engine::App& app, const char* name) {
    const DrawCostResult saved = DrawCost(app);
    std::printf("cost %s %.3f\nredrawn %s %.3f\n", name, saved.ms, name, saved.redrawn);
    Engine::SdlPainter::SetPlainDrawing(true);
    for (int i = 0; i < 3; ++i) Frame(app, true);  // the plain rasters are made first
    std::printf("cost %s_plain %.3f\n", name, DrawCost(app).ms);
    Engine::SdlPainter::SetPlainDrawing(false);
    for (int i = 0; i < 3; ++i) Frame(app, true);
}

DrawCostResult DrawCost(Engine::App& app) {
    std::vector<double> drawn, plain, redrawn;
    for (int i = 0; i < 60; ++i) {
        drawn.push_back(Frame(app, true));
        redrawn.push_back(Engine::SdlPainter::lastFrameStats().redrawn);
        plain.push_back(Frame(app, false));
    }
    return {Median(drawn) - Median(plain), Median(redrawn)};
}

void BigBoard(const std::filesystem::path& dir) {
    Engine::App app(Options(dir));
    app.MakeCurrent();
    RegisterGameComponents();
    app.LoadScene("HomeScene");
    Quorbel::SaveData& s = Quorbel::SaveDataCtrl::GetInstance().saveData;
    const Kivrel::TreeRankMaster row = Kivrel::KivrelSystem::GetTreeRankMaster(10);
    s.treeRank = 10;
    s.floorSizeMax = row.size;
    s.insectAppearSet = row.kindLv;
    s.rarePutMax = row.rareCnt;
    s.floorSize = row.size;
    s.tutorialState = 1000;
    HomeSceneCtrl* h = nullptr;
    for (int i = 0; i < 30; ++i) {
        Frame(app, true);
        h = app.scene()->FindComponent<HomeSceneCtrl>();
    }
    PrintDrawCosts(app, "home");
    // Then at rest, once the board has settled (the insects have landed).
    for (int i = 0; i < 150; ++i) Frame(app, true);
    PrintDrawCosts(app, "home_rest");
    Click(app, "HomeSceneCtrl.ClickButtonPuzzleStart");
    for (int i = 0; i < 400 && h->stateScene != 1100; ++i) Frame(app, true);
    for (int i = 0; i < 30; ++i) Frame(app, true);  // the start image has gone
    PrintDrawCosts(app, "play");
    for (const auto& t : h->saveTaskList) t.Wait();
}

}  // namespace

int main() {
    // The painter draws as the window's does: stand-ins while a raster is made.
    ::setenv("POPURINO_STAND_INS", "1", 0);
    const auto dir = std::filesystem::temp_directory_path() / ("popurino-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    ThroughTheTutorial(dir / "a");
    BigBoard(dir / "b");
    std::filesystem::remove_all(dir);
    return 0;
}
