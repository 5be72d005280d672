#include "save/SaveDataCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "data/BoardConstants.h"
#include "data/KivrelSystem.h"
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

// ---- Bounds ----
// Values the game indexes with, sizes a board by or parses later are brought to
// what it can use. Texts it cannot use and book counts refuse the file; numbers
// whose range the game's rules give are clamped into it; a stored board that
// does not hold together is dropped, so a new one is made (as after a refresh).

constexpr int DIFFICULTY_LEVEL_MAX = 4;  // difficulty steps 0 to 4
constexpr float TIMER_MAX = 600;         // seconds; far above any board's timer

struct RankLimits {
    int lastRank = 0, kindLvMax = 0, rareCntMax = 0;
};

RankLimits RankTableLimits() {
    RankLimits l;
    for (const auto& row : Kivrel::KivrelSystem::TreeRankMasterList) {
        if (row.rank < 0) break;
        l.lastRank = std::max(l.lastRank, row.rank);
        l.kindLvMax = std::max(l.kindLvMax, row.kindLv);
        l.rareCntMax = std::max(l.rareCntMax, row.rareCnt);
    }
    return l;
}

bool IsMasterKind(int kind) {
    return kind >= 0 && Kivrel::KivrelSystem::GetInsectMaster(kind).kind == kind;
}

template <class T>
void ClampField(T& v, T lo, T hi, const char* name, std::string& clamped) {
    const T c = std::clamp(v, lo, hi);
    if (c == v) return;
    v = c;
    clamped += clamped.empty() ? name : std::string(", ") + name;
}

// The text and count fields that refuse the file.
bool CheckRefused(const SaveData& d, std::string& error) {
    if (d.libCnt < 0 || d.libCnt > SaveData::LIB_MAX) error = "\"libCnt\" is out of range";
    else if (d.Language != "_jp" && d.Language != "_en") error = "\"language\" is unknown";
    else if (!Engine::DateTime::Parse(d.updateTimeRefresh)) error = "\"updateTimeRefresh\" is not a date-time";
    else if (!Engine::DateTime::Parse(d.addCoinTime)) error = "\"addCoinTime\" is not a date-time";
    return error.empty();
}

// Numbers brought into the ranges the game's rules give; returns the fields changed.
std::string ClampNumbers(SaveData& d) {
    static const RankLimits limits = RankTableLimits();
    std::string clamped;
    constexpr int BIG = std::numeric_limits<int>::max();
    ClampField(d.beetleCoin, 0, BIG, "beetleCoin", clamped);
    ClampField(d.stageClearCount, 0, SaveData::STAGE_CLEAR_COUNT_MAX, "stageClearCount", clamped);
    ClampField(d.getCoinMaxPerOnce, 0, BIG, "getCoinMaxPerOnce", clamped);
    // Only 0, 100 and 1000 have a meaning: the last stage reached at or below the value.
    const int tutorial = d.tutorialState >= 1000 ? 1000 : d.tutorialState >= 100 ? 100 : 0;
    ClampField(d.tutorialState, tutorial, tutorial, "tutorialState", clamped);
    ClampField(d.treeRank, 0, limits.lastRank, "treeRank", clamped);
    ClampField(d.floorSizeMax, 0, Kivrel::BoardConstants::FLOOR_SIZE_MAX, "floorSizeMax", clamped);
    ClampField(d.insectAppearSet, 0, limits.kindLvMax, "insectAppearSet", clamped);
    ClampField(d.rarePutMax, 0, limits.rareCntMax, "rarePutMax", clamped);
    ClampField(d.difficultyLevel, 0, DIFFICULTY_LEVEL_MAX, "difficultyLevel", clamped);
    ClampField(d.eventLevel, 0, 2, "eventLevel", clamped);
    ClampField(d.playTimerMax, 0.0f, TIMER_MAX, "playTimerMax", clamped);
    ClampField(d.insectTimerMax, 0.0f, TIMER_MAX, "insectTimerMax", clamped);
    ClampField(d.bgmMasterVol, 0.0f, 1.0f, "bgmMasterVol", clamped);
    ClampField(d.seMasterVol, 0.0f, 1.0f, "seMasterVol", clamped);
    for (int i = 0; i < d.libCnt; ++i) ClampField(d.lib[i].catchCount, 0, BIG, "lib catchCount", clamped);
    return clamped;
}

// The stored board holds together: every cell is empty, blocked or names a slot
// that holds an insect of a known kind, and every such insect faces one of the
// four directions and lies wholly on the board. "" when it does, else why not.
std::string BoardProblem(const SaveData& d) {
    const int n = d.floorSize;
    if (n < 4) return {};  // none stored
    if (n > Kivrel::BoardConstants::FLOOR_SIZE_MAX) return "floorSize " + std::to_string(n) + " is past the grid";
    for (int m = 0; m < n * n; ++m) {
        const int v = d.floorData[m];
        if (v == -1 || v == Kivrel::BoardConstants::FLOOR_KIND_BLOCK) continue;
        if (v < 0 || v >= SaveData::FLOOR_DATA_MAX || d.istData_kind[v] < 0)
            return "cell " + std::to_string(m) + " holds " + std::to_string(v);
    }
    for (int k = 0; k < SaveData::FLOOR_DATA_MAX; ++k) {
        const int kind = d.istData_kind[k];
        if (kind < 0) continue;
        const std::string slot = "slot " + std::to_string(k);
        if (!IsMasterKind(kind)) return slot + " has the unknown kind " + std::to_string(kind);
        const int dir = d.istData_dir[k];
        if (dir < 0 || dir > 3) return slot + " has the direction " + std::to_string(dir);
        // The footprint from the rear cell: width across, length ahead.
        const Kivrel::Masu size = Kivrel::KivrelSystem::GetInsectMaster(kind).size;
        const int across = size.x_idx - 1, ahead = size.y_idx - 1;
        const int x = d.istData_baseX[k], y = d.istData_baseY[k];
        const int dx = dir == 1 ? ahead : dir == 3 ? -ahead : dir == 0 ? across : -across;
        const int dy = dir == 0 ? ahead : dir == 2 ? -ahead : dir == 1 ? -across : across;
        auto inside = [n](int c) { return c >= 0 && c < n; };
        if (!inside(x) || !inside(y) || !inside(x + dx) || !inside(y + dy)) return slot + " lies off the board";
    }
    return {};
}

// Every key this build writes, book entries included, to tell unknown members
// apart in one lookup each.
const std::unordered_set<std::string>& KnownKeys() {
    static const std::unordered_set<std::string> keys = [] {
        std::unordered_set<std::string> k;
        SaveData probe;
        ForEachField(probe, [&](const std::string& key, auto&) { k.insert(key); });
        ForEachAddedField(probe, [&](const std::string& key, auto&) { k.insert(key); });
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
      backupPath(filePath + ".bak"),
      key(Engine::Settings::Find(Engine::Settings::CIPHER_KEY).value_or("")),
      iv(Engine::Settings::Find(Engine::Settings::CIPHER_IV).value_or("")) {
    if (auto problem = KeySettingsProblem()) {
        Log::Error("Save: " + *problem + "; the save file will be neither read nor written");
        return;
    }
    isKeyUsable = true;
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
    ForEachAddedField(std::as_const(saveData),
                      [&](const std::string& k, const auto& field) { fresh.Set(k, Json(field)); });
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
    ForEachAddedField(loaded, [&](const std::string& k, auto& field) {
        if (!fault.empty()) return;
        const Json* v = saveDic.Find(k);
        if (v && !ReadValue(*v, field)) fault = "\"" + k + "\" has the wrong type";
    });
    if (fault.empty()) CheckRefused(loaded, fault);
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
    if (const std::string clamped = ClampNumbers(loaded); !clamped.empty())
        Log::Warning("Load: brought into range: " + clamped);
    if (const std::string problem = BoardProblem(loaded); !problem.empty()) {
        Log::Warning("Load: the stored board is dropped (" + problem + "); a new one will be made");
        loaded.InitPuzzleData();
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
    if (isSaveHeld.load()) {
        // Held for the whole run: warned of once.
        const std::string line =
            "Save:held:" + count + " (the save file there has not been read; it is kept as it is)";
        if (isHeldWarned) Log::Write(line);
        else Log::Warning(line);
        isHeldWarned = true;
        return;
    }
    // Every task writes the newest state requested so far, so whichever task
    // runs last, the file ends with the latest request.
    std::string error = "no state was handed over";
    Engine::FileSystem::SetLastFailure({});
    if (auto snapshot = NewestSnapshot()) {
        for (const std::string& text : snapshot->libJson) Log::Write("Save:lib_json:" + text);
        Log::Write("Save:jsonData:" + snapshot->jsonData);
        // The file layer's own warnings would repeat at every save of a lasting
        // fault; this task reports it once instead.
        Engine::FileSystem::QuietFailures quiet;
        if (WriteFile(snapshot->jsonData, error)) {
            Log::Write("End:" + count);
            NoteSaveWorked(saveCount);
            return;
        }
    }
    NoteSaveFailed(saveCount, error);
}

void SaveDataCtrl::NoteSaveFailed(int saveCount, const std::string& what) {
    const std::string count = std::to_string(saveCount);
    const Engine::FileSystem::Failure& cause = Engine::FileSystem::LastFailure();
    if (saveFault && saveFault->what == what && saveFault->cause.SameKind(cause)) {
        ++saveFault->count;
        Log::Write("Save:failed:" + count + " (as since save " + std::to_string(saveFault->since) + ")");
        return;
    }
    Log::Warning("Save:failed:" + count + " (" + what + (cause.err ? ": " + cause.Text() : std::string()) +
                 "); the previous file is kept; the same fault is not warned of again until saves work");
    saveFault = SaveFault{what, cause, saveCount, 1};
}

void SaveDataCtrl::NoteSaveWorked(int saveCount) {
    if (!saveFault) return;
    Log::Warning("Save: saves work again from save " + std::to_string(saveCount) + " on (" +
                 std::to_string(saveFault->count) + " failed since save " + std::to_string(saveFault->since) + ")");
    saveFault.reset();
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
    // The file it replaces becomes the backup, for a load that cannot use the new one.
    if (!Engine::Files::WriteAtomic(filePath, *cipher, backupPath)) {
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
    lastLoad_ = RunLoad();
    return lastLoad_ == LoadResult::Loaded || lastLoad_ == LoadResult::LoadedBackup;
}

SaveDataCtrl::LoadResult SaveDataCtrl::RunLoad() {
    if (!isKeyUsable) {
        // With a wrong key the real file would look damaged: leave it alone.
        Hold("the cipher key or IV setting is unusable");
        return LoadResult::BadKey;
    }
    std::string error;
    const Found current = LoadFile(filePath, error);
    if (current == Found::Loaded) return LoadResult::Loaded;
    if (current == Found::Damaged) SetAsideBrokenFile(filePath, error);
    if (current == Found::Unreadable) Hold("the save file is there but cannot be read (" + error + ")");

    const Found previous = LoadFile(backupPath, error);
    if (previous == Found::Loaded) {
        Log::Warning("Load: the previous save file was loaded: " + backupPath);
        return LoadResult::LoadedBackup;
    }
    if (previous == Found::Damaged) SetAsideBrokenFile(backupPath, error);
    if (previous == Found::Unreadable) Hold("the previous save file is there but cannot be read (" + error + ")");

    if (current == Found::Missing && previous == Found::Missing) {
        Log::Write("--------------------not find SaveFile!!!");
        return LoadResult::NoFile;
    }
    Log::Warning("Load: no save file could be used; the game goes on with the values it had");
    return isSaveHeld.load() ? LoadResult::Unreadable : LoadResult::Damaged;
}

SaveDataCtrl::Found SaveDataCtrl::LoadFile(const std::string& path, std::string& error) {
    using Engine::FileSystem;
    switch (Engine::Files::Probe(path)) {
        case FileSystem::Presence::Missing: return Found::Missing;
        case FileSystem::Presence::Unknown: error = "it cannot be looked at"; return Found::Unreadable;
        case FileSystem::Presence::Present: break;
    }
    FileSystem::ReadFault fault = FileSystem::ReadFault::None;
    auto bytes = Engine::Files::ReadAll(path, MAX_SAVE_BYTES, &fault);
    if (!bytes) {
        switch (fault) {
            case FileSystem::ReadFault::Missing: return Found::Missing;  // gone since the look
            case FileSystem::ReadFault::NotRegular: error = "not a regular file"; return Found::Damaged;
            case FileSystem::ReadFault::TooLarge:
                error = "larger than " + std::to_string(MAX_SAVE_BYTES) + " bytes";
                return Found::Damaged;
            default: error = "it cannot be read"; return Found::Unreadable;
        }
    }
    return LoadFromFileBytes(*bytes, &error) ? Found::Loaded : Found::Damaged;
}

void SaveDataCtrl::Hold(const std::string& why) {
    isSaveHeld.store(true);
    Log::Warning("Load: " + why + "; no save replaces it in this run");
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

void SaveDataCtrl::SetAsideBrokenFile(const std::string& path, const std::string& reason) {
    // Kept for support under the first free name; the first damaged files are
    // the ones worth keeping (a later one is often the game's own fresh start).
    std::string target;
    for (int i = 1; i <= MAX_BROKEN_FILES && target.empty(); ++i) {
        std::string name = filePath + ".broken" + std::to_string(i);
        if (Engine::Files::Probe(name) == Engine::FileSystem::Presence::Missing) target = std::move(name);
    }
    const std::string what = (path == filePath ? "the save file" : "the previous save file");
    bool gone;
    std::string done;
    if (target.empty()) {
        gone = Engine::Files::Remove(path);
        done = "removed, as " + std::to_string(MAX_BROKEN_FILES) + " damaged files are kept already";
    } else {
        gone = Engine::Files::Rename(path, target);
        done = "moved aside as " + target;
    }
    Log::Warning("Load: " + what + " is damaged (" + reason + "); " + (gone ? done : "it could not be moved aside"));
    // Left in place it would become the backup at the next save.
    if (!gone) Hold(what + " could not be moved aside");
}

// ---- Deleting ----

void SaveDataCtrl::DeleteSaveFileTask() {
    ClaimWriter();
    AtExit release{[this] { ReleaseWriter(); }};
    // The backup goes too, or the next start would load it in place of the
    // fresh start asked for.
    for (const std::string& path : {filePath, backupPath})
        if (Engine::Files::Exists(path) && !Engine::Files::Remove(path))
            Log::Warning("Delete: cannot delete " + path);
}

Engine::TaskHandle SaveDataCtrl::StartDeleteSaveFile() {
    return RunTracked([this] { DeleteSaveFileTask(); });
}

// ---- Key and IV ----

std::optional<std::string> SaveDataCtrl::KeySettingsProblem() {
    for (std::string_view name : {Engine::Settings::CIPHER_KEY, Engine::Settings::CIPHER_IV}) {
        const std::string label = "the setting \"" + std::string(name) + "\"";
        auto value = Engine::Settings::Find(name);
        if (!value)
            return label + " is missing (is " + std::string(Engine::Settings::DEFAULT_FILE) + " there and whole?)";
        if (value->empty()) return label + " is empty";
        if (!std::all_of(value->begin(), value->end(), [](char c) { return c >= 0x20 && c <= 0x7e; }))
            return label + " is not printable ASCII";
    }
    return std::nullopt;
}

std::string SaveDataCtrl::CreateKeyFromString(std::string_view str) const { return PaddingString(str, keySize / 8); }

std::string SaveDataCtrl::CreateIVFromString(std::string_view str) const { return PaddingString(str, blockSize / 8); }

std::string SaveDataCtrl::PaddingString(std::string_view str, int len) {
    const size_t n = static_cast<size_t>(std::max(len, 0));
    std::string out(str.substr(0, n));
    out.append(n - out.size(), '.');
    return out;
}

}  // namespace Quorbel
