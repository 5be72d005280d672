/*
 * Checks the camera's conversions between screen pixels and world units on a headless app. For
 * each row of a table a fresh app loads a scene with one camera, which takes the row's position
 * and size. The screen point then goes to the world, back to the screen and into a ray, so both
 * directions must agree with the table within small tolerances.
 */
#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/app/AppTestSupport.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"

using namespace Engine;

TEST(AppCamera, ScreenAndWorldRoundTrip) {
    struct Case {
        int width, height;
        Vector3 cameraPosition;
        // Half the height of the view in world units: 1920 px over 2 x 9.6 units gives 100 px per
        // unit. In the moved camera's row, pixel 640 is 100 px right of the centre, so x is 2 + 1
        // = 3.
        float size;
        // Pixels counted from the bottom left corner; z is the distance in front of the camera.
        Vector3 screen;
        Vector3 world;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, -10}, 9.6f, {540, 960, 10}, {0, 0, 0}},         // centre
        {1080, 1920, {0, 0, -10}, 9.6f, {0, 0, 10}, {-5.4f, -9.6f, 0}},      // bottom left corner
        {1080, 1920, {0, 0, -10}, 9.6f, {1080, 1920, 10}, {5.4f, 9.6f, 0}},  // top right corner
        {1080, 1920, {2, -1, -10}, 9.6f, {640, 860, 10}, {3, -2, 0}},        // a moved camera
        {540, 960, {0, 0, -10}, 9.6f, {270 + 25, 480 - 50, 10}, {0.5f, -1, 0}},  // half-size screen: 50 px per unit
        {1080, 1920, {0, 0, -10}, 4.8f, {540 + 200, 960, 10}, {1, 0, 0}},    // zoomed in: 200 px per unit
    };
    for (const auto& c : cases) {
        AppOptions o = AppTest::Headless();
        o.screenWidth = c.width;
        o.screenHeight = c.height;
        App app(o);
        app.LoadSceneFromText("C", R"({"objects":[{"name":"Cam","components":[{"type":"Camera"}]}]})");
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        cam->transform().localPosition = c.cameraPosition;
        cam->orthographicSize = c.size;
        const Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
        const Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
        const Ray ray = cam->ScreenPointToRay(c.screen);
        EXPECT_NEAR(ray.origin.x, c.world.x, 1e-4);
        EXPECT_NEAR(ray.origin.y, c.world.y, 1e-4);
        EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));
    }
}
