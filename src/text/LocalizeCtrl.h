#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/Json.h"

namespace Engine {
class Text;
}

namespace Quorbel {

// The language-dependent resources: the text table and the font of the saved
// language ("_jp" or "_en"), which it puts on every text element.
//
// Every text the player reads is looked up by key. The Japanese table holds the
// game's own Japanese texts; a key the loaded table lacks falls back to the
// Japanese table, then to the text the caller holds, so a missing entry never
// shows an empty box. Layout texts carry no key of their own: a text element
// whose text is a value of either table shows that key's value in the language
// applied, so the layouts stay as they are and a switch works both ways.
class LocalizeCtrl {
public:
    static constexpr std::string_view TEXT_TABLE_PATH = "Localize/Jsons/DunmoorText";
    static constexpr std::string_view FONT_FOLDER = "Localize/Fonts/";
    static constexpr std::string_view FONT_JP = "mplus-1mn-bold";
    static constexpr std::string_view FONT_OTHER = "mplus-1p-black";
    static constexpr std::string_view LANGUAGE_JP = "_jp";
    static constexpr std::string_view LANGUAGE_EN = "_en";

    static LocalizeCtrl& GetInstance();

    // Loads the text table of the language into dicText; always true.
    bool LoadTextList(std::string_view language);
    // Puts the language's font on every text element, active or hidden; false
    // (touching nothing) when the font cannot be found.
    bool LoadFontToAllTextComponent(std::string_view language);

    // The language switch at run time: the table, the layout texts and the font.
    bool ChangeLanguage(std::string_view language);
    // Layout texts of every text element, active or hidden, in the loaded language.
    void ApplyLayoutTexts();

    // The text of `key` in the loaded language; `fallback` when no table has it.
    std::string_view Text(std::string_view key, std::string_view fallback = {}) const;
    // Text(key) with "{0}", "{1}" ... replaced by the arguments.
    std::string Format(std::string_view key, std::initializer_list<std::string_view> args,
                       std::string_view fallback = {}) const;
    // The loaded language is English (any language other than "_jp").
    bool IsEnglish() const { return !language.empty() && language != LANGUAGE_JP; }

    std::optional<Engine::Json> dicText;  // the loaded table; none until loaded or if not an object
    std::string language;                 // suffix of the table in dicText; "" before the first load
    std::string font;                     // file of the font last loaded; "" when none
    std::string lastFontName;
    int fontLoadCount = 0;                // font resources looked up so far

    using Table = std::unordered_map<std::string, std::string>;

private:
    void LoadJapaneseTable();
    static std::string_view Lookup(const Table& table, std::string_view key);

    Table current;  // dicText's texts
    Table jpText;   // the Japanese table, for fallback and keys
    Table textKey;  // a text of either table -> its key
    bool jpLoaded = false;
};

// The text of `key` in the game's current language (the shared LocalizeCtrl).
std::string_view Tr(std::string_view key, std::string_view fallback = {});
std::string TrFormat(std::string_view key, std::initializer_list<std::string_view> args,
                     std::string_view fallback = {});

}  // namespace Quorbel
