#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/services/Json.h"

#include "platform/sdl/GlyphFallback.h"

using Engine::FoldMissingGlyphs;

TEST(GlyphFallback, MissingFullWidthFormsBecomeNarrow) {
    // A face like the Japanese one: Latin, kana and kanji, the full-width
    // parentheses, and nothing else of the full-width forms or the marks.
    const auto face = [](char32_t cp) {
        return cp < 0x2000 || (cp >= 0x3040 && cp <= 0x9FFF) || cp == 0xFF08 || cp == 0xFF09;
    };
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"にいちゃん！", "にいちゃん!"},
        {"なあに？　１２３", "なあに?  123"},
        {"ポプリノ", "ポプリノ"},           // kana the font has stay
        {"（まる）", "（まる）"},           // glyphs the face has are kept
        {"abc\n！", "abc\n!"},
        {"コイン ×2 ‼", "コイン ×2 !!"},
        {"【おしらせ】〜", "[おしらせ]~"},
        {"\xE3\x81", "\xE3\x81"},           // a cut-off sequence passes through unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(FoldMissingGlyphs(c.in, face), c.out) << c.in;

    // A font that has every glyph gets the text untouched.
    EXPECT_EQ(FoldMissingGlyphs("なあに？　１", [](char32_t) { return true; }), "なあに？　１");
}

// Every text of the shipped tables can be drawn by both shipped faces once the
// missing full-width forms are folded: no character shows as an empty box.
TEST(GlyphFallback, EveryTableTextIsDrawableByTheShippedFaces) {
    const std::string assets = POPURINO_TEST_ASSETS;
    for (const char* face : {"Mplus1-Black.otf", "Mplus1Code-Bold.otf"}) {
        for (const char* table : {"DunmoorText_jp", "DunmoorText_en"}) {
            std::ifstream in(assets + "/Localize/Jsons/" + table + ".json");
            const auto texts = Engine::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
            ASSERT_TRUE(texts) << table;
            for (const auto& [key, value] : texts->Members()) {
                if (!value.IsString()) continue;
                const std::u32string missing =
                    Engine::GlyphsMissingFromFont(assets + "/Localize/Fonts/" + face, value.AsString());
                EXPECT_TRUE(missing.empty()) << face << " cannot draw " << missing.size() << " character(s) of "
                                             << table << "." << key << ", the first U+" << std::hex
                                             << static_cast<unsigned>(missing.empty() ? 0 : missing[0]);
            }
        }
    }
}
