#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Settings of the build, read from a configuration file of the build (by default
// Config/settings.json under the asset root, loaded at first use): the cipher key
// and IV texts, the support mail address and the maker's addresses. Values are
// never logged. Thread-safe.
class Settings {
public:
    static constexpr std::string_view DEFAULT_FILE = "Config/settings.json";  // under AssetRoot()

    static constexpr std::string_view CIPHER_KEY = "cipherKey";
    static constexpr std::string_view CIPHER_IV = "cipherIV";
    static constexpr std::string_view SUPPORT_MAIL = "supportMail";
    static constexpr std::string_view WEB_PAGE = "webPage";      // the maker's web page
    static constexpr std::string_view GAMES_PAGE = "gamesPage";  // the maker's page of games
    static constexpr std::string_view STORE_PAGE = "storePage";  // the game's store page

    // Replaces every setting with the text members of the JSON object in the file.
    // false (with a warning naming the file) if it cannot be read or is not such
    // an object; the settings held before are kept then.
    static bool Load(const std::string& path);

    static std::optional<std::string> Find(std::string_view name);
    static std::string Get(std::string_view name);  // "" (and a warning) if missing

    static std::string CipherKey() { return Get(CIPHER_KEY); }
    static std::string CipherIV() { return Get(CIPHER_IV); }
    static std::string SupportMail() { return Get(SUPPORT_MAIL); }
    static std::string WebPage() { return Get(WEB_PAGE); }
    static std::string GamesPage() { return Get(GAMES_PAGE); }
    static std::string StorePage() { return Get(STORE_PAGE); }

    static void Set(std::string_view name, std::string value);  // overrides one (tests)
    static void Reset();  // forgets all; the next access loads the default file again
};

}  // namespace Engine
