// The drawing savings (exact-size rasters, unblended copies of opaque images,
// leaving out what can't be seen) must not change the picture: the same frames
// of the home screen, a stage in play and a result are drawn plain and with the
// savings and compared pixel by pixel. No reference pictures are kept, so the
// check holds whatever the layouts look like.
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

Difference Compare(const std::string& a, const std::string& b) {
    Difference d;
    const Engine::PixelImage pa = Engine::PngStats::Pixels(a);
    const Engine::PixelImage pb = Engine::PngStats::Pixels(b);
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

void ClickButton(HomeApp& home, std::string_view handler) {
    Engine::Button* found = nullptr;
    home.app.scene()->ForEach([&](Engine::GameObject& obj) {
        if (found) return;
        if (auto* b = obj.GetComponent<Engine::Button>(); b && b->onClickName() == handler) found = b;
    });
    ASSERT_NE(found, nullptr) << handler;
    found->Click();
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

        const Difference d = Compare(plain, saved);
        ASSERT_GT(d.width, 0) << name << ": pictures missing or of different sizes";
        // Edges differ a little where a raster of the exact size replaces a larger
        // one scaled down; anything misdrawn covers far more.
        std::printf("%s: mean %.3f, share over %d: %.5f\n", name.c_str(), d.meanAbs, BIG, d.shareOver);
        EXPECT_LT(d.meanAbs, 1.5) << name;
        EXPECT_LT(d.shareOver, 0.01) << name;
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
