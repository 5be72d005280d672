#pragma once
#include "platform/services/Share.h"

namespace Engine {

// The desktop's stand-in for a share sheet: everything a share sheet would pass
// on is put into the data folder for the player to pass on by hand, and the log
// says where: the picture under its name, the capture of the screen under its
// name, and the subject and text in TEXT_FILE_NAME. The text also goes to the
// clipboard.
class DesktopShare : public Share {
public:
    static constexpr const char* TEXT_FILE_NAME = "kvl_share.txt";

    bool Open(const ShareRequest& request) override;
};

}  // namespace Engine
