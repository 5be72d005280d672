#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace Engine {
namespace {

bool changed = false;
bool syncing = false;
int done = 0;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void popurino_synced(int failed) {
    syncing = false;
    ++done;
    if (failed) {
        // The files stay in memory; the next change's sync copies them all.
        Log::Warning("Web: the data folder could not be copied to the browser's storage");
        return;
    }
    Log::Write("Web: data folder synced");
    // A write during this sync goes now, not at the next frame: a hidden page
    // gets no frames and may never show again.
    WebStorage::SyncIfChanged();
}

void WebStorage::WatchWrites() {
    static WebFileSystem fileSystem;
    Files::Use(&fileSystem);
}

void WebStorage::MarkChanged() { changed = true; }

void WebStorage::SyncIfChanged() {
    if (!changed || syncing) return;
    changed = false;
    syncing = true;
    // false: from memory to IndexedDB.
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.error('syncfs: ' + err);
            Module['_popurino_synced'](err ? 1 : 0);
        });
    });
}

int WebStorage::syncsDone() { return done; }

bool WebFileSystem::Close(int handle) {
    const bool ok = PosixFileSystem::Close(handle);
    WebStorage::MarkChanged();
    return ok;
}

bool WebFileSystem::Rename(const std::string& from, const std::string& to) {
    const bool ok = PosixFileSystem::Rename(from, to);
    WebStorage::MarkChanged();
    return ok;
}

bool WebFileSystem::Remove(const std::string& path) {
    const bool ok = PosixFileSystem::Remove(path);
    WebStorage::MarkChanged();
    return ok;
}

bool WebFileSystem::MakeDirs(const std::string& dir) {
    const bool ok = PosixFileSystem::MakeDirs(dir);
    WebStorage::MarkChanged();
    return ok;
}

}  // namespace Engine
