/*
 * Saves a state, then reads it back from the encrypted JSON file, usually through a second store,
 * so that a value left in memory cannot pass for a stored one. Saves run as tasks, so a test waits
 * on the returned handle before it looks at the file. The file's text is checked by decrypting it
 * directly or with the openssl command, which the machine must have. The fixture gives each test
 * its own data folder and task pool.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/services/Json.h"
#include "platform/services/Tasks.h"
#include "save/SaveDataCtrlTestSupport.h"
#include "support/HeadlessOptions.h"

using namespace SaveTest;
using Engine::Json;
using Engine::Log;

namespace {

using SaveDataCtrlTest = StoreTest;

// Blocks until the save task has finished, so the caller can inspect the file and the log at once.
// The count shows up in the log, as in "Start:1".
void SaveNow(SaveDataCtrl& ctrl, int count) { ctrl.StartSave(count).Wait(); }

// The members of the file in the order a writer must emit them.
std::vector<std::string> ExpectedKeys(int libCnt) {
    // Spelled out by hand, so that a member renamed or moved in the store fails the comparison.
    // Without book entries the list has 651 names; a libCnt of 21 makes it 672.
    std::vector<std::string> keys = {"language",          "beetleCoin",  "stageClearCount", "getCoinMaxPerOnce",
                                     "tutorialState",     "updateTimeRefresh", "addCoinTime", "isActiveDebug"};
    for (int i = 0; i < 5; ++i) keys.push_back("score" + std::to_string(i));
    for (const char* k : {"treeRank", "floorSizeMax", "insectAppearSet", "rarePutMax", "difficultyLevel",
                          "floorSize", "eventLevel", "playTimerMax", "insectTimerMax"})
        keys.push_back(k);
    for (int i = 0; i < 121; ++i) keys.push_back("fD" + std::to_string(i));
    for (int i = 0; i < 121; ++i)
        for (const char* k : {"iDk", "iDbX", "iDbY", "iDd"}) keys.push_back(k + std::to_string(i));
    for (const char* k : {"bgmMasterVol", "seMasterVol", "flgPush", "libCnt"}) keys.push_back(k);
    for (int i = 0; i < libCnt; ++i) keys.push_back("lib" + std::to_string(i));
    // The members added later stand after the book entries.
    for (const char* k : {"isHint", "isRelaxMode", "recStagePlayed", "recStageCleared", "recCatchNormal",
                          "recCatchRare", "recComboBest", "recEscapes", "recPlaySeconds"})
        keys.push_back(k);
    for (int i = 0; i < 11; ++i) keys.push_back("recBestScore" + std::to_string(i));
    return keys;
}

std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.Members()) keys.push_back(member.first);
    return keys;
}

std::string Hex(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, because a byte of 0x80 or more in a signed char would give a negative index. The
    // letter a, 0x61, becomes "61".
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Runs the openssl command line; false if it failed.
bool OpenSsl(const std::string& direction, const std::string& key, const std::string& iv, const std::string& in,
             const std::string& out) {
    // With -K and -iv openssl takes the raw key and IV in hex, so it derives nothing from a
    // password and expects or writes no salt header.
    const std::string command = "openssl enc " + direction + " -aes-256-cbc -K " + Hex(key) + " -iv " + Hex(iv) +
                                " -in '" + in + "' -out '" + out + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST_F(SaveDataCtrlTest, WithoutAFileTheLoadKeepsTheDefaultsAndTheFirstSaveCreatesTheFile) {
    SaveDataCtrl ctrl;
    // Copied from the store itself, since a fresh record takes its timer texts from the clock and
    // one built later could differ by a second.
    const SaveData defaults = ctrl.saveData;
    EXPECT_FALSE(ctrl.LoadTask());
    EXPECT_TRUE(Log::Contains("--------------------not find SaveFile!!!"));
    EXPECT_EQ(ctrl.saveData, defaults);
    EXPECT_FALSE(ctrl.isRunLoadTask);

    // A load that finds another one running changes nothing.
    ctrl.isRunLoadTask = true;
    // The first load has logged its not-found line; with that gone, an empty log shows that the
    // refused load stopped before it looked for the file.
    Log::Clear();
    EXPECT_FALSE(ctrl.LoadTask());
    EXPECT_TRUE(Log::Lines().empty());
    ctrl.isRunLoadTask = false;

    SaveNow(ctrl, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path + "/savedata"));
    EXPECT_TRUE(std::filesystem::is_regular_file(FilePath()));
    for (const char* line : {"Start:1", "Run:1", "path:", "Save:jsonData:", "End:1"})
        EXPECT_EQ(Log::Count(line), 1) << line;
    EXPECT_TRUE(Log::Contains("path:" + FilePath()));
    EXPECT_FALSE(ctrl.isRunSaveTask);
}

TEST_F(SaveDataCtrlTest, RoundTripKeepsEveryField) {
    SaveDataCtrl writer;
    writer.saveData = VariedState();
    SaveNow(writer, 1);

    SaveDataCtrl reader;
    ASSERT_TRUE(reader.LoadAtStartup());
    EXPECT_EQ(reader.saveData, writer.saveData);
    // The fields most easily bent on the way, spelled out.
    EXPECT_EQ(reader.saveData.bgmMasterVol, 0.6f);
    EXPECT_EQ(reader.saveData.seMasterVol, 0.1f);
    EXPECT_EQ(reader.saveData.updateTimeRefresh, "2031/12/31 23:59:58");
    EXPECT_EQ(reader.saveData.addCoinTime, "2024/02/29 00:00:01");
    // Index 49 holds kind 100 + 49, noti false as 49 is odd, and count 49 * 3 = 147. VariedState
    // fills the book, so the one save logs 50 entries.
    EXPECT_EQ(reader.saveData.lib[49], (Quorbel::Library{149, false, 147}));
    EXPECT_EQ(Log::Count("Save:lib_json:"), 50);
    EXPECT_TRUE(Log::Contains("Load:jsonData:{\"kind\":149,\"noti\":false,\"cnt\":147}"));
}

TEST_F(SaveDataCtrlTest, TheFileIsCompactJsonInFileOrderWithExactNumbers) {
    for (int libCnt : {0, 21, SaveData::LIB_MAX}) {
        SCOPED_TRACE(libCnt);
        SaveDataCtrl ctrl;
        ctrl.saveData = VariedState();
        ctrl.saveData.libCnt = libCnt;
        SaveNow(ctrl, 1);

        const std::string plain = DecryptFile(FilePath());
        // DecryptFile gives an empty string both for a missing file and for a failed decryption,
        // so this stops on either.
        ASSERT_FALSE(plain.empty());
        auto parsed = Json::Parse(plain);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Dump(), plain);  // compact: no space or line break between tokens
        EXPECT_EQ(KeysOf(*parsed), ExpectedKeys(libCnt));
        // Floats must come out in their short form: 0.6f widened to double would begin 0.60000002.
        // The indexed values follow from VariedState: 120 % 7 is 1 for fD120 and 120 % 11 is 10
        // for iDbX120.
        for (const char* fragment : {"{\"language\":\"_jp\",\"beetleCoin\":123456,", "\"score4\":-5,",
                                     "\"playTimerMax\":95.5,\"insectTimerMax\":12.3,", "\"fD120\":1,",
                                     "\"iDbX120\":10,", "\"bgmMasterVol\":0.6,\"seMasterVol\":0.1,\"flgPush\":false,",
                                     "\"updateTimeRefresh\":\"2031/12/31 23:59:58\""})
            EXPECT_NE(plain.find(fragment), std::string::npos) << fragment;
        if (libCnt > 0) {
            // A book entry is itself a JSON text stored as a string, hence the escaped quotes
            // inside it.
            EXPECT_NE(plain.find("\"lib0\":\"{\\\"kind\\\":0,\\\"noti\\\":true,\\\"cnt\\\":0}\""), std::string::npos);
        }
    }
}

TEST_F(SaveDataCtrlTest, OpenSslReadsOurFileAndWeReadItsFile) {
    SaveDataCtrl ctrl;
    ctrl.saveData = VariedState();
    SaveNow(ctrl, 1);
    const std::string key = Engine::Settings::CipherKey(), iv = Engine::Settings::CipherIV();
    // At exactly these lengths the store neither pads nor cuts, so openssl can take the settings
    // as they are. It would fill a shorter key with zero bytes, not dots.
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);

    // Ours to theirs: the whole file is ciphertext, in whole blocks.
    EXPECT_EQ(std::filesystem::file_size(FilePath()) % 16, 0u);
    const std::string plainOut = dir.File("plain.json");
    ASSERT_TRUE(OpenSsl("-d", key, iv, FilePath(), plainOut));
    auto plain = ReadBytes(plainOut);
    ASSERT_TRUE(plain);
    const std::string text(plain->begin(), plain->end());
    EXPECT_EQ(text.rfind("{\"language\":\"_jp\",", 0), 0u);
    EXPECT_EQ(text, DecryptFile(FilePath()));

    // Theirs to ours.
    const std::string plainIn = dir.File("in.json");
    WriteBytes(plainIn, ServicesTest::BytesOf("{\"language\":\"_en\",\"beetleCoin\":31337,\"seMasterVol\":0.25}"));
    ASSERT_TRUE(OpenSsl("-e", key, iv, plainIn, FilePath()));
    auto loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Language, "_en");
    EXPECT_EQ(loaded->beetleCoin, 31337);
    EXPECT_EQ(loaded->seMasterVol, 0.25f);
}

TEST_F(SaveDataCtrlTest, KeyAndIvTextsArePaddedWithDotsOrCut) {
    struct Case { const char* text; int len; const char* expected; };
    const Case cases[] = {{"abc", 5, "abc.."}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"", 2, ".."}};
    for (const auto& c : cases) EXPECT_EQ(SaveDataCtrl::PaddingString(c.text, c.len), c.expected) << c.text;

    // The file really is written with the brought-to-length texts: a short key
    // and a long IV from the settings, checked by openssl with the padded pair.
    Engine::Settings::Set(Engine::Settings::CIPHER_KEY, "short key");
    Engine::Settings::Set(Engine::Settings::CIPHER_IV, "0123456789abcdefTOO LONG");
    SaveDataCtrl ctrl;
    // AES-256-CBC needs a key of 32 bytes and an IV of 16: 9 characters plus 23 dots make the key,
    // and the IV keeps its first 16 characters.
    EXPECT_EQ(ctrl.CreateKeyFromString("short key"), "short key" + std::string(23, '.'));
    EXPECT_EQ(ctrl.CreateIVFromString("0123456789abcdefTOO LONG"), "0123456789abcdef");
    SaveNow(ctrl, 1);
    const std::string plainOut = dir.File("plain.json");
    ASSERT_TRUE(OpenSsl("-d", "short key" + std::string(23, '.'), "0123456789abcdef", FilePath(), plainOut));
    auto plain = ReadBytes(plainOut);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()).rfind("{\"language\":", 0), 0u);

    // Only the pair that wrote a file reads it.
    Engine::Settings::Reset();
    EXPECT_FALSE(LoadFresh());
}

TEST_F(SaveDataCtrlTest, MissingKeysKeepTheirDefaults) {
    WriteBytes(FilePath(), Encrypt("{\"beetleCoin\":77,\"treeRank\":3,\"fD4\":1000}"));
    SaveDataCtrl ctrl;
    // Taken from the same store before the load, so the three edits below are the whole expected
    // difference, timer texts included.
    SaveData expected = ctrl.saveData;
    expected.beetleCoin = 77;
    expected.treeRank = 3;
    expected.floorData[4] = 1000;
    ASSERT_TRUE(ctrl.LoadTask());
    EXPECT_EQ(ctrl.saveData, expected);
    EXPECT_TRUE(ctrl.saveData.flgPush);
}

TEST_F(SaveDataCtrlTest, UnknownMembersSurviveLaterSaves) {
    WriteBytes(FilePath(), Encrypt("{\"language\":\"_en\",\"future\":{\"a\":[1,2.5,\"x\"]},\"beetleCoin\":5,"
                                   "\"zz\":\"kept\"}"));
    SaveDataCtrl ctrl;
    ASSERT_TRUE(ctrl.LoadTask());
    ctrl.saveData.beetleCoin = 6;
    // The store has to carry members it does not know from the load into the save and hold on to
    // them afterwards; the second save would lose them if the first used them up.
    SaveNow(ctrl, 1);
    SaveNow(ctrl, 2);  // and the one after

    auto parsed = Json::Parse(DecryptFile(FilePath()));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Members().front().first, "language");
    EXPECT_EQ(parsed->Get("beetleCoin").AsInt(), 6);
    EXPECT_EQ(parsed->Get("future"), *Json::Parse("{\"a\":[1,2.5,\"x\"]}"));
    EXPECT_EQ(parsed->Get("zz").AsString(), "kept");
}

TEST_F(SaveDataCtrlTest, QuickSavesEndWithTheLatestStateWhileTheMainThreadKeepsChangingIt) {
    SaveDataCtrl ctrl;
    ctrl.saveData = VariedState();
    std::vector<Engine::TaskHandle> tasks;
    for (int i = 1; i <= 10; ++i) {
        ctrl.saveData.updateTimeRefresh = DateText(2030, 1, 1, 0, 0, i);
        ctrl.saveData.beetleCoin = i;
        ctrl.saveData.libCnt = i;
        ctrl.saveData.bgmMasterVol = static_cast<float>(i) / 10;
        // The snapshot has to be taken inside this call, on the calling thread; a task that read
        // saveData later could store -49 coins or a 2099 date.
        tasks.push_back(ctrl.StartSave(i));
        // The main thread goes on at once; the saves must not see these.
        for (int k = 0; k < 50; ++k) {
            ctrl.saveData.beetleCoin = -k;
            ctrl.saveData.lib[k % SaveData::LIB_MAX].catchCount = k;
            ctrl.saveData.updateTimeRefresh = DateText(2099, 1, 1, 0, 0, k);
        }
    }
    for (auto& t : tasks) t.Wait();

    EXPECT_EQ(Log::Count("Start:"), 10);
    EXPECT_EQ(Log::Count("End:"), 10);
    EXPECT_FALSE(ctrl.isRunSaveTask);
    auto loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    // The pool has two workers, so an older save could finish after the tenth. The file must still
    // hold request 10: 10 coins, a volume of 10 / 10 = 1.0 and second 10.
    EXPECT_EQ(loaded->beetleCoin, 10);
    EXPECT_EQ(loaded->libCnt, 10);
    EXPECT_EQ(loaded->bgmMasterVol, 1.0f);
    EXPECT_EQ(loaded->updateTimeRefresh, "2030/01/01 00:00:10");
}

TEST_F(SaveDataCtrlTest, DeleteWaitsForTheWriterAndKeepsTheStateInMemory) {
    SaveDataCtrl ctrl;
    ctrl.saveData = VariedState();
    SaveNow(ctrl, 1);
    SaveNow(ctrl, 2);           // and a backup beside it
    ctrl.isRunSaveTask = true;  // a writer holds the file
    Engine::TaskHandle deletion = ctrl.StartDeleteSaveFile();
    // Gives a deletion that ignored the flag time to remove the file; one that honours it is still
    // waiting.
    Engine::Tasks::Sleep(150);
    EXPECT_FALSE(deletion.IsCompleted());
    EXPECT_TRUE(std::filesystem::exists(FilePath()));
    // Must be lowered before the wait below, since the deletion does not go ahead while the flag
    // is up.
    ctrl.isRunSaveTask = false;
    deletion.Wait();
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));  // the next start is a fresh one
    EXPECT_FALSE(LoadFresh());
    EXPECT_FALSE(ctrl.isRunSaveTask);
    EXPECT_EQ(ctrl.saveData, VariedState());
}

TEST_F(SaveDataCtrlTest, AnAppEndingRightAfterASaveRequestStillWritesItForTheNextRun) {
    Engine::AppOptions options = testsupport::HeadlessOptions();
    options.dataDir = dir.path;
    {
        // This App has to finish the pending save while it is destroyed at the end of the scope;
        // the task handle is dropped, so nothing in the test waits for the write.
        Engine::App app(options);
        SaveDataCtrl& ctrl = SaveDataCtrl::GetInstance();
        ctrl.saveData = VariedState(7);
        ctrl.StartSave(1);  // nobody waits for it
    }
    Engine::App app(options);
    SaveDataCtrl& ctrl = SaveDataCtrl::GetInstance();
    EXPECT_NE(ctrl.saveData, VariedState(7));  // a fresh store for the new run
    ASSERT_TRUE(ctrl.LoadAtStartup());
    EXPECT_EQ(ctrl.saveData, VariedState(7));
}
