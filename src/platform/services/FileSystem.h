#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/services/Bytes.h"

namespace Engine {

// The file operations Files is built from. The real one is PosixFileSystem;
// FaultyFileSystem wraps it so tests can make a chosen call fail.
// Each implementation logs its own failures (a warning naming the path).
class FileSystem {
public:
    enum class Op { Open, Write, Sync, Close, Rename, Remove, SyncDir, MakeDirs, Read };
    static const char* OpName(Op op);

    virtual ~FileSystem() = default;

    // Creates or empties the file for writing; a handle, or -1.
    virtual int OpenWrite(const std::string& path) = 0;
    // Writes every byte (short writes are continued); false on any failure.
    virtual bool Write(int handle, std::span<const std::uint8_t> data) = 0;
    virtual bool Sync(int handle) = 0;   // flushes the file's content to the device
    virtual bool Close(int handle) = 0;  // false if the close reported an error
    virtual bool Rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
    virtual bool Remove(const std::string& path) = 0;    // a file or an empty folder
    virtual bool SyncDir(const std::string& dir) = 0;    // makes a rename in it durable
    virtual bool MakeDirs(const std::string& dir) = 0;   // true if it exists afterwards
    virtual std::optional<Bytes> ReadAll(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
};

}  // namespace Engine
