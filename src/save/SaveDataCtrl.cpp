#include "save/SaveDataCtrl.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "data/BoardConstants.h"
#include "platform/engine/Log.h"
#include "platform/engine/Services.h"
#include "platform/services/Cipher.h"
#include "platform/services/DateTime.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/services/Tasks.h"

namespace Quorbel {
namespace {

using Engine::Json;
using Engine::Log;

std::string Indexed(const char* prefix, int i) { return prefix + std::to_string(i); }

// Every key of the file except the book entries, in file order, with its field.
// Saving and loading both walk this one list, so the two can never disagree.
template <class Data, class F>
void ForEachField(Data& d, F&& f) {
    f("language", d.Language);
    f("beetleCoin", d.beetleCoin);
    f("stageClearCount", d.stageClearCount);
    f("getCoinMaxPerOnce", d.getCoinMaxPerOnce);
    f("tutorialState", d.tutorialState);
    f("updateTimeRefresh", d.updateTimeRefresh);
    f("addCoinTime", d.addCoinTime);
    f("isActiveDebug", d.isActiveDebug);
    for (int i = 0; i < static_cast<int>(d.score.size()); ++i) f(Indexed("score", i), d.score[i]);
    f("treeRank", d.treeRank);
    f("floorSizeMax", d.floorSizeMax);
    f("insectAppearSet", d.insectAppearSet);
    f("rarePutMax", d.rarePutMax);
    f("difficultyLevel", d.difficultyLevel);
    f("floorSize", d.floorSize);
    f("eventLevel", d.eventLevel);
    f("playTimerMax", d.playTimerMax);
    f("insectTimerMax", d.insectTimerMax);
    for (int i = 0; i < SaveData::FLOOR_DATA_MAX; ++i) f(Indexed("fD", i), d.floorData[i]);
    for (int i = 0; i < SaveData::FLOOR_DATA_MAX; ++i) {
        f(Indexed("iDk", i), d.istData_kind[i]);
        f(Indexed("iDbX", i), d.istData_baseX[i]);
        f(Indexed("iDbY", i), d.istData_baseY[i]);
        f(Indexed("iDd", i), d.istData_dir[i]);
    }
    f("bgmMasterVol", d.bgmMasterVol);
    f("seMasterVol", d.seMasterVol);
    f("flgPush", d.flgPush);
    f("libCnt", d.libCnt);
}

// A value read into a field of its type; false when the kinds do not match.
bool ReadValue(const Json& v, int& out) {
    auto i = v.ToInt();  // any number that fits 32 bits
    if (i) out = *i;
    return i.has_value();
}
bool ReadValue(const Json& v, float& out) {
    auto f = v.ToFloat();
    if (!f || !std::isfinite(*f)) return false;
    out = *f;
    return true;
}
bool ReadValue(const Json& v, bool& out) {
    auto b = v.ToBool();
    if (b) out = *b;
    return b.has_value();
}
bool ReadValue(const Json& v, std::string& out) {
    auto s = v.ToString();
    if (s) out = std::move(*s);
    return s.has_value();
}

// Values the game indexes with or parses later must be in range, so that a file
// can never make the game read past an array or compare a time it cannot read.
bool CheckRanges(const SaveData& d, std::string& error) {
    if (d.libCnt < 0 || d.libCnt > SaveData::LIB_MAX) error = "\"libCnt\" is out of range";
    else if (d.floorSize > Kivrel::BoardConstants::FLOOR_SIZE_MAX) error = "\"floorSize\" is out of range";
    else if (d.Language != "_jp" && d.Language != "_en") error = "\"language\" is unknown";
    else if (!Engine::DateTime::Parse(d.updateTimeRefresh)) error = "\"updateTimeRefresh\" is not a date-time";
    else if (!Engine::DateTime::Parse(d.addCoinTime)) error = "\"addCoinTime\" is not a date-time";
    return error.empty();
}

// Every key this build writes, book entries included, to tell unknown members
// apart in one lookup each.
const std::unordered_set<std::string>& KnownKeys() {
    static const std::unordered_set<std::string> keys = [] {
        std::unordered_set<std::string> k;
        SaveData probe;
        ForEachField(probe, [&](const std::string& key, auto&) { k.insert(key); });
        for (int i = 0; i < SaveData::LIB_MAX; ++i) k.insert(Indexed("lib", i));
        return k;
    }();
    return keys;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Runs on every way out of a task, exceptions included, so a flag or a count is
// never left behind.
template <class F>
struct AtExit {
    F f;
    ~AtExit() { f(); }
};
template <class F>
AtExit(F) -> AtExit<F>;

}  // namespace

SaveDataCtrl::SaveDataCtrl()
    : fullPath(Engine::Files::DataPath("savedata")),
      filePath(fullPath + "/file.dat"),
      key(Engine::Settings::CipherKey()),
      iv(Engine::Settings::CipherIV()) {
    auto ascii = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (!ascii(key) || !ascii(iv)) Log::Warning("Save: the cipher key or IV setting is not ASCII");
}

SaveDataCtrl::~SaveDataCtrl() {
    std::unique_lock lock(tasksMutex);
    tasksDone.wait(lock, [&] { return runningTasks == 0; });
}

SaveDataCtrl& SaveDataCtrl::GetInstance() { return Engine::Services::Current().Get<SaveDataCtrl>(); }

// ---- The dictionary ----

void SaveDataCtrl::SetData(std::string_view k, Json obj) { saveDic.Set(k, std::move(obj)); }

const Json* SaveDataCtrl::GetData(std::string_view k) const { return saveDic.Find(k); }

std::vector<std::string> SaveDataCtrl::SaveDic() {
    Json fresh = Json::Object();
    ForEachField(std::as_const(saveData), [&](const std::string& k, const auto& field) { fresh.Set(k, Json(field)); });
    std::vector<std::string> libJson;
    const int count = std::clamp(saveData.libCnt, 0, SaveData::LIB_MAX);
    for (int i = 0; i < count; ++i) {
        const Library& entry = saveData.lib[i];
        libDic = Json::Object();
        libDic.Set("kind", entry.kind);
        libDic.Set("noti", entry.isNotice);
        libDic.Set("cnt", entry.catchCount);
        libJson.push_back(libDic.Dump());
        fresh.Set(Indexed("lib", i), libJson.back());
    }
    // Members of a loaded file that this build does not write go back unchanged.
    for (const auto& [k, v] : saveDic.Members())
        if (!KnownKeys().contains(k)) fresh.Set(k, v);
    saveDic = std::move(fresh);
    return libJson;
}

bool SaveDataCtrl::LoadDic(std::string* error) {
    SaveData loaded = saveData;
    std::string fault;
    ForEachField(loaded, [&](const std::string& k, auto& field) {
        if (!fault.empty()) return;
        const Json* v = saveDic.Find(k);
        if (v && !ReadValue(*v, field)) fault = "\"" + k + "\" has the wrong type";
    });
    if (fault.empty()) CheckRanges(loaded, fault);
    // The book entries below libCnt are required.
    for (int i = 0; fault.empty() && i < loaded.libCnt; ++i) {
        const std::string k = Indexed("lib", i);
        const Json* v = saveDic.Find(k);
        if (!v || !v->IsString()) {
            fault = "\"" + k + "\" is missing or not a text";
            break;
        }
        const std::string text = v->AsString();
        Log::Write("Load:jsonData:" + text);
        std::string parseError;
        auto parsed = Json::Parse(text, &parseError, MAX_JSON_DEPTH);
        if (!parsed || !parsed->IsObject()) {
            fault = "\"" + k + "\" is not a JSON object" + (parseError.empty() ? "" : ": " + parseError);
            break;
        }
        libDic = std::move(*parsed);
        Library& entry = loaded.lib[i];
        const Json* kind = libDic.Find("kind");
        const Json* noti = libDic.Find("noti");
        const Json* cnt = libDic.Find("cnt");
        if (!kind || !noti || !cnt || !ReadValue(*kind, entry.kind) || !ReadValue(*noti, entry.isNotice) ||
            !ReadValue(*cnt, entry.catchCount))
            fault = "\"" + k + "\" lacks a member or has the wrong type";
    }
    if (!fault.empty()) {
        if (error) *error = fault;
        return false;
    }
    saveData = std::move(loaded);
    return true;
}

// ---- Saving ----

void SaveDataCtrl::TakeSnapshot() {
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->libJson = SaveDic();
    snapshot->jsonData = saveDic.Dump();
    std::lock_guard lock(snapshotMutex);
    newestSnapshot = std::move(snapshot);
}

std::shared_ptr<const SaveDataCtrl::Snapshot> SaveDataCtrl::NewestSnapshot() const {
    std::lock_guard lock(snapshotMutex);
    return newestSnapshot;
}

void SaveDataCtrl::ClaimWriter() {
    // exchange is the one atomic test-and-set.
    while (isRunSaveTask.exchange(true, std::memory_order_acquire)) Engine::Tasks::Sleep(WAIT_WRITER_MS);
}

void SaveDataCtrl::ReleaseWriter() { isRunSaveTask.store(false, std::memory_order_release); }

void SaveDataCtrl::SaveTask(int saveCount) {
    const std::string count = std::to_string(saveCount);
    Log::Write("Start:" + count);
    ClaimWriter();
    AtExit release{[this] { ReleaseWriter(); }};
    Log::Write("Run:" + count);
    Log::Write("path:" + filePath);
    // Every task writes the newest state requested so far, so whichever task
    // runs last, the file ends with the latest request.
    std::string error = "no state was handed over";
    if (auto snapshot = NewestSnapshot()) {
        for (const std::string& text : snapshot->libJson) Log::Write("Save:lib_json:" + text);
        Log::Write("Save:jsonData:" + snapshot->jsonData);
        if (WriteFile(snapshot->jsonData, error)) {
            Log::Write("End:" + count);
            return;
        }
    }
    Log::Warning("Save:failed:" + count + " (" + error + "); the previous file is kept");
}

bool SaveDataCtrl::WriteFile(const std::string& plainText, std::string& error) const {
    auto cipher = Engine::Cipher::Encrypt(Engine::Cipher::ToBytes(CreateKeyFromString(key)),
                                          Engine::Cipher::ToBytes(CreateIVFromString(iv)), AsBytes(plainText));
    if (!cipher) {
        error = "encryption failed";
        return false;
    }
    if (!Engine::Files::Exists(fullPath) && !Engine::Files::MakeDirs(fullPath)) {
        error = "cannot create the save folder";
        return false;
    }
    // A temporary file, synced and renamed over the old one: a failure or a
    // crash at any moment leaves either the old or the new file whole.
    if (!Engine::Files::WriteAtomic(filePath, *cipher)) {
        error = "cannot write the save file";
        return false;
    }
    return true;
}

Engine::TaskHandle SaveDataCtrl::StartSave(int saveCount) {
    TakeSnapshot();
    return RunTracked([this, saveCount] { SaveTask(saveCount); });
}

Engine::TaskHandle SaveDataCtrl::RunTracked(std::function<void()> work) {
    {
        std::lock_guard lock(tasksMutex);
        ++runningTasks;
    }
    return Engine::Tasks::Run([this, work = std::move(work)] {
        AtExit done{[this] {
            std::lock_guard lock(tasksMutex);
            --runningTasks;
            tasksDone.notify_all();  // under the lock: the destructor may run right after
        }};
        work();
    });
}

// ---- Loading ----

bool SaveDataCtrl::LoadTask() {
    if (isRunLoadTask.exchange(true, std::memory_order_acquire)) return false;
    AtExit release{[this] { isRunLoadTask.store(false, std::memory_order_release); }};
    if (!Engine::Files::Exists(filePath)) {
        Log::Write("--------------------not find SaveFile!!!");
        return false;
    }
    auto bytes = Engine::Files::ReadAll(filePath);
    if (!bytes) {
        // Not known to be damaged, so it stays; the next save replaces it.
        Log::Warning("Load: cannot read the save file; the game goes on with the values it had");
        return false;
    }
    std::string error;
    if (LoadFromFileBytes(*bytes, &error)) return true;
    SetAsideBrokenFile(error);
    return false;
}

bool SaveDataCtrl::LoadAtStartup() {
    bool loaded = false;
    RunTracked([this, &loaded] { loaded = LoadTask(); }).Wait();
    return loaded;
}

bool SaveDataCtrl::LoadFromFileBytes(std::span<const std::uint8_t> fileBytes, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    auto plain = Engine::Cipher::Decrypt(Engine::Cipher::ToBytes(CreateKeyFromString(key)),
                                         Engine::Cipher::ToBytes(CreateIVFromString(iv)), fileBytes);
    if (!plain) return fail("cannot be decrypted");
    const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
    // Parse checks the UTF-8 and the nesting depth before it builds anything.
    std::string parseError;
    auto parsed = Json::Parse(text, &parseError, MAX_JSON_DEPTH);
    if (!parsed) return fail(parseError);
    if (!parsed->IsObject()) return fail("not a JSON object");
    Log::Write("Load:jsonData:" + std::string(text));
    Json previous = std::exchange(saveDic, std::move(*parsed));
    std::string dicError;
    if (!LoadDic(&dicError)) {
        saveDic = std::move(previous);
        return fail(dicError);
    }
    return true;
}

void SaveDataCtrl::SetAsideBrokenFile(const std::string& reason) {
    // Kept for support; the next broken file replaces it.
    const std::string broken = filePath + ".broken";
    const bool moved = Engine::Files::Rename(filePath, broken);
    Log::Warning("Load: the save file is damaged (" + reason + "); " +
                 (moved ? "moved aside as " + broken : std::string("it could not be moved aside")) +
                 "; the game goes on with the values it had");
}

// ---- Deleting ----

void SaveDataCtrl::DeleteSaveFileTask() {
    ClaimWriter();
    AtExit release{[this] { ReleaseWriter(); }};
    if (Engine::Files::Exists(filePath) && !Engine::Files::Remove(filePath))
        Log::Warning("Delete: cannot delete the save file");
}

Engine::TaskHandle SaveDataCtrl::StartDeleteSaveFile() {
    return RunTracked([this] { DeleteSaveFileTask(); });
}

// ---- Key and IV ----

std::string SaveDataCtrl::CreateKeyFromString(std::string_view str) const { return PaddingString(str, keySize / 8); }

std::string SaveDataCtrl::CreateIVFromString(std::string_view str) const { return PaddingString(str, blockSize / 8); }

std::string SaveDataCtrl::PaddingString(std::string_view str, int len) {
    const size_t n = static_cast<size_t>(std::max(len, 0));
    std::string out(str.substr(0, n));
    out.append(n - out.size(), '.');
    return out;
}

}  // namespace Quorbel
