/*
 * Checks how settings are loaded, looked up and reported, and how the asset folder is chosen.
 * Settings and the log are shared by the whole process, so the tests that load settings reset them
 * on entry and exit and clear the log before counting or searching its lines. The environment is
 * shared in the same way and is put back by a scoped helper. Key values must not turn up in the
 * log, even when a file fails to parse.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ServicesTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/AssetPaths.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

using Engine::Settings;

namespace {

// Sets or clears an environment variable for the test's life.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer getenv returned. A null value clears the variable.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

// Resets on both sides, so a test neither inherits loaded settings nor leaves its own behind.
struct ResetSettings {
    ResetSettings() { Settings::Reset(); }
    ~ResetSettings() { Settings::Reset(); }
};

bool IsAscii(const std::string& s) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise compare as
    // negative. Spaces and control characters fail too.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

}  // namespace

TEST(Settings, TheShippedFileHoldsTheBuildSettings) {
    ResetSettings reset;
    Engine::Log::Clear();
    std::string key = Settings::CipherKey(), iv = Settings::CipherIV();
    EXPECT_EQ(key, "Q7MZ3KX9PL2WD8RN5TBYH4FJ6GC1VSAE");
    EXPECT_EQ(iv, "K4P9X2MW7RZ3TQ8N");
    EXPECT_TRUE(IsAscii(key) && IsAscii(iv));  // characters and bytes agree
    EXPECT_NE(Settings::SupportMail().find('@'), std::string::npos);
    for (const std::string& page : {Settings::WebPage(), Settings::GamesPage(), Settings::StorePage()})
        EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
    EXPECT_EQ(Engine::Log::Count("Settings:"), 0);  // nothing missing, nothing said
    for (const auto& line : Engine::Log::Lines()) {
        EXPECT_EQ(line.find(key), std::string::npos);
        EXPECT_EQ(line.find(iv), std::string::npos);
    }
}

TEST(Settings, LoadReplacesAndAFaultyFileKeepsThePrevious) {
    ResetSettings reset;
    ServicesTest::TempDir tmp;
    std::string good = tmp.File("good.json"), bad = tmp.File("bad.json");
    ASSERT_TRUE(Engine::Files::WriteText(good, R"({"cipherKey":"KEY-ONE","storePage":"https://x.example/","n":5})"));
    // The comma between the members is missing, so parsing breaks just after the key value has
    // been read.
    ASSERT_TRUE(Engine::Files::WriteText(bad, R"({"cipherKey":"LEAKED-KEY" "cipherIV":})"));

    Engine::Log::Clear();
    ASSERT_TRUE(Settings::Load(good));
    EXPECT_EQ(Settings::CipherKey(), "KEY-ONE");
    EXPECT_EQ(Settings::StorePage(), "https://x.example/");
    EXPECT_FALSE(Settings::Find("n"));  // not a text
    EXPECT_FALSE(Settings::Find(Settings::CIPHER_IV));
    // Get turns a missing setting into an empty text and leaves a log line naming it.
    EXPECT_EQ(Settings::Get(Settings::CIPHER_IV), "");
    EXPECT_TRUE(Engine::Log::Contains("no setting cipherIV"));

    EXPECT_FALSE(Settings::Load(bad));
    EXPECT_FALSE(Settings::Load(tmp.File("missing.json")));
    EXPECT_EQ(Settings::CipherKey(), "KEY-ONE");
    EXPECT_FALSE(Engine::Log::Contains("LEAKED"));
    EXPECT_FALSE(Engine::Log::Contains("KEY-ONE"));
}

TEST(Settings, AssetRootPrefersTheEnvironmentThenTheSourceTree) {
    ServicesTest::TempDir tmp;
    {
        // Given with a trailing slash, which the root must drop, or joined paths would hold two.
        ScopedEnv env("POPURINO_ASSETS", (tmp.path + "/").c_str());
        EXPECT_EQ(Engine::AssetRoot(), tmp.path);
        EXPECT_EQ(Engine::AssetPath("Config/settings.json"), tmp.path + "/Config/settings.json");
    }
    ScopedEnv env("POPURINO_ASSETS", nullptr);
    // Without it, the assets beside the binary or else the source tree's serve.
    EXPECT_TRUE(std::filesystem::exists(Engine::AssetPath("Config/settings.json"))) << Engine::AssetRoot();
}
