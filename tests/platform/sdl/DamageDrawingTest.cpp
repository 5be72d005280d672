// On a software renderer a frame draws again only where it differs from the
// one before. Frame after frame of the home screen, a stage being played (taps,
// insects walking and caught, the timer) and its result, the frame drawn from
// its changes must be the frame drawn whole, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/PngStats.h"
#include "platform/sdl/SdlPainter.h"
#include "scene/HomeSceneStateTestSupport.h"
#include "support/TapTargets.h"

using homestate::ClickButton;
using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;

namespace {

class DamageDrawingTest : public HomeSceneStateTest {
protected:
    void SetUp() override {
        HomeSceneStateTest::SetUp();
        Engine::SdlPainter::SetCheckDamage(true);
    }
    void TearDown() override {
        Engine::SdlPainter::SetCheckDamage(false);
        HomeSceneStateTest::TearDown();
    }
    // Steps one frame, drawn; the painter draws it from its changes, then whole
    // over them, and counts the pixels that differ.
    void StepDrawn(HomeApp& home, const char* where) {
        home.app.CaptureAtEndOfFrame({0, 0, 1, 1}, [](const Engine::PixelImage&) {});
        home.app.StepFrames(1);
        const Engine::SdlPainter::FrameStats st = Engine::SdlPainter::lastFrameStats();
        ++frames;
        if (st.redrawn < 1) ++partialFrames;
        sawCanvas = sawCanvas || st.canvas;
        if (st.damageMismatches > 0) {
            ADD_FAILURE() << where << " frame " << frames << " (redrawn " << st.redrawn << "): "
                          << st.damageMismatches << " pixels differ, the first at " << st.firstMismatchX << ","
                          << st.firstMismatchY;
            failed = true;
        }
    }
    // The screen at the end.
    Engine::PixelImage PlayAndCheck();
    bool sawCanvas = false;
    int frames = 0, partialFrames = 0;
    bool failed = false;
};

}  // namespace

// Home, a stage being played and its result, every frame drawn from its changes
// and checked against the frame drawn whole.
Engine::PixelImage DamageDrawingTest::PlayAndCheck() {
    HomeApp home(dir, 7, T0());
    Quorbel::SaveData& s = home.save();
    SetRank(s, 10);  // the 11 × 11 board
    s.floorSize = s.floorSizeMax;
    s.tutorialState = 1000;
    home.StepToIdle();
    for (int i = 0; i < 8 && !failed; ++i) StepDrawn(home, "home");

    ClickButton(home, "HomeSceneCtrl.ClickButtonPuzzleStart");
    HomeSceneCtrl& c = home.ctrl();
    for (int i = 0; i < 400 && c.stateScene != 1100; ++i) {
        if (!failed) StepDrawn(home, "count-down");
    }
    EXPECT_EQ(c.stateScene, 1100);
    const int before = frames;
    for (int i = 0; i < 40 && !failed && c.stateScene == 1100; ++i) {
        if (i % 4 == 0)
            if (const Engine::GameObject* insect = testsupport::InsectToTap(c)) {
                const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(insect->transform.position());
                home.app.QueueTouch(Engine::TouchPhase::Began, {p.x, p.y});
                StepDrawn(home, "play");
                home.app.QueueTouch(Engine::TouchPhase::Ended, {p.x, p.y});
            }
        StepDrawn(home, "play");
    }
    EXPECT_GE(frames - before, 40);

    // Every insect taken at once: the result comes up and counts.
    for (auto& d : c.insectDataList)
        if (d.objIdx >= 0) c.insectObjList[d.objIdx]->SetActive(false);
    c.getInsCnt = c.putInsCnt;
    for (int i = 0; i < 90 && !failed; ++i) StepDrawn(home, "result");
    // Most frames were drawn from their changes, so the comparison meant something.
    EXPECT_GT(partialFrames * 2, frames) << partialFrames << " of " << frames;
    std::printf("%d of %d frames drawn from their changes\n", partialFrames, frames);
    const std::string last = (dir / "last.png").string();
    EXPECT_TRUE(home.app.SaveScreenshot(last));
    return Engine::PngStats::Pixels(last);
}

TEST_F(DamageDrawingTest, FramesDrawnFromTheirChangesEqualFramesDrawnWhole) {
    const Engine::PixelImage direct = PlayAndCheck();
    ASSERT_FALSE(HasFailure());
    // On a GPU the frames are drawn on a canvas texture that keeps its pixels
    // and is copied to the screen: the same on the software renderer, down to
    // the last frame on the screen.
    frames = partialFrames = 0;
    Engine::SdlPainter::SetCanvasOnSoftware(true);
    const Engine::PixelImage canvas = PlayAndCheck();
    Engine::SdlPainter::SetCanvasOnSoftware(false);
    EXPECT_TRUE(sawCanvas);
    ASSERT_FALSE(direct.empty());
    EXPECT_TRUE(canvas.rgba == direct.rgba) << "the screen differs when drawn through the canvas";
}
