#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/FaultyFileSystem.h"
#include "save/SaveDataCtrlTestSupport.h"

using namespace SaveTest;
using Engine::FileSystem;
using Engine::Log;

namespace {

using SaveDataCtrlFaultTest = StoreTest;

void SaveNow(SaveDataCtrl& ctrl, int count) { ctrl.StartSave(count).Wait(); }

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A plain text of 32 bytes, whose cipher block of padding is then dropped: the
// last block left decrypts to bytes that are no valid PKCS#7 padding.
Bytes BadPadding() {
    Bytes cipher = Encrypt(std::string(32, '\0'));
    cipher.resize(32);
    return cipher;
}

}  // namespace

TEST_F(SaveDataCtrlFaultTest, AFailedWriteKeepsThePreviousFileAndTheNextSaveWorks) {
    const FileSystem::Op ops[] = {FileSystem::Op::Open, FileSystem::Op::Write, FileSystem::Op::Sync,
                                  FileSystem::Op::Close, FileSystem::Op::Rename};
    Engine::FaultyFileSystem faulty(Engine::Files::Real());
    Engine::Files::Use(&faulty);
    SaveDataCtrl ctrl;
    ctrl.saveData = VariedState(0);
    SaveNow(ctrl, 1);
    int count = 1, injected = 0;
    for (FileSystem::Op op : ops) {
        SCOPED_TRACE(FileSystem::OpName(op));
        const Bytes before = *ReadBytes(FilePath());
        Log::Clear();
        faulty.FailAt(op);
        ctrl.saveData.beetleCoin = ++count;
        SaveNow(ctrl, count);
        EXPECT_EQ(faulty.Faults(), ++injected);
        EXPECT_EQ(ReadBytes(FilePath()), before);
        EXPECT_EQ(Log::Count("Save:failed:" + std::to_string(count)), 1);
        EXPECT_FALSE(Log::Contains("End:"));
        EXPECT_FALSE(ctrl.isRunSaveTask);
        for (const std::string& line : Log::Lines())  // the failure tells nothing of the state or the key
            if (line.find("Save:jsonData:") == std::string::npos && line.find("Save:lib_json:") == std::string::npos) {
                EXPECT_EQ(line.find(ctrl.saveData.updateTimeRefresh), std::string::npos) << line;
                EXPECT_EQ(line.find(Engine::Settings::CipherKey()), std::string::npos) << line;
            }
        EXPECT_FALSE(std::filesystem::exists(FilePath() + ".tmp"));

        ctrl.saveData.beetleCoin = ++count;
        SaveNow(ctrl, count);
        auto loaded = LoadFresh();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->beetleCoin, count);
    }
}

TEST_F(SaveDataCtrlFaultTest, AFolderThatCannotBeMadeFailsTheSaveOnly) {
    Engine::FaultyFileSystem faulty(Engine::Files::Real());
    Engine::Files::Use(&faulty);
    faulty.FailAt(FileSystem::Op::MakeDirs);
    SaveDataCtrl ctrl;
    SaveNow(ctrl, 1);
    EXPECT_EQ(Log::Count("Save:failed:1"), 1);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    SaveNow(ctrl, 2);
    EXPECT_TRUE(Log::Contains("End:2"));
    EXPECT_TRUE(LoadFresh());
}

TEST_F(SaveDataCtrlFaultTest, DamagedFilesLoadToDefaultsAndAreMovedAsideWhole) {
    const Bytes good = [&] {
        SaveDataCtrl writer;
        writer.saveData = VariedState();
        SaveNow(writer, 1);
        return *ReadBytes(FilePath());
    }();
    struct Case { const char* name; Bytes bytes; };
    const Case cases[] = {
        {"empty", {}},
        {"truncated", Bytes(good.begin(), good.end() - 16)},
        {"wrong length", Bytes(good.begin(), good.end() - 1)},
        {"bad padding", BadPadding()},
        {"bad UTF-8", Encrypt("{\"language\":\"\xff\xfe\"}")},
        {"bad JSON", Encrypt("{\"language\":\"_en\",")},
        {"not an object", Encrypt("[1,2,3]")},
        {"nesting past the limit", Encrypt("{\"a\":[[[[1]]]]}")},
        {"deep nesting", Encrypt("{\"a\":" + Repeat("[", 100000) + Repeat("]", 100000) + "}")},
        // A clean field before the fault is not applied either.
        {"bool as number", Encrypt("{\"beetleCoin\":5,\"flgPush\":1}")},
        {"text as number", Encrypt("{\"language\":5}")},
        {"number as text", Encrypt("{\"beetleCoin\":\"many\"}")},
        {"float as text", Encrypt("{\"bgmMasterVol\":\"loud\"}")},
        {"integer out of range", Encrypt("{\"beetleCoin\":1e20}")},
        {"float out of range", Encrypt("{\"seMasterVol\":1e300}")},
        {"unknown language", Encrypt("{\"language\":\"_fr\"}")},
        {"unreadable date", Encrypt("{\"addCoinTime\":\"tomorrow\"}")},
        {"book count too large", Encrypt("{\"libCnt\":51}")},
        {"book entry missing", Encrypt("{\"libCnt\":2,\"lib0\":\"{\\\"kind\\\":1,\\\"noti\\\":true,\\\"cnt\\\":0}\"}")},
        {"book entry not text", Encrypt("{\"libCnt\":1,\"lib0\":{\"kind\":1,\"noti\":true,\"cnt\":0}}")},
        {"book entry not JSON", Encrypt("{\"libCnt\":1,\"lib0\":\"kind=1\"}")},
        {"book entry lacks a member", Encrypt("{\"libCnt\":1,\"lib0\":\"{\\\"kind\\\":1,\\\"noti\\\":true}\"}")},
        {"book entry wrong type", Encrypt("{\"libCnt\":1,\"lib0\":\"{\\\"kind\\\":1,\\\"noti\\\":0,\\\"cnt\\\":0}\"}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path + "/savedata");
        WriteBytes(FilePath(), c.bytes);
        Log::Clear();
        SaveDataCtrl ctrl;
        const SaveData defaults = ctrl.saveData;
        EXPECT_FALSE(ctrl.LoadTask());
        EXPECT_EQ(ctrl.saveData, defaults);
        EXPECT_FALSE(ctrl.isRunLoadTask);
        EXPECT_EQ(Log::Count("the save file is damaged"), 1);
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
        EXPECT_EQ(ReadBytes(BrokenPath(1)), c.bytes);
        EXPECT_EQ(ctrl.lastLoad(), SaveDataCtrl::LoadResult::Damaged);
        // The game goes on: the next save and load work.
        SaveNow(ctrl, 1);
        EXPECT_TRUE(LoadFresh());
    }
}

TEST_F(SaveDataCtrlFaultTest, EachDamagedFileGetsItsOwnNameAndTheFirstOnesAreKept) {
    // Two damage events in a row used to leave only the second copy.
    std::vector<Bytes> damaged;
    for (int i = 0; i < SaveDataCtrl::MAX_BROKEN_FILES + 2; ++i) {
        damaged.push_back(Encrypt("{\"language\":" + std::to_string(i) + "}"));
        WriteBytes(FilePath(), damaged.back());
        SaveDataCtrl ctrl;
        EXPECT_FALSE(ctrl.LoadTask());
    }
    for (int n = 1; n <= SaveDataCtrl::MAX_BROKEN_FILES; ++n) EXPECT_EQ(ReadBytes(BrokenPath(n)), damaged[n - 1]) << n;
    EXPECT_FALSE(std::filesystem::exists(BrokenPath(SaveDataCtrl::MAX_BROKEN_FILES + 1)));
    EXPECT_FALSE(std::filesystem::exists(FilePath()));  // past the bound it goes, so it never becomes the backup
    EXPECT_EQ(Log::Count("damaged files are kept already"), 2);
}

TEST_F(SaveDataCtrlFaultTest, ALoadThatCannotUseTheFileFallsBackToThePreviousOne) {
    {
        SaveDataCtrl writer;
        writer.saveData = VariedState(1);
        SaveNow(writer, 1);
        writer.saveData = VariedState(2);
        SaveNow(writer, 2);
    }
    // Each save keeps the file it replaced.
    {
        SaveDataCtrl probe;
        ASSERT_TRUE(probe.LoadFromFileBytes(*ReadBytes(BackupPath())));
        EXPECT_EQ(probe.saveData, VariedState(1));
    }
    const Bytes current = *ReadBytes(FilePath());
    struct Case { const char* name; std::function<void()> harm; bool movedAside; };
    const Case cases[] = {
        {"damaged", [&] { WriteBytes(FilePath(), Bytes(current.begin(), current.end() - 16)); }, true},
        {"missing (a crash between the two renames)", [&] { std::filesystem::remove(FilePath()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(BrokenPath(1));
        c.harm();
        SaveDataCtrl ctrl;
        EXPECT_TRUE(ctrl.LoadTask());
        EXPECT_EQ(ctrl.lastLoad(), SaveDataCtrl::LoadResult::LoadedBackup);
        EXPECT_EQ(ctrl.saveData, VariedState(1));
        EXPECT_EQ(std::filesystem::exists(BrokenPath(1)), c.movedAside);
        // The next save writes the current file again and keeps the backup.
        ctrl.saveData.beetleCoin = 77;
        SaveNow(ctrl, 3);
        EXPECT_EQ(LoadFresh()->beetleCoin, 77);
        SaveDataCtrl probe;
        ASSERT_TRUE(probe.LoadFromFileBytes(*ReadBytes(BackupPath())));
        EXPECT_EQ(probe.saveData, VariedState(1));
        WriteBytes(FilePath(), current);  // back to the two files of the start
    }
}

TEST_F(SaveDataCtrlFaultTest, AFileThatCannotBeReadIsNeverReplaced) {
    // At start-up a read or stat error (EIO, EACCES, EMFILE ...) is not "no file":
    // the game runs on, but no save replaces what it could not read.
    struct Case { const char* name; FileSystem::Op op; bool withBackup; SaveDataCtrl::LoadResult result; };
    const Case cases[] = {
        {"read fails", FileSystem::Op::Read, false, SaveDataCtrl::LoadResult::Unreadable},
        {"stat fails", FileSystem::Op::Stat, false, SaveDataCtrl::LoadResult::Unreadable},
        {"read fails, a backup is there", FileSystem::Op::Read, true, SaveDataCtrl::LoadResult::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path + "/savedata");
        {
            SaveDataCtrl writer;
            writer.saveData = VariedState(1);
            SaveNow(writer, 1);
            if (c.withBackup) {
                writer.saveData = VariedState(2);
                SaveNow(writer, 2);
            }
        }
        const Bytes onDisk = *ReadBytes(FilePath());
        Engine::FaultyFileSystem faulty(Engine::Files::Real());
        Engine::Files::Use(&faulty);
        faulty.FailAlways(c.op);
        Log::Clear();
        SaveDataCtrl ctrl;
        EXPECT_FALSE(ctrl.LoadTask());
        EXPECT_EQ(ctrl.lastLoad(), c.result);
        EXPECT_TRUE(ctrl.IsSaveHeld());
        EXPECT_FALSE(Log::Contains("not find SaveFile"));
        // The tutorial's first save, and any later one, leaves the file alone.
        for (int count = 1; count <= 2; ++count) SaveNow(ctrl, count);
        EXPECT_EQ(Log::Count("Save:held:"), 2);
        int heldWarnings = 0;  // held for the whole run: warned of once
        for (const std::string& line : Log::Lines(Log::Level::Warning)) heldWarnings += line.starts_with("Save:held:");
        EXPECT_EQ(heldWarnings, 1);
        EXPECT_FALSE(Log::Contains("End:"));
        Engine::Files::Use(nullptr);
        EXPECT_EQ(ReadBytes(FilePath()), onDisk);
        EXPECT_FALSE(std::filesystem::exists(BrokenPath(1)));
        // Readable again at the next start: everything is there.
        EXPECT_EQ(LoadFresh(), VariedState(c.withBackup ? 2 : 1));
    }
}

TEST_F(SaveDataCtrlFaultTest, OnlyRegularFilesOfASaneSizeAreRead) {
    // A FIFO used to hang the start-up for ever and a link to an endless device
    // to read until memory ran out; both are set aside at once now.
    struct Case { const char* name; std::function<void(const std::string&)> make; };
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"too large", [](const std::string& p) { WriteBytes(p, Bytes(SaveDataCtrl::MAX_SAVE_BYTES + 16, 0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path + "/savedata");
        std::filesystem::create_directories(dir.path + "/savedata");
        c.make(FilePath());
        SaveDataCtrl ctrl;
        const SaveData defaults = ctrl.saveData;
        EXPECT_FALSE(ctrl.LoadTask());
        EXPECT_EQ(ctrl.lastLoad(), SaveDataCtrl::LoadResult::Damaged);
        EXPECT_EQ(ctrl.saveData, defaults);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(BrokenPath(1))));
        SaveNow(ctrl, 1);
        EXPECT_TRUE(LoadFresh());
    }
}

TEST_F(SaveDataCtrlFaultTest, AnUnusableKeySettingTouchesNoSaveFile) {
    {
        SaveDataCtrl writer;
        writer.saveData = VariedState(1);
        SaveNow(writer, 1);
    }
    const Bytes onDisk = *ReadBytes(FilePath());
    // The settings file as a missing or damaged one leaves it (no cipher members),
    // and values no build may ship.
    struct Case { const char* name; std::string settings; };
    const Case cases[] = {
        {"no key or IV", "{\"supportMail\":\"a@b.example\"}"},
        {"empty key", "{\"cipherKey\":\"\",\"cipherIV\":\"K4P9X2MW7RZ3TQ8N\"}"},
        {"IV not ASCII", "{\"cipherKey\":\"Q7MZ3KX9PL2WD8RN5TBYH4FJ6GC1VSAE\",\"cipherIV\":\"K4P9X2MW7RZ3TQ\xc3\xa9\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string settings = dir.File("settings.json");
        std::ofstream(settings) << c.settings;
        ASSERT_TRUE(Engine::Settings::Load(settings));
        EXPECT_TRUE(SaveDataCtrl::KeySettingsProblem());
        Log::Clear();
        SaveDataCtrl ctrl;
        EXPECT_FALSE(ctrl.LoadTask());
        EXPECT_EQ(ctrl.lastLoad(), SaveDataCtrl::LoadResult::BadKey);
        SaveNow(ctrl, 1);
        EXPECT_EQ(Log::Count("Save:held:1"), 1);
        for (const std::string& line : Log::Lines()) EXPECT_EQ(line.find("Q7MZ3KX9"), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(FilePath()), onDisk);
        EXPECT_FALSE(std::filesystem::exists(BrokenPath(1)));
        EXPECT_FALSE(std::filesystem::exists(BackupPath()));
        Engine::Settings::Reset();
    }
    // With the shipped settings back the file is the player's again.
    EXPECT_FALSE(SaveDataCtrl::KeySettingsProblem());
    EXPECT_EQ(LoadFresh(), VariedState(1));
}

TEST_F(SaveDataCtrlFaultTest, ADamagedFileThatCannotBeMovedAsideIsHeldToo) {
    // Left where it is it would become the backup at the next save.
    {
        SaveDataCtrl writer;
        writer.saveData = VariedState(1);
        SaveNow(writer, 1);
        SaveNow(writer, 2);
    }
    WriteBytes(FilePath(), Encrypt("{\"language\":7}"));
    const Bytes backup = *ReadBytes(BackupPath());
    Engine::FaultyFileSystem faulty(Engine::Files::Real());
    Engine::Files::Use(&faulty);
    faulty.FailAt(FileSystem::Op::Rename);
    SaveDataCtrl ctrl;
    EXPECT_TRUE(ctrl.LoadTask());  // the previous file serves
    EXPECT_EQ(ctrl.saveData, VariedState(1));
    EXPECT_TRUE(ctrl.IsSaveHeld());
    SaveNow(ctrl, 3);
    EXPECT_EQ(Log::Count("Save:held:3"), 1);
    EXPECT_EQ(ReadBytes(BackupPath()), backup);
}

TEST_F(SaveDataCtrlFaultTest, ALastingFaultIsWarnedOfWhenItStartsAndWhenItEnds) {
    // A full device used to give three warnings at every save, and a save into
    // it had to be told apart from one that worked by a missing "End:" line.
    auto warnings = [] { return Log::Lines(Log::Level::Warning); };
    Engine::FaultyFileSystem faulty(Engine::Files::Real());
    Engine::Files::Use(&faulty);
    SaveDataCtrl ctrl;
    SaveNow(ctrl, 1);
    const Bytes first = *ReadBytes(FilePath());
    Log::Clear();
    faulty.FailAlways(FileSystem::Op::Write, ENOSPC);
    for (int count = 2; count <= 4; ++count) {
        ctrl.saveData.beetleCoin = count;
        SaveNow(ctrl, count);
    }
    ASSERT_EQ(warnings().size(), 1u) << ::testing::PrintToString(warnings());
    EXPECT_NE(warnings()[0].find("Save:failed:2"), std::string::npos);
    EXPECT_NE(warnings()[0].find("No space left on device"), std::string::npos) << warnings()[0];
    EXPECT_EQ(Log::Count("Save:failed:4 (as since save 2)"), 1);
    EXPECT_EQ(ReadBytes(FilePath()), first);

    // Room again: one line says so, and the file holds the latest state.
    Log::Clear();
    faulty.Reset();
    ctrl.saveData.beetleCoin = 5;
    SaveNow(ctrl, 5);
    SaveNow(ctrl, 6);
    ASSERT_EQ(warnings().size(), 1u) << ::testing::PrintToString(warnings());
    EXPECT_NE(warnings()[0].find("saves work again from save 5 on (3 failed since save 2)"), std::string::npos)
        << warnings()[0];
    EXPECT_EQ(LoadFresh()->beetleCoin, 5);

    // A different fault while one lasts is a new one: warned of at its start.
    Log::Clear();
    faulty.FailAlways(FileSystem::Op::Write, ENOSPC);
    SaveNow(ctrl, 7);
    faulty.Reset();
    faulty.FailAlways(FileSystem::Op::Open, EACCES);
    SaveNow(ctrl, 8);
    SaveNow(ctrl, 9);
    ASSERT_EQ(warnings().size(), 2u) << ::testing::PrintToString(warnings());
    EXPECT_NE(warnings()[1].find("Permission denied"), std::string::npos) << warnings()[1];
}
