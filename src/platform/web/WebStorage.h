#pragma once
#include "platform/services/PosixFileSystem.h"

namespace Engine {

// The data folder in the browser is an IndexedDB file system (IDBFS), mounted
// and filled before the game starts (web/pre.js). Files written there live in
// memory until synced, so every finished write marks the folder changed and
// the end of the frame copies it to IndexedDB: a reload keeps the progress.
class WebStorage {
public:
    // Routes the game's file calls through the syncing file system below.
    static void WatchWrites();
    // Starts a sync when something changed since the last one (one at a time; a
    // change during a sync gets a sync of its own when that one ends).
    static void SyncIfChanged();
    static void MarkChanged();
    static int syncsDone();  // finished syncs (for the page's checks)
};

// The real file system, telling WebStorage about every change it makes.
class WebFileSystem : public PosixFileSystem {
public:
    bool Close(int handle) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool MakeDirs(const std::string& dir) override;
};

}  // namespace Engine
