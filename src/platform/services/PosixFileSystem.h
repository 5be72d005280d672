#pragma once
#include "platform/services/FileSystem.h"

namespace Engine {

// The real file system through POSIX calls, so that every step of a write can be
// checked and synced (streams hide short writes and cannot fsync).
class PosixFileSystem : public FileSystem {
public:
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
};

}  // namespace Engine
