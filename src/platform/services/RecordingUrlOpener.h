#pragma once
#include <vector>

#include "platform/services/UrlOpener.h"

namespace Engine {

// Records (and logs) every address it is asked to open, and opens nothing.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;  // IsAllowed(url)

    std::vector<std::string> opened;  // every request, refused ones included
};

}  // namespace Engine
