#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "data/KivrelSystem.h"
#include "platform/App.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/DateTime.h"
#include "platform/services/LocalClock.h"
#include "platform/ui/Button.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/GameComponents.h"
#include "ui/home/HomeUICtrl.h"
#include "support/HeadlessOptions.h"

namespace homestate {

inline Engine::DateTime T0() { return *Engine::DateTime::FromFields(2024, 5, 1, 10, 0, 0); }

// A headless application on the home scene with its own data folder and the
// local time fixed at `at`. `prepare` runs before the scene's first frame, with
// the application current (fill the save record there).
struct HomeApp {
    HomeApp(const std::filesystem::path& dataDir, uint32_t seed, Engine::DateTime at) : app(Options(dataDir, seed)) {
        app.MakeCurrent();
        app.localClock().Fix(at);
        RegisterGameComponents();
        app.LoadScene("HomeScene");
    }
    ~HomeApp() { WaitSaves(); }

    static Engine::AppOptions Options(const std::filesystem::path& dataDir, uint32_t seed) {
        Engine::AppOptions o = testsupport::HeadlessOptions();
        o.dataDir = dataDir.string();
        o.seed = seed;
        o.language = "jp";  // a new save is Japanese, whatever the machine's locale
        return o;
    }

    HomeSceneCtrl& ctrl() {
        HomeSceneCtrl* c = app.scene()->FindComponent<HomeSceneCtrl>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    HomeUICtrl& ui() { return *ctrl().homeUICtrl; }
    Quorbel::SaveData& save() {
        app.MakeCurrent();
        return Quorbel::SaveDataCtrl::GetInstance().saveData;
    }
    void WaitSaves() {
        HomeSceneCtrl* c = app.scene() ? app.scene()->FindComponent<HomeSceneCtrl>() : nullptr;
        if (c)
            for (const auto& task : c->saveTaskList) task.Wait();
    }
    // Frames until the home screen idles (five from a fresh start).
    void StepToIdle(int maxFrames = 10) {
        for (int i = 0; i < maxFrames && !(started && ctrl().stateScene == 100); ++i) {
            app.StepFrames(1);
            started = true;
        }
    }

    Engine::App app;
    bool started = false;
};

// Tree rank fields as a rank-up would leave them.
inline void SetRank(Quorbel::SaveData& s, int rank) {
    const Kivrel::TreeRankMaster row = Kivrel::KivrelSystem::GetTreeRankMaster(rank);
    s.treeRank = rank;
    s.floorSizeMax = row.size;
    s.insectAppearSet = row.kindLv;
    s.rarePutMax = row.rareCnt;
}

class HomeSceneStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("popurino-states-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

// Clicks the first layout button whose onClick names `handler`, as a touch would.
inline void ClickButton(HomeApp& home, std::string_view handler) {
    Engine::Button* found = nullptr;
    home.app.scene()->ForEach([&](Engine::GameObject& obj) {
        if (found) return;
        if (auto* b = obj.GetComponent<Engine::Button>(); b && b->onClickName() == handler) found = b;
    });
    ASSERT_NE(found, nullptr) << handler;
    found->Click();
}

}  // namespace homestate
