#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Opens web pages and mailto addresses with the device's browser or mail client.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // true when the address was handed on. Only http, https and mailto addresses
    // without spaces or control characters are (texts inside must be encoded).
    virtual bool Open(const std::string& url) = 0;

    static bool IsAllowed(std::string_view url);
};

}  // namespace Engine
