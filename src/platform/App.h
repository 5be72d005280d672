#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/PixelImage.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"

namespace Engine {

class Scene;
class Painter;
class SoundDevice;
class LocalClock;
class RecordingDeviceServices;
class Json;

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
    std::string firstScene = "EngineDemo";  // scene to start in
    // The device language a new save takes: "jp" or "en"; "" asks the system
    // (its preferred locale). A save that exists keeps its own language.
    std::string language;
    bool help = false;               // --help: print the usage and exit
};

// The usage text that --help prints.
std::string CommandLineUsage();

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
    // Objects that outlive scene switches (the game's audio manager and its
    // sources): they are updated before the scene each frame and drawn with it.
    Scene& persistentScene();
    SoundDevice& sound();
    // The local date-time the game sees (the automation's "clock S" moves it).
    LocalClock& localClock();
    // The recording device services of the headless backend; nullptr in a window.
    RecordingDeviceServices* recordedServices();
    int frame() const { return clock_.frameCount; }

    // Loads "Scenes/<name>.json" now and makes it the active scene.
    void LoadScene(const std::string& name);
    // Builds a scene from layout text (tests).
    void LoadSceneFromText(const std::string& name, const std::string& jsonText);

    // One frame of `seconds` on the headless backend; queued touches are applied first.
    void Step(float seconds);
    void StepFrames(int frames);  // each 1/fps seconds

    // Scripted input for the headless backend (screen pixels, origin bottom left).
    void QueueTouch(TouchPhase phase, Vector2 position);
    // The back key (Escape) for the next frame, as the window reports it.
    void QueueBackKey();

    // Renders the current frame into a PNG (software renderer; no display needed).
    bool SaveScreenshot(const std::string& pngFile);

    // Reads the pixels of a screen rectangle (origin bottom left) once this frame
    // has been drawn, and hands them to `done` then: at the end of the frame in
    // which it is asked for, or of the next one when asked between frames. In the
    // window the frame on screen is read back; headless it is drawn offscreen for
    // it. An image that could not be read comes empty.
    using CaptureDone = std::function<void(const PixelImage&)>;
    void CaptureAtEndOfFrame(Rect screenRect, CaptureDone done);
    int pendingCaptures() const;

    // Runs the window (or headless) loop until quit; returns the exit code.
    int Run();

    // A file named on the command line that cannot be used (a --replay file that
    // cannot be read, a --record or --screenshot file that cannot be written,
    // at the start or later, a full device included): one line on stderr,
    // "popurino: ...", once for each failure, and the run's exit code becomes 1.
    // When it happens while the application is built, no scene is loaded: the
    // caller ends the run (failed() tells).
    void ReportFailure(const std::string& message);
    bool failed() const { return !failures_.empty(); }
    const std::vector<std::string>& failures() const { return failures_; }
    int exitCode() const { return failed() ? 1 : 0; }

    // While paused (the window lost focus or was minimised) no frame time passes
    // and the sound is paused; Step does nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    // Also true once SIGTERM or SIGINT has come.
    bool quitRequested() const;

    // Members the game adds to the automation's "state" answer, by key (a second
    // call with the same key replaces the first).
    using StateProvider = std::function<void(Json&)>;
    void AddStateProvider(std::string key, StateProvider provider);
    void RemoveStateProvider(std::string_view key);
    const std::vector<std::pair<std::string, StateProvider>>& stateProviders() const { return stateProviders_; }

    // Makes this application's clock, screen, input, services and scene the ones
    // the engine's static accessors see (each Step does it too).
    void MakeCurrent();

private:
    void Frame(float seconds);
    void ApplyTouches();
    void Render();
    void FinishCaptures();  // after Render: reads and hands out the frame's captures
    void SyncWindowScreen();  // the game's screen follows the window's drawable size
    void ActivateScene(std::unique_ptr<Scene> scene);
    int RunWindow();
    void OpenReplay();
    void OpenRecord();
    bool WriteScreenshotAtEnd();

    struct Impl;
    AppOptions options_;
    FrameClock clock_;
    ScreenInfo screen_;
    InputState input_;
    Services services_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::pair<std::string, StateProvider>> stateProviders_;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> failures_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
