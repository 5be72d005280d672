#include "platform/services/SystemLocale.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cctype>
#include <cstdlib>

namespace Engine {

std::string PreferredLocale() {
    // SDL reads only LANG (and LANGUAGE) on POSIX systems, so a LC_ALL or
    // LC_MESSAGES set over it would be missed: the environment comes first.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    std::string result;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            result = list[0].language;
            if (list[0].country) result += std::string("_") + list[0].country;
        }
        SDL_free(list);
    }
    return result;
}

std::string LanguageNameOfLocale(std::string_view locale) {
    // The language code is the leading letters: "ja" of "ja_JP.UTF-8", "en" of "en-US".
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") return "";
    static const std::pair<const char*, const char*> names[] = {
        {"ja", "Japanese"}, {"en", "English"}, {"fr", "French"},  {"de", "German"},    {"es", "Spanish"},
        {"it", "Italian"},  {"pt", "Portuguese"}, {"nl", "Dutch"}, {"zh", "Chinese"},  {"ko", "Korean"},
        {"ru", "Russian"},  {"pl", "Polish"},  {"sv", "Swedish"}, {"tr", "Turkish"},   {"th", "Thai"},
    };
    for (const auto& [c, name] : names)
        if (code == c) return name;
    return "Unknown";
}

}  // namespace Engine
