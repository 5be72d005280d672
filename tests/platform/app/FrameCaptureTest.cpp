#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "platform/App.h"
#include "platform/engine/PixelImage.h"

namespace {

// A black screen with a red 100 x 100 square in its bottom-left corner.
constexpr const char* RED_CORNER = R"({"objects":[
    {"name":"Cam","components":[{"type":"Camera","background":"#000000"}]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[{"name":"Red","components":[
        {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[100,100]},
        {"type":"Image","color":"#ff0000"}]}]}]})";

// The RGBA bytes of a pixel counted from the top left.
unsigned Rgba(const Engine::PixelImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
    return unsigned(image.rgba[at]) << 24 | unsigned(image.rgba[at + 1]) << 16 | unsigned(image.rgba[at + 2]) << 8 |
           image.rgba[at + 3];
}

}  // namespace

TEST(FrameCapture, ReadsTheDrawnRectangleAtTheEndOfTheFrame) {
    Engine::App app(AppTest::Headless());
    app.LoadSceneFromText("Capture", RED_CORNER);
    app.StepFrames(1);

    Engine::PixelImage image;
    int done = 0;
    app.CaptureAtEndOfFrame({50, 50, 100, 80}, [&](const Engine::PixelImage& i) {
        image = i;
        ++done;
    });
    EXPECT_EQ(done, 0);  // not before the frame is drawn
    app.StepFrames(1);
    ASSERT_EQ(done, 1);
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 80);
    // The square covers the lower-left 50 x 50 of the rectangle; rows run from the top.
    EXPECT_EQ(Rgba(image, 0, 79), 0xff0000ffu);
    EXPECT_EQ(Rgba(image, 49, 30), 0xff0000ffu);
    EXPECT_EQ(Rgba(image, 50, 79), 0x000000ffu);
    EXPECT_EQ(Rgba(image, 0, 29), 0x000000ffu);
    EXPECT_EQ(Rgba(image, 99, 0), 0x000000ffu);
    app.StepFrames(1);
    EXPECT_EQ(done, 1);  // once per request

    // A screen that changes its shape is read at its new size; a rectangle
    // reaching outside is clipped to the screen.
    app.screen().width = 600;
    app.screen().height = 400;
    app.CaptureAtEndOfFrame({500, 300, 300, 300}, [&](const Engine::PixelImage& i) { image = i; });
    app.StepFrames(1);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 100);
    app.CaptureAtEndOfFrame({0, 0, 600, 400}, [&](const Engine::PixelImage& i) { image = i; });
    app.StepFrames(1);
    ASSERT_EQ(image.width, 600);
    EXPECT_EQ(Rgba(image, 10, 390), 0xff0000ffu);  // the square is 100 x 400/1920 px
}
