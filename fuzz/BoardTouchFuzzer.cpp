// Random touches on the home scene and its stages, on the headless backend, with
// the board checked after every frame: every occupied cell belongs to a live
// insect slot, every live slot's cells hold its index (and no others do), no
// insect lies off the board, and in a stage the insects placed add up to those
// caught, escaped and still on the board.
//
// Input: a header of six bytes (tree rank, tutorial state, seed), then commands
// of three bytes each (what, a, b): touches at screen points, frame runs of the
// game's frame time or of the longest frame the engine allows, the back key,
// the start button, and clock moves for the board refresh and the coin gift.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/KivrelSystem.h"
#include "platform/App.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/DateTime.h"
#include "platform/services/LocalClock.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/GameComponents.h"

namespace {

constexpr int SCREEN_W = 1080, SCREEN_H = 1920;
constexpr int MAX_FRAMES = 1500;  // per input, so that one input stays quick
constexpr int HORNET_KIND = 200;

[[noreturn]] void Fail(const std::string& what, int frame, int state) {
    std::fprintf(stderr, "board invariant broken at frame %d (stateScene %d): %s\n", frame, state, what.c_str());
    std::abort();
}

void CheckBoard(const HomeSceneCtrl& c, int frame) {
    const auto fail = [&](const std::string& what) { Fail(what, frame, c.stateScene); };
    const int n = c.board.floorSize;
    if (n < 0 || n > Kivrel::BoardConstants::FLOOR_SIZE_MAX) fail("edge " + std::to_string(n));
    int cellsOf[Kivrel::BoardConstants::INSECT_LIST_MAX] = {};
    for (int x = 0; x < Kivrel::BoardConstants::FLOOR_SIZE_MAX; ++x)
        for (int y = 0; y < Kivrel::BoardConstants::FLOOR_SIZE_MAX; ++y) {
            const int v = c.floorData[x][y];
            const std::string cell = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
                                     std::to_string(v);
            if (v == -1) continue;
            if (x >= n || y >= n) fail(cell + " past the edge " + std::to_string(n));
            if (v == Kivrel::BoardConstants::FLOOR_KIND_BLOCK) continue;
            if (v < 0 || v >= Kivrel::BoardConstants::INSECT_LIST_MAX) fail(cell);
            if (c.insectDataList[v].kind < 0) fail(cell + ", a free slot");
            ++cellsOf[v];
        }
    int live = 0;
    for (int i = 0; i < Kivrel::BoardConstants::INSECT_LIST_MAX; ++i) {
        const Kivrel::InsectData& d = c.insectDataList[i];
        if (d.kind < 0) {
            if (cellsOf[i] != 0) fail("free slot " + std::to_string(i) + " holds cells");
            continue;
        }
        if (d.kind < HORNET_KIND) ++live;
        if (d.dir < 0 || d.dir > 3) fail("slot " + std::to_string(i) + " faces " + std::to_string(d.dir));
        Kivrel::Masu o, e;
        Kivrel::Board::GetFootprint(d.masuBase, d.size, d.dir, o, e);
        for (int a = 0; a < e.x_idx; ++a)
            for (int b = 0; b < e.y_idx; ++b) {
                const int x = o.x_idx + a, y = o.y_idx + b;
                if (x < 0 || y < 0 || x >= n || y >= n) fail("slot " + std::to_string(i) + " lies off the board");
                if (c.floorData[x][y] != i)
                    fail("slot " + std::to_string(i) + "'s cell (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") holds " + std::to_string(c.floorData[x][y]));
            }
        if (cellsOf[i] != e.x_idx * e.y_idx)
            fail("slot " + std::to_string(i) + " holds " + std::to_string(cellsOf[i]) + " cells, not " +
                 std::to_string(e.x_idx * e.y_idx));
    }
    // The figures of a stage: once its insects have been placed (from the
    // countdown on), every one is caught, escaped or still on the board.
    if (c.stateScene >= 1000 && c.putInsCnt != c.getInsCnt + c.escInsCnt + live)
        fail("placed " + std::to_string(c.putInsCnt) + " != caught " + std::to_string(c.getInsCnt) + " + escaped " +
             std::to_string(c.escInsCnt) + " + on the board " + std::to_string(live));
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
    bool Done() const { return at >= size; }
};

Engine::AppOptions Options(std::uint32_t seed) {
    // One data folder per process for the saves the scene makes, gone at exit.
    struct DataDir {
        std::string path = (std::filesystem::temp_directory_path() /
                            ("popurino-board-fuzz-" + std::to_string(::getpid()))).string();
        DataDir() { std::filesystem::create_directories(path); }
        ~DataDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const DataDir dataDir;
    Engine::AppOptions o;
    o.headless = true;
    o.firstScene = "";
    o.dataDir = dataDir.path;
    o.seed = seed;
    o.language = "jp";
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Log::SetCapacity(64);  // the scene logs every catch and every save
        RegisterGameComponents();
        return true;
    }();
    (void)ready;
    Reader in{data, size};
    const int rank = in.Next() % 11;
    const int tutorial = in.Next() % 3;
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = seed << 8 | in.Next();

    Engine::App app(Options(seed));
    app.MakeCurrent();
    app.localClock().Fix(*Engine::DateTime::FromFields(2024, 5, 1, 10, 0, 0));
    Quorbel::SaveData& save = Quorbel::SaveDataCtrl::GetInstance().saveData;
    save.tutorialState = tutorial == 0 ? 0 : tutorial == 1 ? 100 : 1000;
    if (tutorial != 0) {
        const Kivrel::TreeRankMaster row = Kivrel::KivrelSystem::GetTreeRankMaster(rank);
        save.treeRank = rank;
        save.floorSizeMax = row.size;
        save.insectAppearSet = row.kindLv;
        save.rarePutMax = row.rareCnt;
    }
    app.LoadScene("HomeScene");
    HomeSceneCtrl* ctrl = app.scene()->FindComponent<HomeSceneCtrl>();
    if (!ctrl) std::abort();

    int frames = 0;
    auto step = [&](float seconds) {
        app.Step(seconds);
        ++frames;
        CheckBoard(*ctrl, frames);
    };
    for (int i = 0; i < 6; ++i) step(1.0f / 30);
    while (!in.Done() && frames < MAX_FRAMES) {
        const std::uint8_t what = in.Next() % 8, a = in.Next(), b = in.Next();
        const Engine::Vector2 at{(a + 0.5f) * SCREEN_W / 256, (b + 0.5f) * SCREEN_H / 256};
        switch (what) {
            case 0: app.QueueTouch(Engine::TouchPhase::Began, at); step(1.0f / 30); break;
            case 1: app.QueueTouch(Engine::TouchPhase::Moved, at); step(1.0f / 30); break;
            case 2: app.QueueTouch(Engine::TouchPhase::Ended, at); step(1.0f / 30); break;
            case 3:
                app.QueueTouch(Engine::TouchPhase::Began, at);
                step(1.0f / 30);
                app.QueueTouch(Engine::TouchPhase::Ended, at);
                step(1.0f / 30);
                break;
            case 4:  // a run of frames of the game's own rate
                for (int k = 0; k <= a % 64 && frames < MAX_FRAMES; ++k) step(1.0f / 30);
                break;
            case 5:  // frames as long as the engine lets one be: time-outs come quick
                for (int k = 0; k <= a % 16 && frames < MAX_FRAMES; ++k) step(1.0f / 3);
                break;
            case 6:
                if (b % 2) app.QueueBackKey();
                else ctrl->ClickButtonPuzzleStart();
                step(1.0f / 30);
                break;
            case 7:  // minutes on: the board refresh (60) and the coin gift (10) come due
                app.localClock().Move(static_cast<long long>(a) * 60);
                step(1.0f / 30);
                break;
        }
    }
    for (const auto& task : ctrl->saveTaskList) task.Wait();
    Engine::Log::Clear();
    return 0;
}
