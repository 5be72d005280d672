/*
 * Stores the address before checking it, so refused ones are kept too; only the result tells them
 * apart.
 */
#include "platform/services/RecordingUrlOpener.h"

#include "platform/engine/Log.h"

namespace Engine {

bool RecordingUrlOpener::Open(const std::string& url) {
    opened.push_back(url);
    bool allowed = IsAllowed(url);
    Log::Write((allowed ? "UrlOpener: open " : "UrlOpener: refused ") + url);
    return allowed;
}

}  // namespace Engine
