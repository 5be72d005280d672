// The title's picture and the home scene's images are rasterised in the
// background while the title's loading indicator runs, so that neither the frame
// the title shows in nor the first home frame after the tap rasterises them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/sdl/ScenePreparer.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextPreparation.h"
#include "platform/ui/Text.h"
#include "shell/TitleSceneTestSupport.h"

using titletest::TempDir;
using titletest::TitleApp;

namespace {

// One frame, drawn offscreen as the window draws every frame.
Engine::SdlPainter::FrameStats DrawnFrame(TitleApp& t) {
    t.app.CaptureAtEndOfFrame({0, 0, 1, 1}, [](const Engine::PixelImage&) {});
    t.app.StepFrames(1);
    return Engine::SdlPainter::lastFrameStats();
}

}  // namespace

TEST(ScenePreparation, TheFirstHomeFrameDrawsWhatTheTitlePrepared) {
    // Cold: the home scene drawn without a title before it.
    int coldRasterised = 0;
    {
        TempDir dir;
        TitleApp cold(titletest::Options(dir.path), "HomeScene");
        coldRasterised = DrawnFrame(cold).rasterised;
    }

    TempDir dir;
    TitleApp t(titletest::Options(dir.path));
    Engine::SdlPainter::FrameStats shown;
    for (int i = 0; i < 120 && !(t.title() && t.title()->stateScene == 100); ++i) shown = DrawnFrame(t);
    ASSERT_EQ(t.title()->stateScene, 100);
    // The title's own picture was made behind the loading indicator too.
    EXPECT_EQ(shown.rasterised, 0) << "the frame the title showed in rasterised its picture";
    EXPECT_TRUE(Engine::Log::Contains("Render: preparing")) << "the title asked for no preparation";
    // Headless frames outrun the clock: give the background its second of loading.
    Engine::SdlPainter::FrameStats stats = DrawnFrame(t);
    for (int i = 0; i < 500 && stats.preparing > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stats = DrawnFrame(t);
    }
    ASSERT_EQ(stats.preparing, 0);

    t.app.QueueTouch(Engine::TouchPhase::Began, {540, 960});
    DrawnFrame(t);
    t.app.QueueTouch(Engine::TouchPhase::Ended, {540, 960});
    for (int i = 0; i < 120 && !t.home(); ++i) stats = DrawnFrame(t);
    ASSERT_NE(t.home(), nullptr);
    // The frame that switched to the home scene drew its first picture, and the
    // home's set-up runs in the next. Only images whose size the scene sets by
    // code (the board's panels at its scale, insects) are left to rasterise.
    int rasterised = stats.rasterised, large = stats.largeRasterised;
    const Engine::SdlPainter::FrameStats next = DrawnFrame(t);
    rasterised += next.rasterised;
    large += next.largeRasterised;
    std::printf("first two home frames: %d images rasterised (%d large); cold: %d\n", rasterised, large,
                coldRasterised);
    EXPECT_GT(coldRasterised, 10);
    EXPECT_LE(rasterised * 4, coldRasterised);
    EXPECT_LE(large, 1);
}

// In the window a coming screen's texts are laid out over the frames after its
// preparation, a frame's share at a time: in the end the same texts as when
// they are laid out at once, and none that an earlier preparation had queued.
TEST(ScenePreparation, TextsLaidOutOverLaterFramesAreTheTextsLaidOutAtOnce) {
    TempDir dir;
    TitleApp t(titletest::Options(dir.path));
    Engine::OffscreenTarget atOnce(1080, 1920), later(1080, 1920);
    ASSERT_TRUE(atOnce.ok() && later.ok());
    Engine::PrepareSceneImages("HomeScene", atOnce.painter());
    const size_t texts = atOnce.painter().textCount();
    ASSERT_GT(texts, 3u);

    Engine::TextPreparation queue;
    queue.Add("left over", Engine::Resources::ResolveFont(Engine::Text::DEFAULT_FONT), 40, {0, 0, 500, 100});
    Engine::PrepareSceneImages("HomeScene", later.painter(), &queue);
    EXPECT_EQ(later.painter().textCount(), 0u) << "texts were laid out in the preparing frame";
    const size_t queued = queue.pending();
    ASSERT_GE(queued, texts);

    queue.Continue(later.painter(), 0);  // no time left still lays out one
    EXPECT_EQ(later.painter().textCount(), 1u);
    EXPECT_EQ(queue.pending(), queued - 1);
    for (int frame = 0; frame < 1000 && queue.pending() > 0; ++frame) queue.Continue(later.painter(), 1);
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_EQ(later.painter().textCount(), texts);
}
