#include <gtest/gtest.h>

#include <string>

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

TEST_F(SaveDataCtrlFaultTest, DamagedFilesLoadToDefaultsAndAreMovedAside) {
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
        {"board too large", Encrypt("{\"floorSize\":12}")},
        {"book count too large", Encrypt("{\"libCnt\":51}")},
        {"book entry missing", Encrypt("{\"libCnt\":2,\"lib0\":\"{\\\"kind\\\":1,\\\"noti\\\":true,\\\"cnt\\\":0}\"}")},
        {"book entry not text", Encrypt("{\"libCnt\":1,\"lib0\":{\"kind\":1,\"noti\":true,\"cnt\":0}}")},
        {"book entry not JSON", Encrypt("{\"libCnt\":1,\"lib0\":\"kind=1\"}")},
        {"book entry lacks a member", Encrypt("{\"libCnt\":1,\"lib0\":\"{\\\"kind\\\":1,\\\"noti\\\":true}\"}")},
        {"book entry wrong type", Encrypt("{\"libCnt\":1,\"lib0\":\"{\\\"kind\\\":1,\\\"noti\\\":0,\\\"cnt\\\":0}\"}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(FilePath(), c.bytes);
        Log::Clear();
        SaveDataCtrl ctrl;
        const SaveData defaults = ctrl.saveData;
        EXPECT_FALSE(ctrl.LoadTask());
        EXPECT_EQ(ctrl.saveData, defaults);
        EXPECT_FALSE(ctrl.isRunLoadTask);
        EXPECT_EQ(Log::Count("the save file is damaged"), 1);
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
        EXPECT_EQ(ReadBytes(BrokenPath()), c.bytes);  // the newest broken file replaces the last
        // The game goes on: the next save and load work.
        SaveNow(ctrl, 1);
        EXPECT_TRUE(LoadFresh());
    }
}
