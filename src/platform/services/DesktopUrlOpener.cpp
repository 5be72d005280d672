/*
 * Opens an address only if the IsAllowed check accepts it, and logs each attempt with its outcome.
 */
#include "platform/services/DesktopUrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "platform/engine/Log.h"

namespace Engine {

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused " + url);
        return false;
    }
    Log::Write("UrlOpener: open " + url);
    // SDL returns 0 once the request is handed over; that does not prove a page was shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("UrlOpener: failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
