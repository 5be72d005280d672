#pragma once
// Helpers shared by the save store's tests: a temp data folder per test, a state
// with every field away from its default, and direct access to the file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/services/Cipher.h"
#include "platform/services/DateTime.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/services/TaskPool.h"
#include "platform/services/Tasks.h"
#include "platform/services/ServicesTestSupport.h"
#include "save/SaveDataCtrl.h"

namespace SaveTest {

using Engine::Bytes;
using Quorbel::SaveData;
using Quorbel::SaveDataCtrl;

// Every test gets its own data folder and task pool; the file layer and settings
// go back to normal afterwards. The pool's workers end with the test, so what the
// cipher keeps per thread is released before the leak check at exit.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        Engine::Tasks::Use(&pool);
        Engine::Files::SetDataDir(dir.path);
        Engine::Log::Clear();
    }
    void TearDown() override {
        Engine::Files::Use(nullptr);
        Engine::Files::SetDataDir("");
        Engine::Settings::Reset();
        Engine::Tasks::Use(nullptr);
    }

    std::string FilePath() const { return dir.path + "/savedata/file.dat"; }
    std::string BackupPath() const { return FilePath() + ".bak"; }
    std::string BrokenPath(int n) const { return FilePath() + ".broken" + std::to_string(n); }

    ServicesTest::TempDir dir;
    Engine::TaskPool pool{2};
};

inline std::string DateText(int y, int mo, int d, int h, int mi, int s) {
    return Engine::DateTime::FromFields(y, mo, d, h, mi, s)->ToString();
}

// A state in which every field differs from its default; `n` varies the coins.
inline SaveData VariedState(int n = 0) {
    SaveData d;
    d.Language = "_jp";
    d.beetleCoin = 123456 + n;
    d.stageClearCount = 42;
    d.getCoinMaxPerOnce = 987;
    d.tutorialState = 1000;
    d.updateTimeRefresh = DateText(2031, 12, 31, 23, 59, 58);
    d.addCoinTime = DateText(2024, 2, 29, 0, 0, 1);
    d.isActiveDebug = true;
    d.score = {9000, 800, 70, 6, -5};
    d.treeRank = 7;
    d.floorSizeMax = 9;
    d.insectAppearSet = 5;
    d.rarePutMax = 3;
    d.difficultyLevel = 4;
    d.floorSize = 5;
    d.eventLevel = 2;
    d.playTimerMax = 95.5f;
    d.insectTimerMax = 12.3f;
    // A 5 x 5 board that holds together (x * 5 + y): a rare 1 x 2 on (2, 0)-(2, 1),
    // an ordinary 1 x 1 on (0, 4), a hornet on (4, 3)-(4, 4), a 1 x 3 on
    // (3, 0)-(3, 2) and two blocks. Past the board and in free slots the values
    // are ignored by the game and only vary.
    for (int i = 0; i < SaveData::FLOOR_DATA_MAX; ++i) {
        d.floorData[i] = i < 25 ? -1 : i % 7;
        d.istData_kind[i] = -1;
        d.istData_baseX[i] = i % 11;
        d.istData_baseY[i] = (i * 3) % 11;
        d.istData_dir[i] = i % 5 - 1;
    }
    const struct { int kind, x, y, dir; std::initializer_list<int> cells; } insects[] = {
        {100, 2, 0, 0, {10, 11}}, {0, 0, 4, 1, {4}}, {200, 4, 4, 2, {23, 24}}, {140, 3, 0, 0, {15, 16, 17}}};
    for (int k = 0; k < 4; ++k) {
        d.istData_kind[k] = insects[k].kind;
        d.istData_baseX[k] = insects[k].x;
        d.istData_baseY[k] = insects[k].y;
        d.istData_dir[k] = insects[k].dir;
        for (int cell : insects[k].cells) d.floorData[cell] = k;
    }
    d.floorData[7] = d.floorData[20] = 1000;
    d.bgmMasterVol = 0.6f;
    d.seMasterVol = 0.1f;
    d.flgPush = false;
    d.libCnt = SaveData::LIB_MAX;
    for (int i = 0; i < SaveData::LIB_MAX; ++i) d.lib[i] = {i < 21 ? i : 100 + i, i % 2 == 0, i * 3};
    return d;
}

inline std::optional<Bytes> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The shipped key and IV as the cipher takes them.
inline Bytes KeyBytes() {
    return Engine::Cipher::ToBytes(SaveDataCtrl::PaddingString(Engine::Settings::CipherKey(), 32));
}
inline Bytes IvBytes() {
    return Engine::Cipher::ToBytes(SaveDataCtrl::PaddingString(Engine::Settings::CipherIV(), 16));
}

inline Bytes Encrypt(std::string_view plain) {
    return *Engine::Cipher::Encrypt(KeyBytes(), IvBytes(), Engine::Cipher::ToBytes(plain));
}

inline std::string DecryptFile(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return {};
    auto plain = Engine::Cipher::Decrypt(KeyBytes(), IvBytes(), *bytes);
    return plain ? std::string(plain->begin(), plain->end()) : std::string();
}

// The state a fresh store reads from the data folder, or nullopt if it cannot.
inline std::optional<SaveData> LoadFresh() {
    SaveDataCtrl ctrl;
    if (!ctrl.LoadTask()) return std::nullopt;
    return ctrl.saveData;
}

}  // namespace SaveTest
