#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Json.h"

namespace Quorbel {

// The language-dependent resources: the text table and the font of the saved
// language ("_jp" or "_en"), which it puts on every text element.
class LocalizeCtrl {
public:
    static constexpr std::string_view TEXT_TABLE_PATH = "Localize/Jsons/DunmoorText";
    static constexpr std::string_view FONT_FOLDER = "Localize/Fonts/";
    static constexpr std::string_view FONT_JP = "mplus-1mn-bold";
    static constexpr std::string_view FONT_OTHER = "mplus-1p-black";

    static LocalizeCtrl& GetInstance();

    // Loads the text table of the language into dicText; always true.
    bool LoadTextList(std::string_view language);
    // Puts the language's font on every text element, active or hidden; false
    // (touching nothing) when the font cannot be found.
    bool LoadFontToAllTextComponent(std::string_view language);

    std::optional<Engine::Json> dicText;  // the loaded table; none until loaded or if not an object
    std::string font;                     // file of the font last loaded; "" when none
    std::string lastFontName;
    int fontLoadCount = 0;                // font resources looked up so far
};

}  // namespace Quorbel
