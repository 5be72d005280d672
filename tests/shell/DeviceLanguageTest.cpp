#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/SystemLocale.h"
#include "shell/TitleSceneTestSupport.h"

using titletest::TempDir;
using titletest::TitleApp;

namespace {

// Sets the locale variables for one scope and puts the old values back.
class LocaleEnv {
public:
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~LocaleEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// One run of the game on a device with `lang` (and the command line's
// --language): the title, a tap, the home scene's first save of its new board.
void PlayUntilSaved(const std::filesystem::path& dir, const char* lang, const char* languageOption = "") {
    LocaleEnv env(nullptr, nullptr, lang);
    Engine::AppOptions o = titletest::Options(dir);
    o.language = languageOption;
    TitleApp t(o);
    ASSERT_TRUE(t.StepToTitle());
    t.TapCentre();
    ASSERT_TRUE(t.StepToHome());
    ASSERT_FALSE(t.home()->saveTaskList.empty()) << "the home scene saved nothing";
}

// The language held by the save file in `dir`, read by the title of a run on a
// device with `lang`.
std::string SavedLanguage(const std::filesystem::path& dir, const char* lang) {
    LocaleEnv env(nullptr, nullptr, lang);
    Engine::AppOptions o = titletest::Options(dir);
    o.language = "";
    TitleApp t(o);
    EXPECT_TRUE(t.StepToTitle());
    EXPECT_TRUE(t.title()->lastLoadResult) << "no save file";
    return t.save().Language;
}

}  // namespace

TEST(DeviceLanguage, LocaleVariablesInPosixOrderNameTheLanguage) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "Japanese"},
        {nullptr, nullptr, "en_US.UTF-8", "English"},
        {nullptr, nullptr, "fr_FR.UTF-8", "French"},
        {"ja_JP.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "Japanese"},  // LC_ALL wins
        {"", "ja_JP", "en_US.UTF-8", "Japanese"},                    // an empty one counts as unset
        {nullptr, "en_GB", "ja_JP.UTF-8", "English"},                // LC_MESSAGES over LANG
        {nullptr, nullptr, "C.UTF-8", ""},                           // no language at all
        {nullptr, nullptr, "ja", "Japanese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " / " + (c.lcAll ? c.lcAll : "-") + " / " + (c.lcMessages ? c.lcMessages : "-"));
        LocaleEnv env(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(Engine::LanguageNameOfLocale(Engine::PreferredLocale()), c.expected);
    }
    EXPECT_EQ(Engine::LanguageNameOfLocale("ja-JP"), "Japanese");  // SDL's spelling
    EXPECT_EQ(Engine::LanguageNameOfLocale("POSIX"), "");
}

// A new save takes the device's language; a save that exists keeps its own when
// the device's changes; --language stands in for the device, for a new save only.
TEST(DeviceLanguage, ANewSaveFollowsTheDeviceAndKeepsItsLanguage) {
    struct Case {
        const char* lang;
        const char* option;
        const char* expected;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "", "_jp"},
        {"en_US.UTF-8", "", "_en"},
        {"fr_FR.UTF-8", "", "_en"},
        {"en_US.UTF-8", "jp", "_jp"},
        {"ja_JP.UTF-8", "en", "_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " --language " + c.option);
        TempDir dir;
        PlayUntilSaved(dir.path, c.lang, c.option);
        // Read back on a device of the other language.
        const bool japanese = std::string(c.expected) == "_jp";
        EXPECT_EQ(SavedLanguage(dir.path, japanese ? "en_US.UTF-8" : "ja_JP.UTF-8"), c.expected);
    }
    // The command line does not change a save that exists.
    TempDir dir;
    PlayUntilSaved(dir.path, "ja_JP.UTF-8");
    PlayUntilSaved(dir.path, "en_US.UTF-8", "en");
    EXPECT_EQ(SavedLanguage(dir.path, "en_US.UTF-8"), "_jp");
}
