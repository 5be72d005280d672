#include <gtest/gtest.h>

#include "platform/sdl/GlyphFallback.h"

using Engine::FoldMissingGlyphs;

TEST(GlyphFallback, MissingFullWidthFormsBecomeNarrow) {
    const auto lacksFullWidth = [](char32_t cp) { return cp < 0x3000 || (cp > 0x3000 && cp < 0xFF00); };
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"にいちゃん！", "にいちゃん!"},
        {"なあに？　１２３", "なあに?  123"},
        {"ポプリノ", "ポプリノ"},           // kana the font has stay
        {"（まる）", "（まる）"},           // a stand-in only for missing glyphs: parentheses are kept if present
        {"abc\n！", "abc\n!"},
        {"\xE3\x81", "\xE3\x81"},           // a cut-off sequence passes through unchanged
    };
    const auto hasParens = [&](char32_t cp) { return cp == 0xFF08 || cp == 0xFF09 || lacksFullWidth(cp); };
    for (const auto& c : cases) EXPECT_EQ(FoldMissingGlyphs(c.in, hasParens), c.out) << c.in;

    // A font that has every glyph gets the text untouched.
    EXPECT_EQ(FoldMissingGlyphs("なあに？　１", [](char32_t) { return true; }), "なあに？　１");
}
