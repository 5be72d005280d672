/*
 * Remembers the last failed file call of each thread, so a caller that got only `false` can still
 * ask for the reason, and workers never see each other's errors.
 */
#include "platform/services/FileSystem.h"

#include <cstring>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

thread_local FileSystem::Failure lastFailure;
// A depth, not a flag: quiet scopes may nest, and logging resumes only when the outermost one
// ends.
thread_local int quietDepth = 0;

}  // namespace

std::string FileSystem::Failure::Text() const {
    if (err == 0) return "no reason noted";
    return std::string(OpName(op)) + " failed: " + path + ": " + std::strerror(err);
}

void FileSystem::NoteFailure(Op op, const std::string& path, int err) {
    lastFailure = {op, path, err};
    if (quietDepth == 0) Log::Warning("Files: " + lastFailure.Text());
}

const FileSystem::Failure& FileSystem::LastFailure() { return lastFailure; }
void FileSystem::SetLastFailure(Failure failure) { lastFailure = std::move(failure); }
bool FileSystem::FailuresQuiet() { return quietDepth > 0; }

FileSystem::QuietFailures::QuietFailures() { ++quietDepth; }
FileSystem::QuietFailures::~QuietFailures() { --quietDepth; }

const char* FileSystem::OpName(Op op) {
    switch (op) {
        case Op::Open: return "open";
        case Op::Write: return "write";
        case Op::Sync: return "fsync";
        case Op::Close: return "close";
        case Op::Rename: return "rename";
        case Op::Remove: return "remove";
        case Op::SyncDir: return "fsync folder";
        case Op::MakeDirs: return "make folder";
        case Op::Read: return "read";
        case Op::Stat: return "stat";
    }
    // Reached only by a value outside the enum. Without a `default`, the compiler can warn about
    // an op that was added without a name.
    return "?";
}

}  // namespace Engine
