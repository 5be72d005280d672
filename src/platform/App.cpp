#include "platform/App.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/demo/DemoCounter.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldRenderer.h"
#include "platform/headless/HeadlessSoundDevice.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/sdl/ScenePreparer.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextPreparation.h"
#include "platform/services/DateTime.h"
#include "platform/services/DesktopDeviceServices.h"
#include "platform/services/Files.h"
#include "platform/services/LocalClock.h"
#include "platform/services/RecordingDeviceServices.h"
#include "platform/services/SystemLocale.h"
#include "platform/services/TaskPool.h"
#include "platform/services/Tasks.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/CanvasRenderer.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"
#endif

namespace Engine {
namespace {

App* currentApp = nullptr;

constexpr int MAX_WINDOW_EVENTS = 32;
// What a window frame may spend on laying out a coming screen's texts: a title
// frame takes about 0.1 ms and a home frame about 12, so either stays well
// inside the 33 ms of a frame at 30 fps.
constexpr double TEXT_PREPARATION_MS = 8;

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

bool ParsePhase(const std::string& s, TouchPhase& out) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled})
        if (s == PhaseName(p)) {
            out = p;
            return true;
        }
    return false;
}

// Applies one touch event to the frame's input: a down starts a touch, a move or
// an up changes the touch of the same finger (and is ignored without one).
void ApplyTouch(InputState& in, const TouchEvent& e) {
    int index = -1;
    for (int i = 0; i < in.touchCount; ++i)
        if (in.touches[i].fingerId == e.fingerId) index = i;
    if (e.phase == TouchPhase::Began) {
        if (index < 0) {
            if (in.touchCount >= InputState::MAX_TOUCHES) return;
            index = in.touchCount++;
        }
    } else if (index < 0) {
        return;
    }
    in.touches[index] = {e.fingerId, e.position, e.phase};
}

std::string ParentFolder(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

std::string ErrnoText(int err) { return err ? std::strerror(err) : "it cannot be opened for writing"; }

std::string ReadFaultText(FileSystem::ReadFault fault) {
    switch (fault) {
        case FileSystem::ReadFault::Missing: return "there is no such file";
        case FileSystem::ReadFault::NotRegular: return "it is not a regular file";
        case FileSystem::ReadFault::TooLarge: return "it is too large";
        default: return FileSystem::LastFailure().Text();
    }
}

struct ReplayEvent {
    int frame;
    TouchEvent event;
};

// ---- Ending on SIGTERM and SIGINT ----
// The two signals are blocked in the main thread before the application makes
// any other thread (all of them inherit the mask), so they only ever reach a
// watcher thread that waits for them with sigwait: no handler runs at an
// unsafe moment. The watcher notes the signal; the window and headless loops
// see it at their next frame and end as on quit, and the application's
// destructor lets every queued save task finish. When the main thread is not
// looking (the automation waits for its next line), the watcher ends the
// process itself after a grace time, once no save write is under way.
constexpr auto QUIT_SIGNAL_GRACE = std::chrono::seconds(3);
std::atomic<int> quitSignal{0};

void WatchQuitSignals(sigset_t signals) {
    int sig = 0;
    while (::sigwait(&signals, &sig) != 0) {}
    quitSignal.store(sig);
    std::this_thread::sleep_for(QUIT_SIGNAL_GRACE);
    auto noWrites = Files::HoldAtomicWrites();  // a save being written is finished first
    std::_Exit(128 + sig);
}

void InstallQuitSignals() {
#ifdef __EMSCRIPTEN__
    return;  // a web page gets no signals and can start no watcher thread
#endif
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SDL would only turn them into a quit event
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGINT);
        if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) {
            Log::Warning("App: SIGTERM and SIGINT keep their default action");
            return;
        }
        std::thread(WatchQuitSignals, signals).detach();
    });
}

// The game binary's runs (a window, the automation, a headless run of --frames)
// end cleanly on the signals; tests that build a headless app and step it
// themselves keep the defaults. Runs before the application makes its workers.
AppOptions WithQuitSignals(AppOptions options) {
    if (options.automation || !options.headless || options.frames >= 0) InstallQuitSignals();
    return options;
}

}  // namespace

struct App::Impl {
    RandomState random;
    LocalClock localClock;
    std::unique_ptr<TaskPool> tasks = std::make_unique<TaskPool>();
    std::unique_ptr<SoundDevice> sound;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<OffscreenTarget> offscreen;
    std::unique_ptr<RecordingDeviceServices> recording;
    std::unique_ptr<DesktopDeviceServices> desktop;
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("Persistent");
    WorldRenderer world;
    std::vector<std::string> prepareScenes;  // asked for, waiting for a painter
    TextPreparation texts;     // the window's prepared texts still to lay out
    std::vector<TouchEvent> queued;
    bool backQueued = false;
    std::vector<TouchEvent> deferred;  // events held over to the next frame
    std::vector<ReplayEvent> replay;
    size_t replayNext = 0;
    std::ofstream record;
    TouchEvent windowEvents[MAX_WINDOW_EVENTS];
    struct Capture {
        Rect rect;
        CaptureDone done;
    };
    std::vector<Capture> captures;
};

App* App::Current() { return currentApp; }

App::App(AppOptions options)
    : options_(WithQuitSignals(std::move(options))), impl_(std::make_unique<Impl>()) {
    if (options_.automation) options_.headless = true;
    if (options_.verbose) Log::SetEcho(true);
    if (!options_.dataDir.empty()) Files::SetDataDir(options_.dataDir);
    if (options_.seed) impl_->random.InitState(*options_.seed);
    impl_->queued.reserve(64);
    impl_->deferred.reserve(64);

    if (options_.headless) {
        screen_.width = options_.screenWidth;
        screen_.height = options_.screenHeight;
        clock_.targetFrameRate = static_cast<int>(std::lround(options_.fps));
    }
    screen_.safeArea = options_.safeArea && options_.headless
                           ? *options_.safeArea
                           : Rect{0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};

    // What a new save takes as its language: the command line's choice, else the
    // device's own (headless too, so a run under LANG=... behaves as that device).
    if (options_.language == "jp")
        screen_.systemLanguage = "Japanese";
    else if (options_.language == "en")
        screen_.systemLanguage = "English";
    else
        screen_.systemLanguage = LanguageNameOfLocale(PreferredLocale());

    RegisterEngineComponents();
    DemoCounter::Register();

    if (options_.headless) {
        impl_->sound = std::make_unique<HeadlessSoundDevice>();
        impl_->recording = std::make_unique<RecordingDeviceServices>();
    } else {
        impl_->window = std::make_unique<SdlWindow>();
        impl_->sound = std::make_unique<SdlSoundDevice>();
        impl_->desktop = std::make_unique<DesktopDeviceServices>();
        SyncWindowScreen();
    }

    if (!options_.replay.empty()) OpenReplay();
    if (!options_.record.empty()) OpenRecord();
    if (!options_.screenshot.empty()) {
        // Found out now rather than after the whole run.
        const std::string folder = ParentFolder(options_.screenshot);
        if (!std::filesystem::is_directory(folder))
            ReportFailure("cannot write the screenshot \"" + options_.screenshot + "\": the folder \"" + folder +
                          "\" is not there");
        else if (std::filesystem::is_directory(options_.screenshot))
            ReportFailure("cannot write the screenshot \"" + options_.screenshot + "\": it is a folder");
    }

    MakeCurrent();
    if (!failed() && !options_.firstScene.empty()) LoadScene(options_.firstScene);
}

void App::ReportFailure(const std::string& message) {
    Log::Error(message);
    if (std::find(failures_.begin(), failures_.end(), message) != failures_.end()) return;
    failures_.push_back(message);
    std::fprintf(stderr, "popurino: %s\n", message.c_str());
}

void App::OpenReplay() {
    FileSystem::ReadFault fault = FileSystem::ReadFault::None;
    auto bytes = Files::ReadAll(options_.replay, Files::MAX_READ_BYTES, &fault);
    if (!bytes) {
        ReportFailure("cannot read the --replay file \"" + options_.replay + "\": " + ReadFaultText(fault));
        return;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        ReplayEvent r{};
        std::string phase;
        if (!(ls >> r.frame >> phase >> r.event.position.x >> r.event.position.y) ||
            !ParsePhase(phase, r.event.phase) || r.frame < 1) {
            Log::Warning("Replay: line " + std::to_string(lineNo) + " skipped: " + line);
            continue;
        }
        if (!(ls >> r.event.fingerId)) r.event.fingerId = 0;
        impl_->replay.push_back(r);
    }
    std::stable_sort(impl_->replay.begin(), impl_->replay.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
}

void App::OpenRecord() {
    errno = 0;
    impl_->record.open(options_.record, std::ios::trunc);
    if (impl_->record) {
        impl_->record << "# touches: frame phase x y [finger]\n";
        impl_->record.flush();  // a full device tells at once
    }
    if (!impl_->record) {
        ReportFailure("cannot write the --record file \"" + options_.record + "\": " + ErrnoText(errno));
        impl_->record.close();
    }
}

bool App::WriteScreenshotAtEnd() {
    if (options_.screenshot.empty()) return true;
    if (SaveScreenshot(options_.screenshot)) return true;
    ReportFailure("cannot write the screenshot \"" + options_.screenshot + "\": " + SDL_GetError());
    return false;
}

App::~App() {
    MakeCurrent();
    // Workers first (they may still save or load), then the objects, whose sound
    // sources stop on the device, then the shared services, then the device.
    impl_->tasks.reset();
    Tasks::Use(nullptr);
    EventSystem::Reset();
    SceneManager::SetActive(nullptr);
    std::vector<std::string> unprepared;  // a preparation asked for is this app's alone
    SceneManager::TakePendingPrepare(unprepared);
    scene_.reset();
    impl_->persistent.reset();
    services_.Clear();
    // Process-wide settings this app changed go back to their defaults.
    if (!options_.dataDir.empty()) Files::SetDataDir("");
    if (options_.verbose) Log::SetEcho(false);
    impl_->offscreen.reset();
    impl_->sound.reset();
    impl_->window.reset();
    Time::Use(nullptr);
    Screen::Use(nullptr);
    Input::Use(nullptr);
    Services::Use(nullptr);
    Random::Use(nullptr);
    DateTime::Use(nullptr);
    SoundDevice::Use(nullptr);
    DeviceServices::Use(nullptr);
    if (currentApp == this) currentApp = nullptr;
}

void App::MakeCurrent() {
    currentApp = this;
    Time::Use(&clock_);
    Screen::Use(&screen_);
    Input::Use(&input_);
    Services::Use(&services_);
    SceneManager::SetActive(scene_.get());
    Random::Use(&impl_->random);
    DateTime::Use(&impl_->localClock);
    if (impl_->tasks) Tasks::Use(impl_->tasks.get());
    SoundDevice::Use(impl_->sound.get());
    DeviceServices::Use(impl_->recording ? &impl_->recording->services : &impl_->desktop->services);
}

Scene& App::persistentScene() { return *impl_->persistent; }
SoundDevice& App::sound() { return *impl_->sound; }
LocalClock& App::localClock() { return impl_->localClock; }
RecordingDeviceServices* App::recordedServices() { return impl_->recording.get(); }

void App::AddStateProvider(std::string key, StateProvider provider) {
    for (auto& [k, p] : stateProviders_)
        if (k == key) {
            p = std::move(provider);
            return;
        }
    stateProviders_.emplace_back(std::move(key), std::move(provider));
}

void App::RemoveStateProvider(std::string_view key) {
    std::erase_if(stateProviders_, [&](const auto& e) { return e.first == key; });
}

void App::ActivateScene(std::unique_ptr<Scene> scene) {
    MakeCurrent();
    EventSystem::Reset();
    scene_ = std::move(scene);
    SceneManager::SetActive(scene_.get());
}

void App::LoadScene(const std::string& name) {
    MakeCurrent();
    // The old scene goes first, so the new one's set-up sees only itself.
    ActivateScene(nullptr);
    ActivateScene(LoadSceneFile(name));
}

void App::LoadSceneFromText(const std::string& name, const std::string& jsonText) {
    MakeCurrent();
    ActivateScene(nullptr);
    ActivateScene(LoadSceneText(name, jsonText));
}

void App::QueueTouch(TouchPhase phase, Vector2 position) { impl_->queued.push_back({0, phase, position}); }
void App::QueueBackKey() { impl_->backQueued = true; }

void App::ApplyTouches() {
    const int frameNo = clock_.frameCount + 1;
    if (impl_->backQueued) input_.backDown = true;
    impl_->backQueued = false;
    auto& replay = impl_->replay;
    while (impl_->replayNext < replay.size() && replay[impl_->replayNext].frame <= frameNo) {
        if (replay[impl_->replayNext].frame == frameNo) impl_->queued.push_back(replay[impl_->replayNext].event);
        ++impl_->replayNext;
    }
    // One event per finger and frame, so a quick click (down and up between two
    // frames) is seen as a down and then an up; moves of one frame merge into
    // the last. Later events of a finger wait for the next frame, in order.
    struct Seen {
        int finger;
        TouchPhase phase;
        bool blocked;
    };
    Seen seen[MAX_WINDOW_EVENTS];
    int seenCount = 0;
    auto& deferred = impl_->deferred;
    for (const TouchEvent& e : impl_->queued) {
        Seen* s = nullptr;
        for (int i = 0; i < seenCount; ++i)
            if (seen[i].finger == e.fingerId) s = &seen[i];
        if (s && (s->blocked || s->phase != TouchPhase::Moved || e.phase != TouchPhase::Moved)) {
            s->blocked = true;
            deferred.push_back(e);
            continue;
        }
        if (!s && seenCount < MAX_WINDOW_EVENTS) seen[seenCount++] = {e.fingerId, e.phase, false};
        if (e.fingerId >= 0) ApplyTouch(input_, e);
        if (impl_->record.is_open()) {
            impl_->record << frameNo << ' ' << PhaseName(e.phase) << ' ' << e.position.x << ' ' << e.position.y;
            const int finger = e.fingerId < 0 ? 0 : e.fingerId;
            if (finger != 0) impl_->record << ' ' << finger;
            impl_->record << '\n';
        }
    }
    if (!impl_->queued.empty() && impl_->record.is_open()) {
        errno = 0;
        impl_->record.flush();
        if (!impl_->record) {
            // A full device or a vanished folder: said once, and no more tries.
            ReportFailure("cannot write the --record file \"" + options_.record + "\": " + ErrnoText(errno));
            impl_->record.close();
        }
    }
    impl_->queued.swap(deferred);
    deferred.clear();
}

void App::Frame(float seconds) {
    MakeCurrent();
    ApplyTouches();
    clock_.Advance(seconds);
    if (scene_) EventSystem::ProcessInput(*scene_, input_);
    impl_->persistent->Update();
    if (scene_) scene_->Update();
    std::string next;
    if (SceneManager::TakePendingLoad(next)) LoadScene(next);
    SceneManager::TakePendingPrepare(impl_->prepareScenes);
    AudioSource::SyncAll();
    impl_->sound->Advance(clock_.deltaTime);
    // Headless frames are set by the caller, not by the clock on the wall: the
    // worker tasks (loads, saves, music loading in the background) started in a
    // frame end within it, and the game sees them done in the next, so a run of N
    // frames does the same on a fast or a slow machine.
    if (options_.headless) impl_->tasks->WaitIdle();
}

void App::Step(float seconds) {
    if (paused_) return;
    input_.BeginFrame();
    Frame(seconds);
    // Headless frames are drawn only when something reads them.
    if (!impl_->captures.empty()) {
        Render();
        FinishCaptures();
        if (impl_->offscreen && impl_->offscreen->ok()) impl_->offscreen->painter().EndFrame();
    }
}

void App::SyncWindowScreen() {
    SdlWindow* window = impl_->window.get();
    if (!window || !window->ok()) return;
    if (window->width() == screen_.width && window->height() == screen_.height) return;
    screen_.width = window->width();
    screen_.height = window->height();
    // A desktop window has no notch or system bars.
    screen_.safeArea = {0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
}

void App::CaptureAtEndOfFrame(Rect screenRect, CaptureDone done) {
    impl_->captures.push_back({screenRect, std::move(done)});
}

int App::pendingCaptures() const { return static_cast<int>(impl_->captures.size()); }

void App::FinishCaptures() {
    if (impl_->captures.empty()) return;
    // A subscriber may ask for the next capture: it waits for the next frame.
    std::vector<Impl::Capture> due;
    due.swap(impl_->captures);
    SdlPainter* painter = impl_->window && impl_->window->ok() ? &impl_->window->painter()
                          : impl_->offscreen && impl_->offscreen->ok() ? &impl_->offscreen->painter()
                                                                        : nullptr;
    for (Impl::Capture& c : due) {
        PixelImage image;
        if (!painter || !painter->ReadPixels(c.rect, image)) Log::Error("Capture: the frame could not be read");
        MakeCurrent();
        if (c.done) c.done(image);
    }
}

void App::StepFrames(int frames) {
    const float dt = 1.0f / (options_.fps > 0 ? options_.fps : 30.0f);
    for (int i = 0; i < frames && !quitRequested(); ++i) Step(dt);
}

void App::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    impl_->sound->SetPaused(paused);
    Log::Write(paused ? "App: paused" : "App: resumed");
}

void App::Render() {
    MakeCurrent();
    SdlPainter* painter = nullptr;
    if (impl_->window) {
        if (!impl_->window->ok()) return;
        painter = &impl_->window->BeginFrame();
    } else {
        // A changed screen size gets a new target of that size.
        if (impl_->offscreen && (impl_->offscreen->width() != screen_.width || impl_->offscreen->height() != screen_.height))
            impl_->offscreen.reset();
        if (!impl_->offscreen) impl_->offscreen = std::make_unique<OffscreenTarget>(screen_.width, screen_.height);
        if (!impl_->offscreen->ok()) return;
        painter = &impl_->offscreen->painter();
    }
    // The window lays a prepared scene's texts out over the frames that follow.
    // Offscreen, where frames are drawn only when read and run ahead of the
    // clock, they are laid out at once as before: a run does the same work in
    // the same frames on any machine.
    TextPreparation* textsLater = impl_->window ? &impl_->texts : nullptr;
    if (!impl_->prepareScenes.empty()) {
        PrepareSceneImages(impl_->prepareScenes, *painter, textsLater);
        impl_->prepareScenes.clear();
    }
    if (textsLater) textsLater->Continue(*painter, TEXT_PREPARATION_MS);
    const Camera* camera = Camera::main();
    painter->Clear(camera ? camera->backgroundColor : Color::black());
    Scene* scenes[2] = {impl_->persistent.get(), scene_.get()};
    if (camera) impl_->world.Render(scenes, 2, *camera, *painter);
    if (scene_) CanvasRenderer::Render(*scene_, *painter);
    CanvasRenderer::Render(*impl_->persistent, *painter);
}

bool App::SaveScreenshot(const std::string& pngFile) {
    Render();
    bool saved = false;
    if (impl_->window) {
        saved = impl_->window->ok() && impl_->window->SavePng(pngFile);
    } else if (impl_->offscreen && impl_->offscreen->ok()) {
        saved = impl_->offscreen->SavePng(pngFile);
        impl_->offscreen->painter().EndFrame();
    }
    if (saved) Log::Write("Screenshot: " + pngFile);
    return saved;
}

int App::Run() {
    if (failed()) return exitCode();
#ifdef __EMSCRIPTEN__
    if (!options_.headless) return RunBrowser();
#endif
    if (!options_.headless) {
        const int code = RunWindow();
        return quitSignal.load() ? 128 + quitSignal.load() : code;
    }
    int frames = options_.frames;
    if (frames < 0) frames = impl_->replay.empty() ? 1 : impl_->replay.back().frame + 1;
    StepFrames(frames);
    if (quitSignal.load()) return 128 + quitSignal.load();
    WriteScreenshotAtEnd();
    return exitCode();
}

bool App::quitRequested() const { return quitRequested_ || quitSignal.load() != 0; }

int App::RunWindow() {
    SdlWindow* window = impl_->window.get();
    if (!window || !window->ok()) {
        std::fputs("popurino: cannot open a window (--verbose tells why); --headless runs without one\n", stderr);
        return 1;
    }
    const bool scripted = options_.frames >= 0;
    const bool replaying = !options_.replay.empty();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int framesRun = 0;
    while (!quitRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        input_.BeginFrame();
        const int n = window->Poll(input_, impl_->windowEvents, MAX_WINDOW_EVENTS, replaying);
        if (window->TakeBackKey()) QueueBackKey();
        SyncWindowScreen();
        for (int i = 0; i < n; ++i) {
            TouchEvent e = impl_->windowEvents[i];
            // Mouse presses are recorded as touches but reach the game as the mouse.
            const bool fromMouse = e.fingerId == 0;
            if (fromMouse) e.fingerId = -1;
            impl_->queued.push_back(e);
        }
        if (window->quit()) break;
        // A run of a set number of frames never pauses, so it always ends.
        if (window->inBackground() && !scripted) {
            impl_->queued.clear();
            impl_->backQueued = false;
            SetPaused(true);
            window->WaitForEvents(100);
            continue;
        }
        if (paused_) {
            SetPaused(false);
            last = SDL_GetPerformanceCounter();  // no frame time passes for the absence
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        Frame(static_cast<float>((now - last) / frequency));
        last = now;
        ++framesRun;
        Render();
        FinishCaptures();
        if (scripted && framesRun >= options_.frames) {
            WriteScreenshotAtEnd();
            return exitCode();
        }
        window->Present();
        const int target = clock_.targetFrameRate;
        if (target > 0) {
            const double spent = (SDL_GetPerformanceCounter() - frameStart) / frequency;
            const double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    WriteScreenshotAtEnd();
    return exitCode();
}

#ifdef __EMSCRIPTEN__
// In the browser the page owns the loop: each animation frame runs one game
// frame. A hidden page gets no animation frames; its visibility callback pauses
// the sound, and no frame time passes for the absence. The screen is the
// canvas, which fills the viewport, with the page's safe-area insets.
int App::RunBrowser() {
    SdlWindow* window = impl_->window.get();
    if (!window || !window->ok()) {
        std::fputs("popurino: no canvas to draw on (--verbose tells why)\n", stderr);
        return 1;
    }
    WebStorage::WatchWrites();
    WebPage::ExposeState(*this);
    WebPage::OnVisibility([this](bool hidden) {
        SetPaused(hidden);
        // A hidden page may be closed without another frame.
        if (hidden) WebStorage::SyncIfChanged();
        if (!hidden) WebMainLoop::ResetClock();
    });
    WebMainLoop::Run([this, window](float seconds) {
        if (paused_ || quitRequested_) return;
        input_.BeginFrame();
        const int n = window->Poll(input_, impl_->windowEvents, MAX_WINDOW_EVENTS, false);
        if (window->TakeBackKey()) QueueBackKey();  // Escape, as in the desktop window
        SyncWindowScreen();
        screen_.safeArea = WebPage::SafeArea(screen_.width, screen_.height);
        for (int i = 0; i < n; ++i) {
            TouchEvent e = impl_->windowEvents[i];
            if (e.fingerId == 0) e.fingerId = -1;  // the mouse reaches the game as the mouse
            impl_->queued.push_back(e);
        }
        Frame(seconds);
        Render();
        FinishCaptures();
        window->Present();
        // A save finished in this frame reaches the browser's storage now.
        WebStorage::SyncIfChanged();
    });
    return 0;
}
#endif

}  // namespace Engine
