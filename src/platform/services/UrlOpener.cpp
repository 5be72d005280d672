/*
 * Admits an address by its characters and leading scheme alone.
 */
#include "platform/services/UrlOpener.h"

namespace Engine {

bool UrlOpener::IsAllowed(std::string_view url) {
    for (char ch : url) {
        // Unsigned, so UTF-8 bytes above 0x7F do not turn negative and count as control
        // characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    // Schemes are compared without case, as URLs define them.
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("https://") || startsWith("http://") || startsWith("mailto:");
}

}  // namespace Engine
