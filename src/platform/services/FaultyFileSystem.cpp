#include "platform/services/FaultyFileSystem.h"

#include "platform/engine/Log.h"

namespace Engine {

FaultyFileSystem::FaultyFileSystem(FileSystem& inner) : inner(inner) {}

void FaultyFileSystem::FailAt(Op op, int nthCall) {
    std::lock_guard lock(mutex);
    int i = static_cast<int>(op);
    failAtCall[i] = calls[i] + (nthCall < 1 ? 1 : nthCall);
}

void FaultyFileSystem::FailAlways(Op op) {
    std::lock_guard lock(mutex);
    failAtCall[static_cast<int>(op)] = -1;
}

void FaultyFileSystem::Reset() {
    std::lock_guard lock(mutex);
    calls.fill(0);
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

bool FaultyFileSystem::ShouldFail(Op op) {
    std::lock_guard lock(mutex);
    int i = static_cast<int>(op);
    int n = ++calls[i];
    bool fail = failAtCall[i] == -1 || failAtCall[i] == n;
    if (failAtCall[i] == n) failAtCall[i] = 0;
    if (fail) {
        ++faults;
        Log::Warning(std::string("Files: injected ") + OpName(op) + " fault");
    }
    return fail;
}

int FaultyFileSystem::OpenWrite(const std::string& path) {
    return ShouldFail(Op::Open) ? -1 : inner.OpenWrite(path);
}

bool FaultyFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
    if (ShouldFail(Op::Write)) {
        inner.Write(handle, data.first(data.size() / 2));
        return false;
    }
    return inner.Write(handle, data);
}

bool FaultyFileSystem::Sync(int handle) { return !ShouldFail(Op::Sync) && inner.Sync(handle); }

bool FaultyFileSystem::Close(int handle) {
    // The handle is closed even when the close is to report a fault, as a real
    // close that fails still releases the descriptor.
    bool fail = ShouldFail(Op::Close);
    bool ok = inner.Close(handle);
    return ok && !fail;
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    return !ShouldFail(Op::Rename) && inner.Rename(from, to);
}

bool FaultyFileSystem::Remove(const std::string& path) {
    return !ShouldFail(Op::Remove) && inner.Remove(path);
}

bool FaultyFileSystem::SyncDir(const std::string& dir) {
    return !ShouldFail(Op::SyncDir) && inner.SyncDir(dir);
}

bool FaultyFileSystem::MakeDirs(const std::string& dir) {
    return !ShouldFail(Op::MakeDirs) && inner.MakeDirs(dir);
}

std::optional<Bytes> FaultyFileSystem::ReadAll(const std::string& path, size_t maxBytes, ReadFault* fault) {
    // An injected fault is an I/O error on a file that is there (as EIO or EACCES).
    if (ShouldFail(Op::Read)) {
        if (fault) *fault = ReadFault::Io;
        return std::nullopt;
    }
    return inner.ReadAll(path, maxBytes, fault);
}

bool FaultyFileSystem::Exists(const std::string& path) { return inner.Exists(path); }

FileSystem::Presence FaultyFileSystem::Probe(const std::string& path) {
    return ShouldFail(Op::Stat) ? Presence::Unknown : inner.Probe(path);
}

}  // namespace Engine
