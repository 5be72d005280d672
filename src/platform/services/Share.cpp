#include "platform/services/Share.h"

namespace Engine {

bool Share::IsValid(const ShareRequest& request) {
    if (request.imageFile.empty()) return true;
    const std::string& name = request.imageName;
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace Engine
