#pragma once
#include <vector>

#include "platform/services/Share.h"

namespace Engine {

// Records (and logs) every share request and hands nothing on.
class RecordingShare : public Share {
public:
    bool Open(const ShareRequest& request) override;  // IsValid(request)

    std::vector<ShareRequest> requests;  // every request, refused ones included, with its capture
};

}  // namespace Engine
