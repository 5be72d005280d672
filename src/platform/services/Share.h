#pragma once
#include <string>

namespace Engine {

// One request for the device's share sheet.
struct ShareRequest {
    std::string subject;
    std::string text;
    std::string imageFile;  // an existing picture file to attach; "" for none
    std::string imageName;  // the plain file name it is shared under ("kvl_feature.png")
};

// The device's share sheet.
class Share {
public:
    virtual ~Share() = default;
    // true when the request was handed on. A request whose imageName is not a
    // plain file name (empty with a picture, or holding "/" or "..") is refused.
    virtual bool Open(const ShareRequest& request) = 0;

    static bool IsValid(const ShareRequest& request);
};

}  // namespace Engine
