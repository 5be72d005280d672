// The drawing savings (exact-size rasters, unblended copies of opaque images,
// quarter turns from transposed rasters, leaving out what can't be seen,
// prepared images) must not change the picture. The same frames of the home
// screen, a stage in play and a result are drawn plain and with the savings and
// compared, and the pictures with the savings are compared with small golden
// pictures of the plain drawing kept beside this file. Both comparisons are
// made on pictures scaled down, so that a copy one pixel sharper than a scaled
// draw doesn't count, while a misdrawn or missing image does.
//
// After a deliberate change of the layouts or the art, rewrite the golden
// pictures with POPURINO_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/headless/PngStats.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/ui/Button.h"
#include "scene/HomeSceneStateTestSupport.h"

using homestate::ClickButton;
using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;

namespace {

struct Difference {
    double meanAbs = 0;       // per channel, 0..255
    double shareOver = 0;     // of pixels with a channel off by more than BIG
    int width = 0, height = 0;
};
constexpr int BIG = 48;
// Sharper copies shift the mean a little all over; one insect misdrawn puts
// several tenths of a percent of the pixels far off.
constexpr double MAX_MEAN = 2.5;
constexpr double MAX_SHARE_OVER = 0.0025;

// A picture `factor` times smaller each way, each pixel the mean of those it covers.
Engine::PixelImage Shrunk(const Engine::PixelImage& src, int factor) {
    Engine::PixelImage out;
    out.width = src.width / factor;
    out.height = src.height / factor;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += src.rgba[(static_cast<size_t>(y * factor + dy) * src.width + x * factor + dx) * 4 + c];
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<uint8_t>(sum / (factor * factor));
            }
    return out;
}

Difference Compare(const Engine::PixelImage& pa, const Engine::PixelImage& pb) {
    Difference d;
    if (pa.empty() || pa.width != pb.width || pa.height != pb.height) return d;
    d.width = pa.width;
    d.height = pa.height;
    double sum = 0;
    long over = 0;
    const size_t pixels = static_cast<size_t>(pa.width) * pa.height;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(pa.rgba[p * 4 + c] - pb.rgba[p * 4 + c]);
            sum += diff;
            worst = std::max(worst, diff);
        }
        over += worst > BIG ? 1 : 0;
    }
    d.meanAbs = sum / (3.0 * static_cast<double>(pixels));
    d.shareOver = static_cast<double>(over) / static_cast<double>(pixels);
    return d;
}

// Golden pictures: an eighth of the 1080 x 1920 screen each way.
constexpr int GOLDEN_FACTOR = 8;
std::filesystem::path GoldenFile(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png");
}

bool StepUntil(HomeApp& home, int state, int maxFrames = 400) {
    for (int i = 0; i < maxFrames && home.ctrl().stateScene != state; ++i) home.app.StepFrames(1);
    return home.ctrl().stateScene == state;
}

class DrawingSavingsTest : public HomeSceneStateTest {
protected:
    void TearDown() override {
        Engine::SdlPainter::SetPlainDrawing(false);
        HomeSceneStateTest::TearDown();
    }

    // Draws the current frame plain, then with the savings (twice, so that sizes
    // have settled), and compares the two pictures.
    void ExpectSamePicture(HomeApp& home, const std::string& name) {
        std::filesystem::create_directories(dir);
        const std::string plain = (dir / (name + "-plain.png")).string();
        const std::string saved = (dir / (name + "-saved.png")).string();
        Engine::SdlPainter::SetPlainDrawing(true);
        ASSERT_TRUE(home.app.SaveScreenshot(plain));
        const Engine::SdlPainter::FrameStats plainStats = Engine::SdlPainter::lastFrameStats();
        Engine::SdlPainter::SetPlainDrawing(false);
        ASSERT_TRUE(home.app.SaveScreenshot(saved));
        ASSERT_TRUE(home.app.SaveScreenshot(saved));
        const Engine::SdlPainter::FrameStats stats = Engine::SdlPainter::lastFrameStats();
        if (const char* keep = std::getenv("POPURINO_SHOT_DIR"))
            for (const std::string& f : {plain, saved})
                std::filesystem::copy_file(f, std::filesystem::path(keep) / std::filesystem::path(f).filename(),
                                           std::filesystem::copy_options::overwrite_existing);

        // The savings were really taken, and the plain frame took none.
        EXPECT_EQ(plainStats.opaqueCopies + plainStats.exactSize + plainStats.skipped, 0) << name;
        EXPECT_GT(stats.opaqueCopies, 0) << name;
        EXPECT_GT(stats.exactSize, 0) << name;
        EXPECT_EQ(stats.draws, plainStats.draws) << name;

        const Engine::PixelImage plainPixels = Engine::PngStats::Pixels(plain);
        const Engine::PixelImage savedPixels = Engine::PngStats::Pixels(saved);
        ASSERT_FALSE(plainPixels.empty()) << name;
        ASSERT_FALSE(savedPixels.empty()) << name;
        const Difference d = Compare(Shrunk(plainPixels, 4), Shrunk(savedPixels, 4));
        ASSERT_GT(d.width, 0) << name << ": pictures of different sizes";
        std::printf("%s, plain and saved: mean %.3f, share over %d: %.5f\n", name.c_str(), d.meanAbs, BIG, d.shareOver);
        EXPECT_LT(d.meanAbs, MAX_MEAN) << name;
        EXPECT_LT(d.shareOver, MAX_SHARE_OVER) << name;

        const std::filesystem::path golden = GoldenFile(name);
        if (std::getenv("POPURINO_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(Shrunk(plainPixels, GOLDEN_FACTOR).SavePng(golden.string())) << golden;
            return;
        }
        const Engine::PixelImage expected = Engine::PngStats::Pixels(golden.string());
        ASSERT_FALSE(expected.empty()) << golden << " missing: POPURINO_UPDATE_GOLDEN=1 writes it";
        const Difference g = Compare(expected, Shrunk(savedPixels, GOLDEN_FACTOR));
        ASSERT_GT(g.width, 0) << name << ": golden picture of another size";
        std::printf("%s, golden and saved: mean %.3f, share over %d: %.5f\n", name.c_str(), g.meanAbs, BIG, g.shareOver);
        EXPECT_LT(g.meanAbs, MAX_MEAN) << name << " differs from " << golden
                                  << " (after a deliberate change of layout or art: POPURINO_UPDATE_GOLDEN=1)";
        EXPECT_LT(g.shareOver, MAX_SHARE_OVER) << name;
    }
};

}  // namespace

TEST_F(DrawingSavingsTest, HomePlayAndResultLookTheSameWithAndWithoutTheSavings) {
    HomeApp home(dir, 11, T0());
    Quorbel::SaveData& s = home.save();
    SetRank(s, 10);  // the 11 × 11 board
    s.floorSize = s.floorSizeMax;
    s.tutorialState = 1000;
    home.StepToIdle();
    ASSERT_EQ(home.ctrl().stateScene, 100);
    ExpectSamePicture(home, "home");

    ClickButton(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
    ASSERT_TRUE(StepUntil(home, 1100));
    home.app.StepFrames(20);
    ExpectSamePicture(home, "play");

    // Every insect taken at once: the stage ends and its result comes up.
    HomeSceneCtrl& c = home.ctrl();
    for (auto& d : c.insectDataList)
        if (d.objIdx >= 0) c.insectObjList[d.objIdx]->SetActive(false);
    c.getInsCnt = c.putInsCnt;
    ASSERT_TRUE(StepUntil(home, 1355));
    home.app.StepFrames(30);
    ExpectSamePicture(home, "result");
}
