// The frame work around the board: a save snapshot with its encryption, and one
// frame of the home scene while all 121 insect objects fly in.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "actors/InsectObjCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/LocalClock.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/GameComponents.h"
#include "support/HeadlessOptions.h"

namespace {

std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("popurino-bench-") + name + "-" +
                                                          std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Engine::AppOptions Headless(const std::filesystem::path& dir) {
    Engine::AppOptions o = testsupport::HeadlessOptions();
    o.dataDir = dir.string();
    o.seed = 1;
    return o;
}

// A save record as a late game leaves it: a full 11 x 11 board and a full book.
void FillSave(Quorbel::SaveData& s) {
    s.treeRank = 10;
    s.floorSize = 11;
    s.beetleCoin = 123456;
    for (int i = 0; i < 121; ++i) {
        s.floorData[i] = i % 7 == 0 ? 1000 : i;
        s.istData_kind[i] = i % 42;
        s.istData_baseX[i] = i / 11;
        s.istData_baseY[i] = i % 11;
        s.istData_dir[i] = i % 4;
    }
    for (auto& entry : s.lib) entry.catchCount = 3;
}

// Main thread: the snapshot (the record as JSON text); worker: encrypt and write.
void BM_SaveSnapshotAndEncrypt(benchmark::State& state) {
    const auto dir = FreshDir("save");
    {
        Engine::App app(Headless(dir));
        app.MakeCurrent();
        Quorbel::SaveDataCtrl& store = Quorbel::SaveDataCtrl::GetInstance();
        FillSave(store.saveData);
        int n = 0;
        const bool write = state.range(0) == 1;
        for (auto _ : state) {
            store.TakeSnapshot();
            if (write) store.SaveTask(++n);
            Engine::Log::Clear();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveSnapshotAndEncrypt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One whole frame of the home scene (timing, input, audio, state machine, every
// actor, the UI and the headless drawing) in its first frame after all 121
// insect objects were ordered to fly in.
void BM_HomeSceneFrame121FlyingIn(benchmark::State& state) {
    const auto dir = FreshDir("home");
    {
        Engine::App app(Headless(dir));
        app.MakeCurrent();
        app.localClock().Fix(*Engine::DateTime::FromFields(2024, 5, 1, 10, 0, 0));
        RegisterGameComponents();
        Quorbel::SaveData& s = Quorbel::SaveDataCtrl::GetInstance().saveData;
        const Kivrel::TreeRankMaster row = Kivrel::KivrelSystem::GetTreeRankMaster(10);
        s.treeRank = 10;
        s.floorSizeMax = row.size;
        s.insectAppearSet = row.kindLv;
        s.rarePutMax = row.rareCnt;
        s.tutorialState = 1000;
        app.LoadScene("HomeScene");
        HomeSceneCtrl* c = nullptr;
        for (int i = 0; i < 20 && !(c && c->stateScene == 100); ++i) {
            app.StepFrames(1);
            c = app.scene()->FindComponent<HomeSceneCtrl>();
        }
        if (!c || c->stateScene != 100) {
            state.SkipWithError("the home scene did not reach its idle state");
            return;
        }
        int flying = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Every slot a small insect on its own cell, every object flying in.
            s.floorSize = 11;
            for (int k = 0; k < HomeSceneCtrl::INSECT_LIST_MAX; ++k) {
                // Back to the pool: an inactive object whose actor takes a new order.
                if (Engine::GameObject* obj = c->insectObjList[k]) {
                    obj->SetActive(false);
                    if (auto* a = obj->GetComponent<InsectObjCtrl>()) a->stateCtrl = 0;
                }
                c->insectDataList[k] = {k, 0, {1, 1}, {k / 11, k % 11}, k % 4};
                c->InstantiateInsectObj(k, 0.3f * c->floorScale);
            }
            Engine::Log::Clear();
            state.ResumeTiming();
            app.StepFrames(1);
            state.PauseTiming();
            flying = 0;
            for (Engine::GameObject* obj : c->insectObjList)
                if (auto* a = obj ? obj->GetComponent<InsectObjCtrl>() : nullptr; a && a->IsStateMoving()) ++flying;
            state.ResumeTiming();
        }
        state.counters["flying"] = flying;  // insect actors still on their way after the frame
        for (const auto& task : c->saveTaskList) task.Wait();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HomeSceneFrame121FlyingIn)->Unit(benchmark::kMillisecond);

}  // namespace
