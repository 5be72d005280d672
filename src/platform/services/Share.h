#pragma once
#include <string>

#include "platform/engine/PixelImage.h"

namespace Engine {

// One request for the device's share sheet.
struct ShareRequest {
    std::string subject;
    std::string text;
    std::string imageFile;  // an existing picture file to attach; "" for none
    std::string imageName;  // the plain file name it is shared under ("kvl_feature.png")
    PixelImage frame;       // a capture of the screen attached beside it; empty for none
    std::string frameName;  // the plain file name the capture is shared under
};

// The device's share sheet.
class Share {
public:
    virtual ~Share() = default;
    // true when the request was handed on. A request whose imageName or frameName
    // is not a plain file name (empty with a picture, or holding "/" or "..") is refused.
    virtual bool Open(const ShareRequest& request) = 0;

    static bool IsValid(const ShareRequest& request);
};

}  // namespace Engine
