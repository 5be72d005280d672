#include <gtest/gtest.h>

#include "platform/headless/PngStats.h"
#include "shell/TitleSceneTestSupport.h"

using titletest::TempDir;
using titletest::TitleApp;

namespace {

constexpr unsigned LOADING_BACKGROUND = 0xFFFFF6DC;  // the title camera's colour

}  // namespace

// The title rendered offscreen on three screen shapes: the loading screen is the
// camera's plain colour with the indicator in the middle; the title picture then
// covers the whole screen, edges and corners included, on the tall and the wide
// screen too.
TEST(TitleScreenshot, TitleCoversEveryScreenShape) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1080, 1920}, Case{1080, 2340}, Case{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TempDir dir;
        Engine::AppOptions o = titletest::Options(dir.path);
        o.screenWidth = c.width;
        o.screenHeight = c.height;
        TitleApp t(o);
        t.app.StepFrames(5);
        const std::string loading = (dir.path / "loading.png").string();
        ASSERT_TRUE(t.app.SaveScreenshot(loading));
        EXPECT_EQ(Engine::PngStats::PixelAt(loading, 2, 2), LOADING_BACKGROUND);
        int drawn = 0;  // of a grid over the indicator's circle (each look reads the file)
        for (int y = -60; y <= 60; y += 60)
            for (int x = -60; x <= 60; x += 60)
                drawn += Engine::PngStats::PixelAt(loading, c.width / 2 + x, c.height / 2 + y) != LOADING_BACKGROUND;
        EXPECT_GE(drawn, 2) << "no indicator in the middle";

        ASSERT_TRUE(t.StepToTitle());
        const std::string shot = (dir.path / "title.png").string();
        ASSERT_TRUE(t.app.SaveScreenshot(shot));
        const Engine::PngStats stats = Engine::PngStats::Read(shot);
        ASSERT_TRUE(stats.notBlank());
        EXPECT_EQ(stats.width, c.width);
        EXPECT_EQ(stats.height, c.height);
        EXPECT_GT(stats.distinctColours, 1000);
        const int w = c.width - 1, h = c.height - 1;
        const int points[][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, 0}, {w / 2, h}, {0, h / 2}, {w, h / 2}};
        for (const auto& p : points)
            EXPECT_NE(Engine::PngStats::PixelAt(shot, p[0], p[1]), LOADING_BACKGROUND)
                << "the camera's colour shows at " << p[0] << "," << p[1];
    }
}
