#pragma once
#include "platform/services/Share.h"

namespace Engine {

// The desktop's stand-in for a share sheet: the text goes to the clipboard and the
// picture is saved under its name in the data folder, for the player to pass on.
class DesktopShare : public Share {
public:
    bool Open(const ShareRequest& request) override;
};

}  // namespace Engine
