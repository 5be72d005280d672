#pragma once
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/Bytes.h"
#include "platform/services/FileSystem.h"

namespace Engine {

// Files of the game: the persistent data folder and whole-file reads and writes.
// All calls go through the current FileSystem, so tests can inject faults.
// Thread-safe.
class Files {
public:
    // The persistent data folder, without a trailing slash: the folder set by
    // SetDataDir, else $POPURINO_DATA_DIR, else SDL's per-user folder for the game.
    static std::string DataDir();
    static void SetDataDir(std::string_view path);  // "" goes back to the default
    // DataDir() + "/" + relative.
    static std::string DataPath(std::string_view relative);

    // Every read is capped: nothing the game reads is near this large.
    static constexpr size_t MAX_READ_BYTES = 64u << 20;

    // A regular file's content (no FIFOs, devices or folders; never blocks on
    // one), at most maxBytes; nullopt otherwise, with the reason if asked.
    static std::optional<Bytes> ReadAll(const std::string& path, size_t maxBytes = MAX_READ_BYTES,
                                        FileSystem::ReadFault* fault = nullptr);
    static std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = MAX_READ_BYTES);
    // Creates or empties the file and writes it; no sync.
    static bool Write(const std::string& path, std::span<const std::uint8_t> data);
    static bool WriteText(const std::string& path, std::string_view text);
    // Writes `path` so that it holds either its old or its whole new content, even
    // if the write is torn: a temporary file in the same folder is written, every
    // write checked, synced, closed and renamed over `path`, then the folder synced.
    // On failure the temporary file is removed and `path` is left as it was. The
    // parent folder must exist. A failed folder sync after the rename only warns:
    // the new content is in place by then. With a backupPath, an existing `path`
    // is renamed to it just before the new content takes its place (a crash
    // between the two renames leaves the old content as the backup).
    static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> data,
                            const std::string& backupPath = {});
    static bool WriteTextAtomic(const std::string& path, std::string_view text);
    // Waits for an atomic write under way to end and keeps new ones from starting
    // while the lock is held (the process is about to end at once).
    static std::unique_lock<std::mutex> HoldAtomicWrites();
    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);  // a folder, or a link to one
    static FileSystem::Presence Probe(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static bool MakeDirs(const std::string& dir);

    static void Use(FileSystem* fileSystem);  // nullptr: the real file system
    static FileSystem& System();              // the current one
    static FileSystem& Real();                // the POSIX one
};

}  // namespace Engine
