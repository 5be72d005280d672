/*
 * Checks how sprites are loaded from SVG files, using a temporary resource root. The fixture
 * points Resources at a folder of its own; the tests write small SVG files there, load them by
 * path without the extension and compare the size found with the header. Root and cache belong to
 * the whole process, so the fixture restores the one and empties the other after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"

using namespace Engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::Root();
        root = std::filesystem::temp_directory_path() / ("popurino-res-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Sprites");
        Resources::SetRoot(root.string());
        // Results are cached, misses included, so one kept from an earlier test could stand in for
        // a file written here.
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoot(previous);
        Resources::ClearCache();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // sprite is loaded. The folder must exist already, as a stream doesn't create it.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    std::string previous;
    std::filesystem::path root;
};

}  // namespace

TEST_F(ResourcesTest, SpriteSizeComesFromTheSvgHeader) {
    struct Case { const char* name; std::string svg; float w, h; };
    // Only a file's head is read for its size, unless the tag lies further in.
    const std::string comment = "<!--" + std::string(5000, '-') + "-->\n";
    // 4 + 4060 + 3 = 4067 bytes, so the svg tag starts at offset 4067 and its width attribute at
    // 4107.
    const std::string straddling = "<!--" + std::string(4060, '-') + "-->";
    const Case cases[] = {
        {"Plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="1024">)", 512, 1024},
        {"Units", R"(<svg width="120px" height="80.5px" viewBox="0 0 10 10">)", 120, 80.5f},
        {"ViewBoxOnly", R"(<svg viewBox="0 0 300, 200">)", 300, 200},
        // stroke-width must not be taken for the width
        {"Lookalike", "<svg stroke-width=\"4\"\n viewBox=\"-5 -5 64 32\">", 64, 32},
        {"LongProlog", comment + R"(<svg width="40" height="30">)", 40, 30},
        {"TagAcrossTheHead", straddling + R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="36">)", 48, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Sprites/") + c.name + ".svg", c.svg + "<rect/></svg>");
        const Sprite* s = Resources::LoadSprite(std::string("Sprites/") + c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isSvg);
        EXPECT_FLOAT_EQ(s->pixelWidth, c.w);
        EXPECT_FLOAT_EQ(s->pixelHeight, c.h);
    }
}

TEST_F(ResourcesTest, MissingOrSizelessSpritesAreNull) {
    Write("Sprites/NoSize.svg", "<svg><rect/></svg>");
    EXPECT_EQ(Resources::LoadSprite("Sprites/NoSize"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sprites/Nowhere"), nullptr);
    // This file is valid and has a size, so only the remembered miss can make the next load null.
    Write("Sprites/Nowhere.svg", R"(<svg width="5" height="5"/>)");
    EXPECT_EQ(Resources::LoadSprite("Sprites/Nowhere"), nullptr);  // a miss is cached
}
