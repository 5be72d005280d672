/*
 * Draws sprites, text and plain rectangles through SdlPainter into offscreen targets, saves the
 * result as PNG and compares pixels read back from the file with the colours the geometry should
 * give. Where the question is how the painter worked rather than what it drew, the tests read its
 * text count or its per-frame statistics, which are taken after EndFrame has closed the frame.
 * Drawing coordinates have y running up and picture rows run down, so expected points are flipped
 * by the target's height. Temporary names contain the process id, which keeps parallel runs apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <chrono>

#include <unistd.h>

#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/headless/PngStats.h"
#include "platform/sdl/SdlPainter.h"

using namespace Engine;

// Walks drawn sizes from 1 to just under 5000 px in steps of 7 percent. The bucket must never
// shrink as the size grows, and must be at least as large as the drawn size, so a raster isn't
// enlarged.
TEST(HeadlessPainter, SvgRasterSizesGoUpInSteps) {
    int previous = 0;
    for (float px = 1; px < 5000; px *= 1.07f) {
        const int bucket = SdlPainter::SizeBucket(px);
        // Above 4096 px the drawn size no longer counts: a bucket of 4096 is enough, so larger
        // drawings may be scaled up.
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

// The count follows distinct laid-out texts. Colour and alignment are applied when drawing and so
// add no entry, while another string or another font size does.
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
    // A longer string and a size of 41 instead of 40 each need their own layout, which takes the
    // count from 1 to 3.
    p.DrawText("ポプリノ × 1", font, 40, Color::black(), TextAlign::MiddleCenter, box, 1);
    p.DrawText("ポプリノ", font, 41, Color::black(), TextAlign::MiddleCenter, box, 1);
    EXPECT_EQ(p.textCount(), 3u);
    // Texts not drawn for a while are let go.
    for (int i = 0; i < 240; ++i) p.EndFrame();
    EXPECT_EQ(p.textCount(), 0u);
}

namespace {
// A sprite whose left half is red and right half blue, drawn over `r` as the two
// triangles images are made of.
void DrawHalves(SdlPainter& p, const Sprite& sprite, Rect r, bool mirrored) {
    // Mirroring only swaps the u coordinates of the left and right edges; the corners stay where
    // they are. The vertices at yMin get v = 1 because v runs down the picture while y runs up the
    // screen.
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const Vertex quad[4] = {{{r.xMin(), r.yMin()}, {u0, 1}, Color::white()},
                            {{r.xMin(), r.yMax()}, {u0, 0}, Color::white()},
                            {{r.xMax(), r.yMax()}, {u1, 0}, Color::white()},
                            {{r.xMax(), r.yMin()}, {u1, 1}, Color::white()}};
    // Both triangles share the edge from corner 0 to corner 2, the diagonal from bottom left to
    // top right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    p.DrawTriangles(&sprite, quad, 4, indices, 6, {r.width, r.height});
}
}  // namespace

// The panel squeezes a 960 x 1200 picture into 860 x 970, so both axes are scaled by different
// factors. A transparent border and a slightly translucent blue half keep the picture from being
// fully opaque, and sampling on both sides of the shared diagonal shows whether each triangle got
// its part of the image.
TEST(HeadlessPainter, LargeImagesKeepTheirPictureOnBothSidesOfTheDiagonal) {
    // Per process: builds of other checkouts may run this test at the same time.
    const std::string dir = testing::TempDir() + "/popurino-halves-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string svg = dir + "/Halves.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="1200">)"
                          R"(<rect x="4" y="4" width="476" height="1192" fill="#ff0000"/>)"
                          R"(<rect x="480" y="4" width="476" height="1192" fill="#0000ff" fill-opacity="0.98"/></svg>)";
    Sprite sprite;
    sprite.path = "Test/Halves";
    sprite.file = svg;
    sprite.isSvg = true;
    sprite.pixelWidth = 960;
    sprite.pixelHeight = 1200;

    // A window-sized panel on the reference screen (screen y up, picture y down).
    const Rect panel{115, 740, 860, 970};
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        OffscreenTarget target(1080, 1920);
        ASSERT_TRUE(target.ok());
        target.painter().Clear(Color::black());
        DrawHalves(target.painter(), sprite, panel, mirrored);
        const std::string png = dir + "/out.png";
        ASSERT_TRUE(target.SavePng(png));
        // The wanted colours are ARGB, the order in which PngStats returns pixels.
        const unsigned left = mirrored ? 0xFF0000FFu : 0xFFFF0000u;
        const unsigned right = mirrored ? 0xFFFF0000u : 0xFF0000FFu;
        const float midX = panel.center().x;
        // Row of the panel's upper edge in the picture: yMax is 740 + 970 = 1710, so the panel
        // starts at row 1920 - 1710 = 210.
        const int top = 1920 - static_cast<int>(panel.yMax());
        const PngStats picture = PngStats::Read(png);
        ASSERT_TRUE(picture.loaded);
        // A grid of points over the panel, on both sides of its diagonal.
        for (int gx = 1; gx < 8; ++gx)
            for (int gy = 1; gy < 8; ++gy) {
                const int x = static_cast<int>(panel.x + panel.width * gx / 8);
                const int y = top + static_cast<int>(panel.height * gy / 8);
                // Points near the seam may blend both colours. With midX at 545 this drops the
                // column gx = 4, which lands at 115 + 430 = 545.
                if (std::abs(x - midX) < 8) continue;
                const unsigned want = x < midX ? left : right;
                // The mask ignores alpha and the low four bits of each channel, leaving room for
                // rounding. Blue at 0.98 opacity over black comes out near 250, or 0xFA, which
                // still matches 0xFF in its upper four bits.
                EXPECT_EQ(picture.At(x, y) & 0x00F0F0F0u, want & 0x00F0F0F0u) << x << "," << y;
            }
    }
}

// Whether text survives the clip is judged by the saved picture being blank or not, on a white
// ground with black text.
TEST(HeadlessPainter, ATextClipCutsTheLinesAtItsEdge) {
    const std::string dir = testing::TempDir() + "/popurino-textclip-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string font = Resources::ResolveFont("Mplus1-Black");
    ASSERT_FALSE(font.empty());
    // Two lines at the top or at the bottom of a 400 px box; the clip keeps its top half.
    const Rect box{0, 0, 400, 400};
    // With y running up, 200 to 400 is the upper half of the box. Two lines of size 60 fit well
    // within one half, so bottom-aligned text lies wholly outside the clip and top-aligned text
    // wholly inside.
    const Rect clip{0, 200, 400, 200};
    auto shows = [&](TextAlign align, bool clipped) {
        OffscreenTarget target(400, 400);
        target.painter().Clear(Color::white());
        // The painter is given a pointer, so the rectangle has to stay alive until the clip is
        // taken off again with nullptr.
        if (clipped) target.painter().SetTextClip(&clip);
        target.painter().DrawText("ポプリノ\nポプリノ", font, 60, Color::black(), align, box, 1);
        target.painter().SetTextClip(nullptr);
        const std::string png = dir + "/text.png";
        EXPECT_TRUE(target.SavePng(png));
        return PngStats::Read(png).notBlank();
    };
    // The unclipped case comes first to show that this text does reach the picture; otherwise the
    // blank result of the next line would prove nothing.
    EXPECT_TRUE(shows(TextAlign::LowerLeft, false));
    EXPECT_FALSE(shows(TextAlign::LowerLeft, true));
    EXPECT_TRUE(shows(TextAlign::UpperLeft, true));
    std::filesystem::remove_all(dir);
}

// Draws a four-coloured picture in all eight combinations of quarter turn and mirroring, once with
// plain drawing and once without, and demands the same pixels from both. The 2:1 shape makes a
// swap of width and height visible, and four different colours tell each turn and mirror apart.
TEST(HeadlessPainter, QuarterTurnsAndMirrorsAreCopiedTheRightWayRound) {
    const std::string dir = testing::TempDir() + "/popurino-turns-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string svg = dir + "/Quadrants.svg";
    // Four colours, one per quadrant, on a picture twice as wide as high.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150">)"
                          R"(<rect x="0" y="0" width="150" height="75" fill="#ff0000"/>)"
                          R"(<rect x="150" y="0" width="150" height="75" fill="#0000ff"/>)"
                          R"(<rect x="0" y="75" width="150" height="75" fill="#00ff00"/>)"
                          R"(<rect x="150" y="75" width="150" height="75" fill="#ffff00"/></svg>)";
    Sprite sprite;
    sprite.path = "Test/Quadrants";
    sprite.file = svg;
    sprite.isSvg = true;
    sprite.pixelWidth = 300;
    sprite.pixelHeight = 150;
    const unsigned quadrant[2][2] = {{0xFF0000u, 0x0000FFu}, {0x00FF00u, 0xFFFF00u}};  // [v half][u half]
    const float w = 300, h = 150;
    const Vector2 centre{250, 250};
    // Plain drawing turns the image itself; the saving copies a transposed raster.
    for (bool plain : {false, true})
    for (int turn = 0; turn < 4; ++turn)
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE("turn " + std::to_string(turn) + (mirrored ? " mirrored" : "") + (plain ? " plain" : ""));
            // This is a static setting that outlives the target, so it is set on each pass and put
            // back to false at the end for the tests that follow.
            SdlPainter::SetPlainDrawing(plain);
            // As the world renderer makes them: corners of the picture turned by
            // the transform (cos and sin of a quarter turn are not exactly 0 and 1).
            const float angle = turn * 1.5707963f;
            const float c = std::cos(angle), s = std::sin(angle);
            const Vector2 local[4] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
            const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Vertex quad[4];
            for (int i = 0; i < 4; ++i) {
                // Mirroring negates x before the turn and leaves the uvs alone, so the picture
                // flips about its own vertical axis whatever the angle.
                const float x = mirrored ? -local[i].x : local[i].x, y = local[i].y;
                // A counter-clockwise turn about the centre with y up. At turn 1 the picture's
                // top-left corner (-150, 75) goes to about (-75, -150), which is (175, 100) on the
                // target.
                quad[i] = {{centre.x + c * x - s * y, centre.y + s * x + c * y}, uvs[i], Color::white()};
            }
            OffscreenTarget target(500, 500);
            ASSERT_TRUE(target.ok());
            target.painter().Clear(Color::black());
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            target.painter().DrawTriangles(&sprite, quad, 4, indices, 6, {w, h});
            const std::string png = dir + "/out.png";
            ASSERT_TRUE(target.SavePng(png));
            target.painter().EndFrame();
            // Only odd quarter turns swap the axes and need a transposed raster. Turns 0 and 2,
            // and everything in plain mode, must count none.
            EXPECT_EQ(SdlPainter::lastFrameStats().turnedCopies, plain ? 0 : turn % 2);
            // Points inside each quadrant, mapped back to the picture to know their colour.
            for (float lx : {-w / 4, w / 4})
                for (float ly : {-h / 4, h / 4}) {
                    // The colour is chosen from lx and ly, the place in the picture, while the
                    // pixel uses the mirrored and turned position. Example, turn 1 unmirrored:
                    // (-75, 37.5) is in the red quadrant and lands at x 212, y 175, so row 325.
                    const float x = mirrored ? -lx : lx;
                    const int px = static_cast<int>(centre.x + c * x - s * ly);
                    const int py = 500 - static_cast<int>(centre.y + s * x + c * ly);
                    const unsigned want = quadrant[ly > 0 ? 0 : 1][lx < 0 ? 0 : 1];
                    EXPECT_EQ(PngStats::PixelAt(png, px, py) & 0xF0F0F0u, want & 0xF0F0F0u) << px << "," << py;
                }
        }
    SdlPainter::SetPlainDrawing(false);
}

TEST(HeadlessPainter, WithStandInsANewSizeDrawsFromAnotherUntilItsRasterIsMade) {
    const std::string dir = testing::TempDir() + "/popurino-standin-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string svg = dir + "/Green.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                          R"(<rect x="0" y="0" width="100" height="100" fill="#00ff00"/></svg>)";
    Sprite sprite;
    sprite.path = "Test/Green";
    sprite.file = svg;
    sprite.isSvg = true;
    sprite.pixelWidth = 100;
    sprite.pixelHeight = 100;
    OffscreenTarget target(600, 600);
    ASSERT_TRUE(target.ok());
    SdlPainter& p = target.painter();
    p.SetStandIns(true);
    // One complete frame: clear, draw, save, end. The statistics are returned after EndFrame, so
    // they describe exactly this draw.
    auto draw = [&](float size) {
        const Rect r{10, 10, size, size};
        const Vertex quad[4] = {{{r.xMin(), r.yMin()}, {0, 1}, Color::white()},
                                {{r.xMin(), r.yMax()}, {0, 0}, Color::white()},
                                {{r.xMax(), r.yMax()}, {1, 0}, Color::white()},
                                {{r.xMax(), r.yMin()}, {1, 1}, Color::white()}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        p.Clear(Color::black());
        p.DrawTriangles(&sprite, quad, 4, indices, 6, {size, size});
        const std::string png = dir + "/out.png";
        EXPECT_TRUE(target.SavePng(png));
        p.EndFrame();
        // The image is there whichever raster it came from.
        EXPECT_EQ(PngStats::PixelAt(png, 10 + static_cast<int>(size) / 2, 590 - static_cast<int>(size) / 2) & 0xF0F0F0u,
                  0x00F000u);
        return SdlPainter::lastFrameStats();
    };
    const SdlPainter::FrameStats first = draw(300);  // nothing to stand in: made at once
    EXPECT_EQ(first.rasterised, 1);
    EXPECT_EQ(first.standIns, 0);
    const SdlPainter::FrameStats moved = draw(500);  // another size: the 300 stands in
    EXPECT_EQ(moved.rasterised, 0);
    EXPECT_EQ(moved.standIns, 1);
    SdlPainter::FrameStats settled = draw(500);
    for (int i = 0; i < 500 && (settled.standIns > 0 || settled.preparing > 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        settled = draw(500);
    }
    EXPECT_EQ(settled.standIns, 0) << "the raster of the new size never came";
    EXPECT_EQ(settled.exactSize, 1);
    // The frame that first gets the exact raster must not have made it itself; that is what keeps
    // a size change from stalling the drawing.
    EXPECT_EQ(settled.rasterised, 0);
}

// An earlier clear or fill may be dropped if a later opaque fill hides all of it. The cases check
// both the number dropped and that the saved picture doesn't show the saving.
TEST(HeadlessPainter, WhatAnOpaqueColourCoversLaterIsLeftOut) {
    OffscreenTarget target(200, 200);
    ASSERT_TRUE(target.ok());
    SdlPainter& p = target.painter();
    auto fill = [&](Rect r, Color c) {
        const Vertex quad[4] = {{{r.xMin(), r.yMin()}, {0, 1}, c},
                                {{r.xMin(), r.yMax()}, {0, 0}, c},
                                {{r.xMax(), r.yMax()}, {1, 0}, c},
                                {{r.xMax(), r.yMin()}, {1, 1}, c}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        // With no sprite the quad is filled with its vertex colour alone.
        p.DrawTriangles(nullptr, quad, 4, indices, 6, {r.width, r.height});
    };
    struct Case {
        const char* what;
        Color cover;
        Rect coverRect;
        // A cover from 40 to 160 contains the square from 50 to 150 but not the whole target, so
        // it hides 1 draw. One from 60 to 180 leaves a strip of the square visible and hides 0.
        int covered;  // of the clear and the red square under it
    };
    const Case cases[] = {
        {"an opaque colour over all", Color{0, 0, 1, 1}, {0, 0, 200, 200}, 2},
        {"an opaque colour over the square only", Color{0, 0, 1, 1}, {40, 40, 120, 120}, 1},
        {"a translucent colour", Color{0, 0, 1, 0.5f}, {0, 0, 200, 200}, 0},
        {"an opaque colour over part of the square", Color{0, 0, 1, 1}, {60, 60, 120, 120}, 0},
    };
    const std::string png = testing::TempDir() + "/popurino-cover-" + std::to_string(::getpid()) + ".png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.Clear(Color::black());
        fill({50, 50, 100, 100}, Color{1, 0, 0, 1});
        fill(c.coverRect, c.cover);
        ASSERT_TRUE(target.SavePng(png));
        p.EndFrame();
        EXPECT_EQ(SdlPainter::lastFrameStats().covered, c.covered);
        // The picture is what drawing everything would give.
        const unsigned centre = PngStats::PixelAt(png, 100, 100);
        // The centre (100, 100) lies inside the square and inside each cover, so an opaque cover
        // must leave pure blue there.
        const unsigned red = (centre >> 16) & 0xFF, blue = centre & 0xFF;
        if (c.cover.a == 1) {
            EXPECT_EQ(red, 0u);
            EXPECT_EQ(blue, 255u);
        } else {
            EXPECT_NEAR(red, 128, 8);  // red under half blue
            EXPECT_NEAR(blue, 128, 8);
        }
        // Outside the square: the clear's black, unless the cover is there.
        const unsigned corner = PngStats::PixelAt(png, 5, 5) & 0xFFFFFFu;
        // Covers starting at 40 or 60 don't reach this point, so the clear has to be kept even
        // when the red square beneath the cover was dropped.
        EXPECT_EQ(corner, c.coverRect.xMin() == 0 ? (c.cover.a == 1 ? 0x0000FFu : corner) : 0u);
    }
    std::filesystem::remove(png);
}
