#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Percent-encoding of texts for URLs (mailto subjects and bodies): every byte of
// the UTF-8 text outside RFC 3986's unreserved set (letters, digits, "-", ".",
// "_", "~") becomes "%" and two upper-case hex digits.
class PercentEncoding {
public:
    static std::string Encode(std::string_view utf8);
    // nullopt for a "%" not followed by two hex digits.
    static std::optional<std::string> Decode(std::string_view encoded);
};

}  // namespace Engine
