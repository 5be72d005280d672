#pragma once
// A headless application that opens at the real title scene, with its own data
// folder, and the steps a player takes from there into the home scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/AudioCtrl.h"
#include "platform/App.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/GameComponents.h"
#include "shell/TitleSceneCtrl.h"
#include "support/HeadlessOptions.h"

namespace titletest {

// A fresh temp folder per use, removed afterwards.
struct TempDir {
    TempDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("popurino-title-" + std::to_string(::getpid()) + "-" + info->name() + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path SaveFile() const { return path / "savedata" / "file.dat"; }
    std::filesystem::path path;
};

inline Engine::AppOptions Options(const std::filesystem::path& dataDir) {
    Engine::AppOptions o = testsupport::HeadlessOptions();
    o.dataDir = dataDir.string();
    o.seed = 5;
    o.language = "jp";  // a Japanese device, whatever the machine's locale
    return o;
}

struct TitleApp {
    explicit TitleApp(Engine::AppOptions o, const char* scene = "TitleScene") : app(std::move(o)) {
        app.MakeCurrent();
        RegisterGameComponents();
        if (scene) app.LoadScene(scene);
    }
    ~TitleApp() {
        // The home scene's saves run on workers; they finish before the folder goes.
        if (HomeSceneCtrl* h = home())
            for (const auto& task : h->saveTaskList) task.Wait();
    }

    TitleSceneCtrl* title() { return app.scene() ? app.scene()->FindComponent<TitleSceneCtrl>() : nullptr; }
    HomeSceneCtrl* home() { return app.scene() ? app.scene()->FindComponent<HomeSceneCtrl>() : nullptr; }
    std::string sceneName() { return app.scene() ? app.scene()->name() : ""; }
    Engine::GameObject* Find(const char* path) { return app.scene() ? app.scene()->Find(path) : nullptr; }
    bool Shown(const char* path) {
        Engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    Quorbel::AudioCtrl& audio() {
        app.MakeCurrent();
        return Quorbel::AudioCtrl::GetInstance();
    }
    Quorbel::SaveData& save() {
        app.MakeCurrent();
        return Quorbel::SaveDataCtrl::GetInstance().saveData;
    }
    // Clips named `name` started on the device so far.
    int Starts(const std::string& name) {
        int n = 0;
        for (const auto& s : app.sound().started()) n += s.clip && s.clip->path == "Audios/" + name;
        return n;
    }

    // Frames of 1/30 s until the title waits for its tap; false if it never does.
    bool StepToTitle(int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (title() && title()->stateScene == 100) return true;
            app.StepFrames(1);
        }
        return title() && title()->stateScene == 100;
    }
    // A down at `from` and an up at `to` one frame later, as a finger does.
    void Touch(Engine::Vector2 from, Engine::Vector2 to) {
        app.QueueTouch(Engine::TouchPhase::Began, from);
        app.StepFrames(1);
        app.QueueTouch(Engine::TouchPhase::Ended, to);
        app.StepFrames(1);
    }
    void TapCentre() {
        const Engine::Vector2 c{app.screen().width * 0.5f, app.screen().height * 0.5f};
        Touch(c, c);
    }
    // Frames until the home scene has been loaded and reached its idle state.
    bool StepToHome(int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (home() && home()->stateScene == 100) return true;
            app.StepFrames(1);
        }
        return home() && home()->stateScene == 100;
    }

    Engine::App app;
};

}  // namespace titletest
