/*
 * Finds the data folder and carries out whole-file reads and writes on whichever FileSystem is
 * current. The current one is an atomic pointer, where null stands for the POSIX one. WriteAtomic
 * is the core: temporary file, sync, close, optional backup, rename, folder sync, in that order
 * and under one process-wide lock. Write and WriteAtomic rename handle failures to the file's
 * path, so LastFailure tells the caller something useful.
 */
#include "platform/services/Files.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/services/PosixFileSystem.h"

namespace Engine {
namespace {

std::atomic<FileSystem*> current{nullptr};
std::mutex dataDirMutex;
std::string dataDirOverride;
// Guarded by dataDirMutex, like the override. SetDataDir does not clear it, as the override wins
// while it is set.
std::string prefPath;  // SDL's folder, asked once
std::mutex atomicWriteMutex;  // one atomic write at a time: the temp name is fixed

// "saves//" becomes "saves", but "/" stays, since an empty string would no longer mean the root.
std::string StripSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// "/a/b" gives "/a"; a bare "b" has no parent part and gives ".", which can be opened for the
// folder sync.
std::string ParentOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

}  // namespace

std::string Files::DataDir() {
    std::lock_guard lock(dataDirMutex);
    if (!dataDirOverride.empty()) return dataDirOverride;
    // Read anew on each call, and an empty variable counts as unset.
    if (const char* env = std::getenv("POPURINO_DATA_DIR"); env && *env) return StripSlash(env);
    if (prefPath.empty()) {
        if (char* p = SDL_GetPrefPath("popurino", "popurino")) {
            prefPath = StripSlash(p);
            SDL_free(p);
        } else {
            prefPath = "popurino-data";
            Log::Warning("Files: no per-user data folder; using ./popurino-data");
        }
    }
    return prefPath;
}

void Files::SetDataDir(std::string_view path) {
    std::lock_guard lock(dataDirMutex);
    dataDirOverride = StripSlash(std::string(path));
}

std::string Files::DataPath(std::string_view relative) {
    return DataDir() + "/" + std::string(relative);
}

std::optional<Bytes> Files::ReadAll(const std::string& path, size_t maxBytes, FileSystem::ReadFault* fault) {
    return System().ReadAll(path, maxBytes, fault);
}

std::optional<std::string> Files::ReadText(const std::string& path, size_t maxBytes) {
    auto bytes = ReadAll(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

namespace {

// A failure on a handle names the file it was opened for.
void NameHandleFailure(const std::string& path) {
    // A copy, because only the path is replaced. The warning with "fd N" has already been logged
    // by now; this changes what LastFailure returns.
    FileSystem::Failure f = FileSystem::LastFailure();
    if (!f.path.starts_with("fd ")) return;
    f.path = path;
    FileSystem::SetLastFailure(std::move(f));
}

}  // namespace

bool Files::Write(const std::string& path, std::span<const std::uint8_t> data) {
    // Asked once: a handle belongs to the file system that opened it, even if Use switches to
    // another meanwhile.
    FileSystem& fs = System();
    int fd = fs.OpenWrite(path);
    if (fd < 0) return false;
    bool ok = fs.Write(fd, data);
    // Close stands first so that it runs after a failed write too; otherwise the handle would
    // leak.
    ok = fs.Close(fd) && ok;
    if (!ok) NameHandleFailure(path);
    return ok;
}

bool Files::WriteText(const std::string& path, std::string_view text) {
    return Write(path, AsBytes(text));
}

bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> data,
                        const std::string& backupPath) {
    std::lock_guard lock(atomicWriteMutex);
    FileSystem& fs = System();
    const std::string temp = path + ".tmp";
    int fd = fs.OpenWrite(temp);
    bool ok = fd >= 0;
    if (ok) {
        // Synced before the rename, or a power cut could leave the new name on a file whose
        // content never reached the device.
        ok = fs.Write(fd, data) && fs.Sync(fd);
        ok = fs.Close(fd) && ok;
        // A first write has nothing to back up, so a Missing path skips this step.
        if (ok && !backupPath.empty() && fs.Probe(path) == FileSystem::Presence::Present)
            ok = fs.Rename(path, backupPath);
        if (ok) ok = fs.Rename(temp, path);
        if (!ok) {
            // The first failure is the cause; a failed clean-up must not hide it.
            NameHandleFailure(temp);
            // Copied, since LastFailure returns the thread's own record and a failing Remove would
            // overwrite it.
            FileSystem::Failure cause = FileSystem::LastFailure();
            fs.Remove(temp);
            FileSystem::SetLastFailure(std::move(cause));
        }
    }
    if (!ok) {
        if (!FileSystem::FailuresQuiet()) Log::Warning("Files: kept the previous " + path);
        return false;
    }
    if (!fs.SyncDir(ParentOf(path))) Log::Warning("Files: written but not synced: " + path);
    return true;
}

// The lock lasts as long as the returned object. Its holder must not call WriteAtomic on the same
// thread, as the mutex is not recursive.
std::unique_lock<std::mutex> Files::HoldAtomicWrites() { return std::unique_lock(atomicWriteMutex); }

bool Files::WriteTextAtomic(const std::string& path, std::string_view text) {
    return WriteAtomic(path, AsBytes(text));
}

bool Files::Exists(const std::string& path) { return System().Exists(path); }
// Asks the disk directly, not the current FileSystem. With `ec`, an error gives false instead of
// an exception.
bool Files::IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
FileSystem::Presence Files::Probe(const std::string& path) { return System().Probe(path); }
bool Files::Remove(const std::string& path) { return System().Remove(path); }
bool Files::Rename(const std::string& from, const std::string& to) { return System().Rename(from, to); }
bool Files::MakeDirs(const std::string& dir) { return System().MakeDirs(dir); }

// Takes no ownership: the object must outlive every call that may still be using it.
void Files::Use(FileSystem* fileSystem) { current.store(fileSystem); }

FileSystem& Files::System() {
    FileSystem* fs = current.load();
    return fs ? *fs : Real();
}

FileSystem& Files::Real() {
    static PosixFileSystem posix;
    return posix;
}

}  // namespace Engine
