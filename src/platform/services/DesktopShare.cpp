#include "platform/services/DesktopShare.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace Engine {

bool DesktopShare::Open(const ShareRequest& request) {
    if (!IsValid(request)) {
        Log::Warning("Share: refused the picture name " + request.imageName);
        return false;
    }
    Log::Write("Share: " + request.subject);
    bool ok = true;
    if (SDL_SetClipboardText(request.text.c_str()) != 0) {
        Log::Warning(std::string("Share: clipboard failed: ") + SDL_GetError());
        ok = false;
    }
    if (!request.imageFile.empty()) {
        auto picture = Files::ReadAll(request.imageFile);
        std::string target = Files::DataPath(request.imageName);
        if (picture && Files::MakeDirs(Files::DataDir()) && Files::WriteAtomic(target, *picture)) {
            Log::Write("Share: picture saved to " + target);
        } else {
            Log::Warning("Share: picture not saved: " + request.imageFile);
            ok = false;
        }
    }
    return ok;
}

}  // namespace Engine
