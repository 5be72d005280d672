#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/FileSystem.h"
#include "platform/services/Json.h"
#include "platform/services/TaskHandle.h"
#include "save/SaveData.h"

namespace Quorbel {

// The save store: keeps the one SaveData record of the game and moves it to and
// from "savedata/file.dat" in the persistent data folder. The file is the
// AES-256-CBC ciphertext (PKCS#7, fixed IV, no header) of one compact JSON object.
//
// Files: "file.dat" is the current file and "file.dat.bak" the one it replaced,
// so a load that cannot use the current file falls back to the previous one. A
// damaged file is moved aside as "file.dat.broken1", "file.dat.broken2" ... (at
// most MAX_BROKEN_FILES, never overwritten). A file that is there but cannot be
// read (permissions, an I/O error) is held: no save replaces it in this run.
//
// Threads: the main thread owns saveData. A save is split in two so that the
// main thread may change the state at once: TakeSnapshot (main thread) turns the
// record into JSON text, and SaveTask (worker) encrypts and writes the newest
// snapshot taken. Writers take turns through isRunSaveTask. The load runs on a
// worker while nothing else touches the store (start-up).
class SaveDataCtrl {
public:
    static constexpr int keySize = 256;    // AES key length in bits
    static constexpr int blockSize = 128;  // AES block length in bits, also the IV length
    // Our file nests one level (the book entries are strings); anything much
    // deeper is not ours and is refused before it is parsed.
    static constexpr int MAX_JSON_DEPTH = 4;
    static constexpr int WAIT_WRITER_MS = 100;  // sleep between attempts to claim the writer flag
    // Our file is about 12 KB; a larger one is not ours (or an endless device).
    static constexpr size_t MAX_SAVE_BYTES = 8u << 20;
    static constexpr int MAX_BROKEN_FILES = 5;  // damaged copies kept, the first ones

    // What the last LoadTask found.
    enum class LoadResult {
        None,          // no load has run
        Loaded,        // the current file was read and applied
        LoadedBackup,  // the current one was missing, damaged or unreadable; the previous one was applied
        NoFile,        // neither file is there: the defaults stand
        Damaged,       // the files there were damaged and moved aside: the defaults stand
        Unreadable,    // a file is there but cannot be read: the defaults stand, saves are held
        BadKey,        // the key or IV setting is unusable: nothing was touched, saves are held
        Busy,          // a load was already running
    };

    // What the main thread hands a save worker: the finished text, nothing shared.
    struct Snapshot {
        std::string jsonData;               // the whole file's plain text
        std::vector<std::string> libJson;   // the book entries' texts, for the log
    };

    SaveDataCtrl();   // paths from the data folder, key and IV from the build's settings
    ~SaveDataCtrl();  // waits for the tasks it started
    SaveDataCtrl(const SaveDataCtrl&) = delete;
    SaveDataCtrl& operator=(const SaveDataCtrl&) = delete;

    static SaveDataCtrl& GetInstance();

    // ---- The dictionary (main thread during a save, the load task during a load) ----
    void SetData(std::string_view key, Engine::Json obj);
    const Engine::Json* GetData(std::string_view key) const;  // nullptr: none
    // Writes every key of the file from saveData into saveDic, in file order;
    // members the store does not know are kept after them. Returns the book
    // entries' texts.
    std::vector<std::string> SaveDic();
    // Copies every key present in saveDic into saveData. All or nothing: a value
    // of the wrong type, an unknown language, an unreadable date, a book count
    // out of range, or a missing or broken book entry leaves saveData as it was
    // and returns false with the reason (no content in it). Numbers the game's
    // rules bound are clamped into range, and a stored board that does not hold
    // together is dropped (InitPuzzleData), each with a warning.
    bool LoadDic(std::string* error = nullptr);

    // ---- Saving ----
    // Main thread: SaveDic, the JSON text, and makes it the newest snapshot.
    void TakeSnapshot();
    // Worker: one whole save of the newest snapshot (TakeSnapshot must have run).
    // `saveCount` only labels the log lines. A failure keeps the previous file.
    void SaveTask(int saveCount);
    // Main thread: TakeSnapshot, then SaveTask on a worker task. Never waits.
    Engine::TaskHandle StartSave(int saveCount);

    // ---- Loading ----
    // Worker: one whole load. true when the current file, or failing it the
    // previous one, was read and applied; false when there is none, a load is
    // already running, or none could be used (damaged ones are moved aside,
    // unreadable ones held) and saveData keeps its values. lastLoad() tells which.
    bool LoadTask();
    LoadResult lastLoad() const { return lastLoad_; }
    // True while saves must not write: a save file is there that could not be
    // read, or the key is unusable. Saves then log "Save:held:" and write nothing.
    bool IsSaveHeld() const { return isSaveHeld.load(); }
    // Start-up: runs LoadTask on a worker task and waits for it.
    bool LoadAtStartup();
    // Applies the bytes of a save file (decrypt, decode, parse, LoadDic). On any
    // fault saveData and saveDic are left as they were and false comes back with
    // the reason. Never throws; refuses deep nesting before parsing.
    bool LoadFromFileBytes(std::span<const std::uint8_t> fileBytes, std::string* error = nullptr);

    // ---- Deleting (developer panel) ----
    void DeleteSaveFileTask();  // worker
    Engine::TaskHandle StartDeleteSaveFile();

    // ---- Key and IV ----
    // Why the build's key or IV setting cannot be used (missing, as when the
    // settings file is missing or damaged; empty; not printable ASCII), or
    // nullopt when both are fine. A wrong key would make the real save look
    // damaged, so the game must not start with one.
    static std::optional<std::string> KeySettingsProblem();
    std::string CreateKeyFromString(std::string_view str) const;
    std::string CreateIVFromString(std::string_view str) const;
    static std::string PaddingString(std::string_view str, int len);

    Engine::Json saveDic = Engine::Json::Object();
    Engine::Json libDic = Engine::Json::Object();
    std::string fullPath;  // data folder + "/savedata"
    std::string filePath;  // data folder + "/savedata/file.dat"
    std::string backupPath;  // filePath + ".bak": the file the last save replaced
    std::atomic<bool> isRunSaveTask{false};
    std::atomic<bool> isRunLoadTask{false};
    SaveData saveData;

private:
    void ClaimWriter();
    void ReleaseWriter();
    std::shared_ptr<const Snapshot> NewestSnapshot() const;
    enum class Found { Loaded, Missing, Unreadable, Damaged };
    Found LoadFile(const std::string& path, std::string& error);
    LoadResult RunLoad();
    bool WriteFile(const std::string& plainText, std::string& error) const;
    void NoteSaveFailed(int saveCount, const std::string& what);
    void NoteSaveWorked(int saveCount);
    void SetAsideBrokenFile(const std::string& path, const std::string& reason);
    void Hold(const std::string& why);
    Engine::TaskHandle RunTracked(std::function<void()> work);

    std::string key;  // never logged
    std::string iv;
    bool isKeyUsable = false;
    std::atomic<bool> isSaveHeld{false};

    // A lasting fault is warned of when it starts and when it ends, not at every
    // save. Only the task holding the writer flag touches these.
    struct SaveFault {
        std::string what;                  // which step failed
        Engine::FileSystem::Failure cause;  // the call and error under it, if any
        int since = 0;                     // the first save it failed
        int count = 0;                     // saves failed so far
    };
    std::optional<SaveFault> saveFault;
    bool isHeldWarned = false;
    LoadResult lastLoad_ = LoadResult::None;

    mutable std::mutex snapshotMutex;
    std::shared_ptr<const Snapshot> newestSnapshot;

    std::mutex tasksMutex;
    std::condition_variable tasksDone;
    int runningTasks = 0;
};

}  // namespace Quorbel
