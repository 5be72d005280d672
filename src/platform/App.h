#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"

namespace Engine {

class Scene;
class Painter;

// The game binary's command line.
struct AppOptions {
    bool headless = false;
    int frames = -1;                 // stop after N frames (-1: run until closed)
    float fps = 30;                  // headless frame rate: each frame is 1/fps s
    int screenWidth = 1080;          // headless screen
    int screenHeight = 1920;
    std::optional<Rect> safeArea;    // default: the whole screen
    std::string dataDir;             // persistent data folder override
    std::optional<uint32_t> seed;    // random seed override
    std::string screenshot;          // write a PNG of the last frame
    bool verbose = false;
    bool automation = false;
    std::string replay;              // replay recorded touches
    std::string record;              // record touches
    std::string firstScene;          // scene to start in
};

// Parses argv into options; on an error returns nullopt and sets `error`.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error);

// One running application: its clock, screen, input, random state, shared services
// and scene. Tests build one on the headless backend and step it frame by frame.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    const AppOptions& options() const { return options_; }
    FrameClock& clock() { return clock_; }
    ScreenInfo& screen() { return screen_; }
    InputState& input() { return input_; }
    Services& services() { return services_; }
    Scene* scene() const { return scene_.get(); }

    // Loads "Scenes/<name>.json" now and makes it the active scene.
    void LoadScene(const std::string& name);
    // Builds a scene from layout text (tests).
    void LoadSceneFromText(const std::string& name, const std::string& jsonText);

    // One frame of `seconds` on the headless backend; queued touches are applied first.
    void Step(float seconds);
    void StepFrames(int frames);  // each 1/fps seconds

    // Scripted input for the headless backend (screen pixels, origin bottom left).
    void QueueTouch(TouchPhase phase, Vector2 position);

    // Renders the current frame into a PNG (software renderer; no display needed).
    bool SaveScreenshot(const std::string& pngFile);

    // Runs the window (or headless) loop until quit; returns the exit code.
    int Run();

private:
    struct Impl;
    AppOptions options_;
    FrameClock clock_;
    ScreenInfo screen_;
    InputState input_;
    Services services_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
