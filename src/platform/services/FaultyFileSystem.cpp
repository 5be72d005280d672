/*
 * Wraps another file system and makes chosen operations fail on demand, to exercise error
 * handling. FailAt and FailAlways arm a fault for one kind of operation; ShouldFail counts each
 * call and decides, and calls that are not to fail go to the inner file system. Counters and
 * faults share one mutex. The inner file system is held by reference and must outlive this object.
 */
#include "platform/services/FaultyFileSystem.h"

#include <string>

namespace Engine {

FaultyFileSystem::FaultyFileSystem(FileSystem& inner) : inner(inner) {}

void FaultyFileSystem::FailAt(Op op, int nthCall, int err) {
    std::lock_guard lock(mutex);
    int i = static_cast<int>(op);
    // Counted from now, not from the start: after 3 calls, nthCall 2 gives 5, so the second call
    // from here fails. Values below 1 mean the next call.
    failAtCall[i] = calls[i] + (nthCall < 1 ? 1 : nthCall);
    failErr[i] = err;
}

void FaultyFileSystem::FailAlways(Op op, int err) {
    std::lock_guard lock(mutex);
    // -1 marks a lasting fault, since real call numbers start at 1. It holds until FailAt or Reset
    // replaces it.
    failAtCall[static_cast<int>(op)] = -1;
    failErr[static_cast<int>(op)] = err;
}

void FaultyFileSystem::Reset() {
    std::lock_guard lock(mutex);
    calls.fill(0);
    // 0 means no fault armed. The error codes can stay, as they are read only when a fault
    // strikes.
    failAtCall.fill(0);
    faults = 0;
}

int FaultyFileSystem::Calls(Op op) const {
    std::lock_guard lock(mutex);
    return calls[static_cast<int>(op)];
}

int FaultyFileSystem::Faults() const {
    std::lock_guard lock(mutex);
    return faults;
}

bool FaultyFileSystem::ShouldFail(Op op, const std::string& path) {
    int err = 0;
    {
        std::lock_guard lock(mutex);
        int i = static_cast<int>(op);
        // Counted before the decision, so failed calls are included in Calls.
        int n = ++calls[i];
        bool fail = failAtCall[i] == -1 || failAtCall[i] == n;
        // A fault from FailAt strikes once and disarms itself; -1 never equals a call number and
        // so stays.
        if (failAtCall[i] == n) failAtCall[i] = 0;
        if (!fail) return false;
        ++faults;
        // Copied out under the lock, so the report below can run without holding it.
        err = failErr[i];
    }
    // Reported as the real one reports a failure, marked as injected.
    NoteFailure(op, path + " (injected)", err);
    return true;
}

int FaultyFileSystem::OpenWrite(const std::string& path) {
    return ShouldFail(Op::Open, path) ? -1 : inner.OpenWrite(path);
}

bool FaultyFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
    if (ShouldFail(Op::Write, "fd " + std::to_string(handle))) {
        // Imitates a disk that fills up midway: of 9 bytes, 4 are written before the failure is
        // reported, so callers meet a truncated file.
        inner.Write(handle, data.first(data.size() / 2));
        return false;
    }
    return inner.Write(handle, data);
}

bool FaultyFileSystem::Sync(int handle) {
    // An injected fault ends the expression early, so the inner sync is not run. Rename, Remove,
    // SyncDir and MakeDirs work the same way and leave the disk as it was.
    return !ShouldFail(Op::Sync, "fd " + std::to_string(handle)) && inner.Sync(handle);
}

bool FaultyFileSystem::Close(int handle) {
    // The handle is closed even when the close is to report a fault, as a real
    // close that fails still releases the descriptor.
    bool fail = ShouldFail(Op::Close, "fd " + std::to_string(handle));
    bool ok = inner.Close(handle);
    return ok && !fail;
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    return !ShouldFail(Op::Rename, from + " -> " + to) && inner.Rename(from, to);
}

bool FaultyFileSystem::Remove(const std::string& path) {
    return !ShouldFail(Op::Remove, path) && inner.Remove(path);
}

bool FaultyFileSystem::SyncDir(const std::string& dir) {
    return !ShouldFail(Op::SyncDir, dir) && inner.SyncDir(dir);
}

bool FaultyFileSystem::MakeDirs(const std::string& dir) {
    return !ShouldFail(Op::MakeDirs, dir) && inner.MakeDirs(dir);
}

std::optional<Bytes> FaultyFileSystem::ReadAll(const std::string& path, size_t maxBytes, ReadFault* fault) {
    // An injected fault is an I/O error on a file that is there (as EIO or EACCES).
    if (ShouldFail(Op::Read, path)) {
        if (fault) *fault = ReadFault::Io;
        return std::nullopt;
    }
    return inner.ReadAll(path, maxBytes, fault);
}

// Passed straight through, neither counted nor able to fail; a bool could not tell a fault from a
// missing file.
bool FaultyFileSystem::Exists(const std::string& path) { return inner.Exists(path); }

FileSystem::Presence FaultyFileSystem::Probe(const std::string& path) {
    // A fault gives Unknown instead of claiming that the file is absent.
    return ShouldFail(Op::Stat, path) ? Presence::Unknown : inner.Probe(path);
}

}  // namespace Engine
