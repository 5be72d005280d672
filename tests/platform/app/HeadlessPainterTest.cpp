#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Resources.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/sdl/SdlPainter.h"

using namespace Engine;

TEST(HeadlessPainter, SvgRasterSizesGoUpInSteps) {
    int previous = 0;
    for (float px = 1; px < 5000; px *= 1.07f) {
        const int bucket = SdlPainter::SizeBucket(px);
        EXPECT_GE(bucket, std::min(px, 4096.0f)) << px;
        EXPECT_GE(bucket, previous) << px;
        if (px > 16 && px < 4096) {
            EXPECT_LE(bucket, px * 1.19f + 1) << px;  // never much larger than drawn
        }
        previous = bucket;
    }
    // A window resized by a few percent keeps its rasters.
    EXPECT_EQ(SdlPainter::SizeBucket(400), SdlPainter::SizeBucket(405));
}

TEST(HeadlessPainter, TextIsLaidOutOncePerTextFontAndSize) {
    OffscreenTarget target(200, 200);
    ASSERT_TRUE(target.ok());
    SdlPainter& p = target.painter();
    const std::string font = Resources::ResolveFont("Mplus1-Black");
    ASSERT_FALSE(font.empty());
    const Rect box{0, 0, 200, 200};
    p.DrawText("ポプリノ", font, 40, Color::black(), TextAlign::MiddleCenter, box, 1);
    p.DrawText("ポプリノ", font, 40, Color{1, 0, 0, 0.5f}, TextAlign::UpperLeft, box, 1);  // colour: same texture
    EXPECT_EQ(p.textCount(), 1u);
    p.DrawText("ポプリノ × 1", font, 40, Color::black(), TextAlign::MiddleCenter, box, 1);
    p.DrawText("ポプリノ", font, 41, Color::black(), TextAlign::MiddleCenter, box, 1);
    EXPECT_EQ(p.textCount(), 3u);
    // Texts not drawn for a while are let go.
    for (int i = 0; i < 240; ++i) p.EndFrame();
    EXPECT_EQ(p.textCount(), 0u);
}
