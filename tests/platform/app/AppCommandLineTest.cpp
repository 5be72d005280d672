/*
 * Checks how ParseCommandLine turns arguments into AppOptions. One test reads back the defaults
 * and then the values of options given together; the other goes through a table of bad argument
 * lists, which must give no options and a non-empty error. Both call Parse, which builds a C-style
 * argument array from strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"

using namespace Engine;

namespace {

std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    // Takes the place of argv[0], by convention the program's name, so that the test's own
    // arguments start at index 1.
    args.insert(args.begin(), "popurino");
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so args must not change from here until the
    // parser has returned.
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(AppCommandLine, DefaultsAndEveryOption) {
    std::string error;
    auto d = Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->headless);
    EXPECT_EQ(d->frames, -1);
    EXPECT_EQ(d->firstScene, "EngineDemo");
    EXPECT_FALSE(d->seed);
    EXPECT_EQ(d->language, "");  // the system's

    auto o = Parse({"--headless", "--frames", "60", "--fps", "60", "--screen", "720x1280", "--safe-area",
                    "0,40,720,1200", "--data-dir", "/tmp/d", "--seed", "4294967295", "--screenshot", "a.png",
                    "--verbose", "--replay", "r.txt", "--record", "w.txt", "--language", "en"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_FLOAT_EQ(o->fps, 60);
    EXPECT_EQ(o->screenWidth, 720);
    EXPECT_EQ(o->screenHeight, 1280);
    EXPECT_EQ(*o->safeArea, (Rect{0, 40, 720, 1200}));
    EXPECT_EQ(o->dataDir, "/tmp/d");
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit number; the table of bad arguments holds
    // the next one, 4294967296.
    EXPECT_EQ(*o->seed, 4294967295u);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_TRUE(o->verbose);
    EXPECT_EQ(o->replay, "r.txt");
    EXPECT_EQ(o->record, "w.txt");
    EXPECT_EQ(o->language, "en");

    auto a = Parse({"--automation"}, error);
    ASSERT_TRUE(a);
    // The one option sets both flags, so automation needs no separate --headless.
    EXPECT_TRUE(a->automation);
    EXPECT_TRUE(a->headless);
    EXPECT_TRUE(Parse({"--help"}, error)->help);
}

TEST(AppCommandLine, BadArgumentsAreRefusedWithAMessage) {
    // Besides missing and malformed values, the rows hold numbers just outside a range, such as -1
    // frames, 0 fps or a seed of 2^32.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "-1"},          {"--frames", "ten"},       {"--frames", "3x"},
        {"--fps", "0"},         {"--fps", "fast"},           {"--screen", "1080"},      {"--screen", "0x10"},
        {"--screen", "10.5x20"}, {"--safe-area", "1,2,3"},   {"--safe-area", "0,0,2000,10"},
        {"--seed", "-3"},       {"--seed", "4294967296"},    {"--data-dir", ""},        {"--screenshot"},
        {"--bogus"},            {"headless"},                {"--language", "de"},      {"--language", "JP"},
        {"--language"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
