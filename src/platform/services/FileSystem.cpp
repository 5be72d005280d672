#include "platform/services/FileSystem.h"

namespace Engine {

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
    return "?";
}

}  // namespace Engine
