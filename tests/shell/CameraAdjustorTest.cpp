#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "shell/CameraAdjustor.h"
#include "shell/TitleSceneTestSupport.h"

using titletest::TempDir;
using titletest::TitleApp;

// The camera of both scenes, at its creation and after the screen changes shape
// while the game runs (a rotated device, a resized window).
TEST(CameraAdjustor, WidensTheViewOnlyOnScreensTallerThanTheReference) {
    struct Case {
        int width, height;
        float factor;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f},      // the reference
        {1536, 2048, 1.0f},      // wider (0.75 raised to 1)
        {1080, 2340, 1.21875f},  // taller: the reference width stays visible
        {540, 1920, 2.0f},       // half as wide
    };
    for (const char* scene : {"TitleScene", "HomeScene"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
            EXPECT_FLOAT_EQ(CameraAdjustor::Factor(static_cast<float>(c.width), static_cast<float>(c.height)),
                            c.factor);
            TempDir dir;
            Engine::AppOptions o = titletest::Options(dir.path);
            o.screenWidth = c.width;
            o.screenHeight = c.height;
            TitleApp t(o, scene);
            Engine::Camera* cam = Engine::Camera::main();
            ASSERT_NE(cam, nullptr);
            ASSERT_NE(cam->gameObject()->GetComponent<CameraAdjustor>(), nullptr);
            EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f * c.factor) << "at creation";
            // The whole reference width (10.8 units) is in view, and no more on a taller screen.
            const float visibleWidth = c.width / cam->pixelsPerUnit();
            EXPECT_GE(visibleWidth, 10.8f - 1e-3f);
            if (c.factor > 1) {
                EXPECT_NEAR(visibleWidth, 10.8f, 1e-3f);
            }
            t.app.StepFrames(1);
            EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f * c.factor);

            // The screen turns into the reference shape: the view goes back as laid out.
            t.app.screen().width = 1080;
            t.app.screen().height = 1920;
            t.app.StepFrames(1);
            EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f);
        }
    }
}
