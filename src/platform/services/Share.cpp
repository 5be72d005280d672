/*
 * Checks a share request before it is handed on: a picture or capture needs a plain file name,
 * while a name without either is ignored.
 */
#include "platform/services/Share.h"

namespace Engine {

namespace {
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}
}  // namespace

bool Share::IsValid(const ShareRequest& request) {
    if (!request.imageFile.empty() && !IsPlainName(request.imageName)) return false;
    if (!request.frame.empty() && !IsPlainName(request.frameName)) return false;
    return true;
}

}  // namespace Engine
