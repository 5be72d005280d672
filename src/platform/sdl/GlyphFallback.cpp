/*
 * Walks UTF-8 text one character at a time and swaps characters a font lacks for plain ASCII ones.
 * FoldMissingGlyphs does the swap and learns about the font only through its callback;
 * GlyphsMissingFromFont runs it against a real font file and lists what is still missing. Both
 * step through the text by the length Decode returns, which is at least 1.
 */
#include "platform/sdl/GlyphFallback.h"

#include <SDL_ttf.h>

namespace Engine {
namespace {

// Decodes one UTF-8 sequence at `at`; returns its length (1 for a stray byte).
size_t Decode(std::string_view s, size_t at, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[at]);
    const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as a stray byte, so nothing is read past
    // the end.
    if (len == 1 || at + len > s.size()) {
        cp = b;
        return 1;
    }
    // The mask keeps the lead byte's payload: for three bytes 0x7F >> 3 is 0x0F. E3 80 80 gives 3,
    // then 0xC0, then 0x3000.
    cp = b & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return len;
}

// Stand-ins for the few other marks our texts use that the faces lack.
const char* StandIn(char32_t cp) {
    switch (cp) {
        case 0x3000: return "  ";  // ideographic space: two narrow ones
        case 0x203C: return "!!";
        case 0x2049: return "!?";
        case 0x301C: return "~";
        case 0x3010: return "[";
        case 0x3011: return "]";
        default: return nullptr;
    }
}

}  // namespace

std::string FoldMissingGlyphs(std::string_view utf8, const std::function<bool(char32_t)>& fontHasGlyph) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        const size_t len = Decode(utf8, at, cp);
        // These forms lie 0xFEE0 above their ASCII twins: U+FF11 becomes 0x31, the digit 1.
        const bool fullWidthAscii = cp >= 0xFF01 && cp <= 0xFF5E;
        const char* standIn = fullWidthAscii ? nullptr : StandIn(cp);
        if ((fullWidthAscii || standIn) && !fontHasGlyph(cp)) {
            if (standIn)
                out += standIn;
            else
                out += static_cast<char>(cp - 0xFEE0);
        } else {
            // The original bytes are copied, not re-encoded, so stray bytes pass through
            // unchanged.
            out.append(utf8.substr(at, len));
        }
        at += len;
    }
    return out;
}

std::u32string GlyphsMissingFromFont(const std::string& fontFile, std::string_view utf8) {
    const bool opened = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = opened ? TTF_OpenFont(fontFile.c_str(), 24) : nullptr;
    // A non-empty answer keeps an unreadable font from looking like one that has every glyph.
    if (!font) return U"?";
    const auto has = [font](char32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; };
    const std::string folded = FoldMissingGlyphs(utf8, has);
    std::u32string missing;
    for (size_t at = 0; at < folded.size();) {
        char32_t cp = 0;
        at += Decode(folded, at, cp);
        if (cp != '\n' && !has(cp)) missing += cp;
    }
    TTF_CloseFont(font);
    return missing;
}

}  // namespace Engine
