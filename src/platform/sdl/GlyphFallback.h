#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The monospaced bold face the Japanese texts use has kana and kanji but not the
// full-width forms of ASCII ("！", "？", "１") nor the ideographic space. Drawn as
// they are they would show as empty boxes, so a character the font lacks is
// replaced by its narrow form (the ideographic space by two spaces, "‼" by "!!",
// "【】" by "[]"). Characters the font has, and those without a stand-in, are kept.
std::string FoldMissingGlyphs(std::string_view utf8, const std::function<bool(char32_t)>& fontHasGlyph);

// The characters of `utf8` (line breaks aside) that still have no glyph in the
// font file once folded as above: what a text would show as empty boxes. The
// font that cannot be opened gives "?" alone. For checks of shipped texts.
std::u32string GlyphsMissingFromFont(const std::string& fontFile, std::string_view utf8);

}  // namespace Engine
