/*
 * Wraps POSIX calls so that a failing step is noted with its operation, subject and errno, and
 * reported by the return value. A write goes through a descriptor from OpenWrite, which the caller
 * passes to Write and Sync and must give to Close. ReadAll instead opens and closes its own
 * descriptor and enforces a size limit. Methods share no state of the object.
 */
#include "platform/services/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace Engine {

using Op = FileSystem::Op;

namespace {

// Returns false so that callers can note a failure and return in one statement.
bool Fail(Op op, const std::string& path, int err) {
    FileSystem::NoteFailure(op, path, err);
    return false;
}

}  // namespace

// Empties an existing file at once. A negative result means failure, already noted.
int PosixFileSystem::OpenWrite(const std::string& path) {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) Fail(Op::Open, path, errno);
    return fd;
}

// One call may take only part of the data: if 60 of 100 bytes go, the next round offers the other
// 40. Empty data succeeds without a call.
bool PosixFileSystem::Write(int handle, std::span<const std::uint8_t> data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(handle, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(Op::Write, "fd " + std::to_string(handle), errno);
        }
        // No progress sets no errno and could loop forever, so it counts as an I/O error.
        if (n == 0) return Fail(Op::Write, "fd " + std::to_string(handle), EIO);
        done += static_cast<size_t>(n);
    }
    return true;
}

bool PosixFileSystem::Sync(int handle) {
    if (::fsync(handle) == 0) return true;
    return Fail(Op::Sync, "fd " + std::to_string(handle), errno);
}

bool PosixFileSystem::Close(int handle) {
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    if (::close(handle) == 0) return true;
    return Fail(Op::Close, "fd " + std::to_string(handle), errno);
}

// An existing file at `to` is replaced in one step, so readers find either the old or the new one.
bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(Op::Rename, from + " -> " + to, errno);
}

// A path that does not exist counts as a failure; an empty directory is removed too.
bool PosixFileSystem::Remove(const std::string& path) {
    if (::remove(path.c_str()) == 0) return true;
    return Fail(Op::Remove, path, errno);
}

// Flushes the directory's own entries: syncing a file does not by itself make its new name survive
// a crash.
bool PosixFileSystem::SyncDir(const std::string& dir) {
    int fd;
    do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return Fail(Op::SyncDir, dir, errno);
    bool ok = ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    return ok || Fail(Op::SyncDir, dir, err);
}

bool PosixFileSystem::MakeDirs(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The outcome decides, so a directory that already exists is a success. Without an error code,
    // ENOTDIR stands in.
    if (std::filesystem::is_directory(dir)) return true;
    return Fail(Op::MakeDirs, dir, ec ? ec.value() : ENOTDIR);
}

// Only Io faults are noted as failures; Missing, NotRegular and TooLarge are told through `fault`
// alone, which may be null.
std::optional<Bytes> PosixFileSystem::ReadAll(const std::string& path, size_t maxBytes, ReadFault* fault) {
    auto fail = [&](ReadFault why, int err) -> std::optional<Bytes> {
        if (fault) *fault = why;
        if (why == ReadFault::Io) Fail(Op::Read, path, err);
        return std::nullopt;
    };
    if (fault) *fault = ReadFault::None;
    // Non-blocking, so that opening a FIFO does not wait for a writer; what is
    // not a regular file is refused before a byte is read.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist either.
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? ReadFault::Missing : ReadFault::Io, errno);
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(ReadFault::Io, errno);
    if (!S_ISREG(st.st_mode)) {
        Log::Warning("Files: not a regular file, not read: " + path);
        return fail(ReadFault::NotRegular, 0);
    }
    // Checked before reserve, so a huge file cannot claim memory. A size of exactly maxBytes
    // passes.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        Log::Warning("Files: larger than " + std::to_string(maxBytes) + " bytes, not read: " + path);
        return fail(ReadFault::TooLarge, 0);
    }
    Bytes out;
    out.reserve(static_cast<size_t>(st.st_size));
    std::uint8_t buffer[16384];
    // Reads until end of file rather than trusting st_size, which may be out of date by now.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(ReadFault::Io, errno);
        }
        if (n == 0) break;
        // The file may grow while it is read; the cap holds all the same.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            Log::Warning("Files: larger than " + std::to_string(maxBytes) + " bytes, not read: " + path);
            return fail(ReadFault::TooLarge, 0);
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

// Any stat failure gives false, a denied permission included; Probe tells these apart.
bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileSystem::Presence PosixFileSystem::Probe(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return Presence::Present;
    if (errno == ENOENT || errno == ENOTDIR) return Presence::Missing;
    Fail(Op::Stat, path, errno);
    // The file may or may not be there, so callers must not take this as missing.
    return Presence::Unknown;
}

}  // namespace Engine
