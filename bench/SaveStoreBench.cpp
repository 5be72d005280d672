// A save file with 100,000 members this build does not know (1.5 MB of plain
// text): loading it and saving it again, as the start-up and every later save
// do. Members are looked up by key in constant time, so both stay linear.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Cipher.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "save/SaveDataCtrl.h"

namespace {

using Quorbel::SaveDataCtrl;

constexpr int UNKNOWN_MEMBERS = 100000;

struct Fixture {
    Fixture() {
        Engine::Log::SetCapacity(64);
        dir = (std::filesystem::temp_directory_path() / ("popurino-bench-" + std::to_string(::getpid()))).string();
        Engine::Files::SetDataDir(dir);
        SaveDataCtrl ctrl;
        ctrl.SaveDic();
        for (int i = 0; i < UNKNOWN_MEMBERS; ++i) ctrl.SetData("m" + std::to_string(i), i);  // "m12345":12345, about 15 bytes each
        const std::string text = ctrl.saveDic.Dump();
        plainBytes = text.size();
        file = *Engine::Cipher::Encrypt(
            Engine::Cipher::ToBytes(ctrl.CreateKeyFromString(Engine::Settings::CipherKey())),
            Engine::Cipher::ToBytes(ctrl.CreateIVFromString(Engine::Settings::CipherIV())),
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    std::string dir;
    Engine::Bytes file;
    size_t plainBytes = 0;
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

void BM_LoadManyUnknownMembers(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        SaveDataCtrl ctrl;
        if (!ctrl.LoadFromFileBytes(f.file)) state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(ctrl.saveDic.Size());
    }
    state.counters["plain_bytes"] = static_cast<double>(f.plainBytes);
}
BENCHMARK(BM_LoadManyUnknownMembers)->Unit(benchmark::kMillisecond);

// The main thread's snapshot and the worker's encryption and atomic write.
void BM_SaveManyUnknownMembers(benchmark::State& state) {
    Fixture& f = TheFixture();
    SaveDataCtrl ctrl;
    if (!ctrl.LoadFromFileBytes(f.file)) state.SkipWithError("the file did not load");
    int count = 0;
    for (auto _ : state) {
        ctrl.saveData.beetleCoin = ++count;
        ctrl.TakeSnapshot();
        ctrl.SaveTask(count);
    }
}
BENCHMARK(BM_SaveManyUnknownMembers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
