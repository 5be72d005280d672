#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The device's preferred locale as the system spells it ("ja_JP.UTF-8", "en-US"):
// the first set of LC_ALL, LC_MESSAGES and LANG, in the order POSIX gives them
// precedence; without any, the first of SDL's preferred locales (the system's
// own list where there is no such environment). "" when nothing is known.
std::string PreferredLocale();

// The English name of a locale's language ("ja_JP.UTF-8" -> "Japanese",
// "en-US" -> "English"), the form ScreenInfo::systemLanguage holds. "C" and
// "POSIX" name no language, and neither does "": they give "".
std::string LanguageNameOfLocale(std::string_view locale);

}  // namespace Engine
