// The members added after the first release (the hint and relaxed-mode
// settings and the player's record) against files with and without them.
#include <set>
#include <string>
#include <vector>

#include "SaveDataCtrlTestSupport.h"
#include "platform/services/Json.h"
#include "save/PlayerRecord.h"

using Engine::Json;
using Quorbel::PlayerRecord;
using SaveTest::SaveData;
using SaveTest::SaveDataCtrl;

namespace {

void SaveNow(SaveDataCtrl& ctrl, int count) { ctrl.StartSave(count).Wait(); }

std::set<std::string> AddedKeys() {
    std::set<std::string> keys;
    SaveData probe;
    Quorbel::ForEachAddedField(probe, [&](const std::string& k, auto&) { keys.insert(k); });
    return keys;
}

SaveData WithRecord() {
    SaveData d = SaveTest::VariedState();
    d.isHint = true;
    d.isRelaxMode = true;
    d.record = {12, 9, 140, 7, 6, 5, 3725, {}};
    for (int i = 0; i < PlayerRecord::RANK_MAX; ++i) d.record.bestScore[i] = 1000 * i + 17;
    return d;
}

class SavePlayerRecordTest : public SaveTest::StoreTest {};

}  // namespace

TEST_F(SavePlayerRecordTest, AFileWithoutTheAddedMembersLoadsWithAZeroRecordAndTheSettingsOff) {
    // The file as a build before the record wrote it: the same state, no added members.
    SaveDataCtrl writer;
    writer.saveData = SaveTest::VariedState();
    writer.SaveDic();
    for (const std::string& k : AddedKeys()) ASSERT_TRUE(writer.saveDic.Erase(k)) << k;
    SaveTest::WriteBytes(FilePath(), SaveTest::Encrypt(writer.saveDic.Dump()));

    SaveDataCtrl reader;
    reader.saveData.record.stagePlayed = 99;  // what was there before the load is not kept
    reader.saveData.isHint = true;
    ASSERT_TRUE(reader.LoadTask());
    EXPECT_EQ(reader.lastLoad(), SaveDataCtrl::LoadResult::Loaded);
    // A load applies what the file holds; members it lacks stand as in the record it starts from,
    // and at start-up that is the fresh defaults.
    SaveData expected = SaveTest::VariedState();
    expected.record.stagePlayed = 99;
    expected.isHint = true;
    EXPECT_EQ(reader.saveData, expected);

    const auto fresh = SaveTest::LoadFresh();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->record, PlayerRecord{});
    EXPECT_FALSE(fresh->isHint);
    EXPECT_FALSE(fresh->isRelaxMode);
    EXPECT_EQ(*fresh, SaveTest::VariedState());
}

TEST_F(SavePlayerRecordTest, AFileWithTheRecordReadsInAnOlderReaderWithNothingLost) {
    SaveDataCtrl ctrl;
    ctrl.saveData = WithRecord();
    SaveNow(ctrl, 1);
    const auto file = Json::Parse(SaveTest::DecryptFile(FilePath()));
    ASSERT_TRUE(file && file->IsObject());

    // What a file of the same state without the added members holds.
    SaveDataCtrl older;
    older.saveData = WithRecord();
    older.SaveDic();
    std::vector<std::pair<std::string, Json>> earlier;
    const std::set<std::string> added = AddedKeys();
    for (const auto& [k, v] : older.saveDic.Members())
        if (!added.contains(k)) earlier.emplace_back(k, v);

    // The new file starts with exactly those members, in their order and with
    // their values; only the added members follow. A reader that knows the
    // earlier members finds each where it always was.
    const auto& members = file->Members();
    ASSERT_EQ(members.size(), earlier.size() + added.size());
    for (size_t i = 0; i < earlier.size(); ++i) {
        EXPECT_EQ(members[i].first, earlier[i].first) << i;
        EXPECT_EQ(members[i].second.Dump(), earlier[i].second.Dump()) << members[i].first;  // as written
    }
    std::set<std::string> rest;
    for (size_t i = earlier.size(); i < members.size(); ++i) rest.insert(members[i].first);
    EXPECT_EQ(rest, added);

    // And this build reads all of it back.
    const auto loaded = SaveTest::LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, WithRecord());
}

TEST_F(SavePlayerRecordTest, AnAddedMemberOfTheWrongTypeRefusesTheFile) {
    SaveDataCtrl writer;
    writer.saveData = WithRecord();
    writer.SaveDic();
    writer.saveDic.Set("recStagePlayed", "many");
    SaveTest::WriteBytes(FilePath(), SaveTest::Encrypt(writer.saveDic.Dump()));
    SaveDataCtrl reader;
    const SaveData before = reader.saveData;
    EXPECT_FALSE(reader.LoadTask());
    EXPECT_EQ(reader.saveData, before);
}
