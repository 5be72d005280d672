/*
 * Encodes byte by byte, without regard to characters, and decodes by the reverse step, giving up
 * at the first malformed escape. A space becomes "%20" and "é", two bytes in UTF-8, becomes
 * "%C3%A9".
 */
#include "platform/services/PercentEncoding.h"

namespace Engine {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string PercentEncoding::Encode(std::string_view utf8) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside `hex`.
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> PercentEncoding::Decode(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            out += encoded[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so i + 2 = 2 is refused.
        if (i + 2 >= encoded.size()) return std::nullopt;
        int hi = HexValue(encoded[i + 1]), lo = HexValue(encoded[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Either letter case is accepted: "%2f" gives 2 * 16 + 15 = 47, a "/".
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace Engine
