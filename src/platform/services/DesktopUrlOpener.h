#pragma once
#include "platform/services/UrlOpener.h"

namespace Engine {

// Hands addresses to the desktop through SDL_OpenURL, which starts the system's
// opener directly, never through a shell.
class DesktopUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace Engine
