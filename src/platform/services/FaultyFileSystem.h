#pragma once
#include <array>
#include <cerrno>
#include <mutex>

#include "platform/services/FileSystem.h"

namespace Engine {

// Passes every call to another file system, except the calls a test has chosen to
// fail. A failed write first writes half of its bytes, so a test sees what a torn
// write leaves behind. Thread-safe: save tasks run on workers.
class FaultyFileSystem : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner);

    // The nth call of `op` from now fails (1 = the next one), with the system's
    // error number `err` (ENOSPC: a full device). One pending fault per op.
    void FailAt(Op op, int nthCall = 1, int err = EIO);
    void FailAlways(Op op, int err = EIO);
    void Reset();               // no faults, counts back to 0
    int Calls(Op op) const;     // calls of `op` since construction or Reset
    int Faults() const;         // faults injected so far

    int OpenWrite(const std::string& path) override;
    bool Write(int handle, std::span<const std::uint8_t> data) override;
    bool Sync(int handle) override;
    bool Close(int handle) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool SyncDir(const std::string& dir) override;
    bool MakeDirs(const std::string& dir) override;
    std::optional<Bytes> ReadAll(const std::string& path, size_t maxBytes, ReadFault* fault) override;
    bool Exists(const std::string& path) override;
    Presence Probe(const std::string& path) override;

private:
    static constexpr int OP_COUNT = static_cast<int>(Op::Stat) + 1;
    // Counts the call; true if it is to fail, and then notes the failure on `path`.
    bool ShouldFail(Op op, const std::string& path);

    FileSystem& inner;
    mutable std::mutex mutex;
    std::array<int, OP_COUNT> calls{};
    std::array<int, OP_COUNT> failAtCall{};  // 0 none, -1 always, else call number
    std::array<int, OP_COUNT> failErr{};     // the error number of the fault
    int faults = 0;
};

}  // namespace Engine
