/*
 * Stores the request before checking it, so refused ones are kept too; only the result tells them
 * apart.
 */
#include "platform/services/RecordingShare.h"

#include "platform/engine/Log.h"

namespace Engine {

bool RecordingShare::Open(const ShareRequest& request) {
    requests.push_back(request);
    bool valid = IsValid(request);
    Log::Write((valid ? "Share: " : "Share: refused ") + request.subject);
    return valid;
}

}  // namespace Engine
