#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/services/Bytes.h"

namespace Engine {

// The file operations Files is built from. The real one is PosixFileSystem;
// FaultyFileSystem wraps it so tests can make a chosen call fail.
// Each implementation reports its own failures through NoteFailure: a warning
// naming the call, the path and the system's reason, which the calling thread
// can also read back (LastFailure) or keep out of the log (QuietFailures).
class FileSystem {
public:
    enum class Op { Open, Write, Sync, Close, Rename, Remove, SyncDir, MakeDirs, Read, Stat };
    static const char* OpName(Op op);

    // One failed call: which, on what, and the system's error number.
    struct Failure {
        Op op = Op::Open;
        std::string path;  // a file, a folder, or "fd N" for calls on a handle
        int err = 0;       // 0: none noted
        std::string Text() const;  // "<op> failed: <path>: <reason>"
        bool SameKind(const Failure& o) const { return op == o.op && err == o.err; }
    };
    // A failed call on this thread: remembered, and logged as a warning unless a
    // QuietFailures is alive on the thread.
    static void NoteFailure(Op op, const std::string& path, int err);
    // The last failure noted on this thread; SetLastFailure puts one back.
    static const Failure& LastFailure();
    static void SetLastFailure(Failure failure);
    static bool FailuresQuiet();
    // While alive, failures on this thread are noted but not logged: the caller
    // reports them itself (the save store logs a lasting fault once).
    class QuietFailures {
    public:
        QuietFailures();
        ~QuietFailures();
        QuietFailures(const QuietFailures&) = delete;
        QuietFailures& operator=(const QuietFailures&) = delete;
    };

    // Why a whole-file read gave nothing.
    enum class ReadFault {
        None,
        Missing,     // there is no such file
        NotRegular,  // a folder, FIFO, device or socket: never read, so never waited on
        TooLarge,    // more bytes than the reader allows
        Io,          // it is there but could not be opened or read (permissions, EIO, EMFILE ...)
    };
    // Whether something is at a path. Unknown when the look itself failed (the
    // folder cannot be searched, an I/O error): it may well be there.
    enum class Presence { Missing, Present, Unknown };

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
    // A regular file's whole content, at most maxBytes of it; otherwise nullopt
    // and, if asked, why.
    virtual std::optional<Bytes> ReadAll(const std::string& path, size_t maxBytes, ReadFault* fault) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual Presence Probe(const std::string& path) = 0;
};

}  // namespace Engine
