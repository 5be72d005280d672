/*
 * Loads small JSON scenes and checks where their elements land, both in local units and in screen
 * pixels counted from the bottom left. Expected numbers come from a 1080 x 1920 reference fitted
 * to the screen the fixture sets. Anchors pick a point or span of the parent, sizeDelta adds to
 * that span, and pivot, rotation and scale then place the box.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTestSupport.h"

using namespace Engine;
using UiTest::ExpectNear;

namespace {

class UiLayout : public UiTest::UiFixture {};

// One element under the canvas with the given RectTransform entry and object fields.
std::string Element(const std::string& rect, const std::string& extra) {
    // `extra` goes in before "components", so it must be empty or end with a comma; `rect` follows
    // a comma, so it must hold at least one field.
    return R"({"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"E",)" + extra + R"("components":[{"type":"RectTransform",)" + rect + R"(}]}]})";
}

}  // namespace

TEST_F(UiLayout, AnchorsPivotAndSizeGiveRectAndScreenCorners) {
    struct Case {
        const char* what;
        int w, h;
        std::string rect, extra;
        Rect local;
        Vector2 bottomLeft, topRight;
    };
    // `local` is relative to the pivot in unscaled units, the corners are pixels. Top left case:
    // the anchor is (0, 1920), the position moves the pivot to (20, 1890), and a box 200 high
    // hanging from it ends at 1690. Half-size screen: the offset 100 becomes 50 px, so the centre
    // is 270 + 50 = 320 and the 100 px wide box runs from 270 to 370.
    const Case cases[] = {
        {"centred", 1080, 1920, R"("sizeDelta":[200,100])", "", {-100, -50, 200, 100}, {440, 910}, {640, 1010}},
        {"stretched over the canvas", 1080, 1920, R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])", "",
         {-540, -960, 1080, 1920}, {0, 0}, {1080, 1920}},
        {"top left with offset", 1080, 1920,
         R"("anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[300,200])", R"("position":[20,-30],)",
         {0, -200, 300, 200}, {20, 1690}, {320, 1890}},
        {"bottom strip with inset", 1080, 1920,
         R"("anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],"sizeDelta":[-100,150])", "",
         {-490, 0, 980, 150}, {50, 0}, {1030, 150}},
        {"half-size screen scales pixels", 540, 960, R"("sizeDelta":[200,100])", R"("position":[100,0],)",
         {-100, -50, 200, 100}, {270, 455}, {370, 505}},
        {"taller screen: top anchor follows the real top", 1080, 2340,
         R"("anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],"sizeDelta":[100,100])", "",
         {-50, -100, 100, 100}, {490, 2240}, {590, 2340}},
        {"scaled twice", 1080, 1920, R"("sizeDelta":[100,50])", R"("scale":[2,2,1],)", {-50, -25, 100, 50},
         {440, 910}, {640, 1010}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreen(c.w, c.h);
        Load(Element(c.rect, c.extra));
        auto* rt = Get<RectTransform>("Canvas/E");
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->rect(), c.local);
        Vector3 k[4];
        rt->GetWorldCorners(k);
        // Corners run bottom left, top left, top right, bottom right.
        ExpectNear({k[0].x, k[0].y}, c.bottomLeft);
        ExpectNear({k[1].x, k[1].y}, {c.bottomLeft.x, c.topRight.y});
        ExpectNear({k[2].x, k[2].y}, c.topRight);
        ExpectNear({k[3].x, k[3].y}, {c.topRight.x, c.bottomLeft.y});
    }
}

TEST_F(UiLayout, RotationAndParentScaleComposeDownTheChain) {
    Load(R"({"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"P","position":[100,0],"scale":[2,2,1],"components":[{"type":"RectTransform","sizeDelta":[200,200]}],
         "children":[{"name":"C","position":[10,0],"rotation":[0,0,90],
                      "components":[{"type":"RectTransform","sizeDelta":[40,20]}]}]}]})");
    auto* c = Get<RectTransform>("Canvas/P/C");
    Vector3 k[4];
    c->GetWorldCorners(k);
    // Pivot at 540 + 100 + 2 * 10 = 660; the 40 x 20 box turned a quarter and doubled: 40 wide, 80 high.
    ExpectNear({c->position().x, c->position().y}, {660, 960});
    ExpectNear({k[0].x, k[0].y}, {680, 920});  // local bottom-left (-20,-10) -> (10,-20) -> doubled
    // The opposite corner (20,10) turns to (-10,20) and doubles to (-20,40) from the pivot.
    ExpectNear({k[2].x, k[2].y}, {640, 1000});

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, {660, 990}, local));
    ExpectNear(local, {15, 0});  // 30 px up the screen is 15 units along the turned x axis
    // The turned box reaches 40 px up but only 20 px sideways, so 30 px up is inside; without the
    // turn this point would miss.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*c, {660, 990}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*c, {700, 960}));

    c->SetPosition({600, 900, 0});
    ExpectNear({c->position().x, c->position().y}, {600, 900});
    // Pixels turn back into parent units: P's centre is (640, 960), so the offset (-40, -60)
    // halves to (-20, -30).
    ExpectNear(c->anchoredPosition(), {-20, -30});
}

TEST_F(UiLayout, SetSizeWithCurrentAnchorsKeepsStretch) {
    Load(Element(R"("anchorMin":[0,0],"anchorMax":[1,0.5],"sizeDelta":[0,0])", ""));
    auto* rt = Get<RectTransform>("Canvas/E");
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 1200);
    // The anchors span the full 1080 units across, so a width of 500 takes a sizeDelta.x of 500 -
    // 1080 = -580.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().height, 1200);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);
    EXPECT_EQ(rt->anchorMax, (Vector2{1, 0.5f}));
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 240);  // 1200 - 0.5 * 1920
}

TEST_F(UiLayout, CanvasCoversTheScreenWithTheReferenceFitted) {
    struct Case {
        int w, h;
        float scale;
        Vector2 size;
        Rect reference;
    };
    // The scale is the smaller of w / 1080 and h / 1920. At 1536 x 2048 the height decides with
    // 1.0667, so the canvas is 1440 units wide and the 1152 px wide reference is centred, leaving
    // (1536 - 1152) / 2 = 192 px on each side.
    const Case cases[] = {
        {1080, 1920, 1, {1080, 1920}, {0, 0, 1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}, {0, 0, 540, 960}},
        {1080, 2340, 1, {1080, 2340}, {0, 210, 1080, 1920}},
        {1536, 2048, 2048.0f / 1920, {1440, 1920}, {192, 0, 1152, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        Load(R"({"name":"Canvas","components":[{"type":"Canvas"}],"children":[{"name":"Full",
                 "components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}]}]})");
        auto* canvas = Get<Canvas>("Canvas");
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        ExpectNear(canvas->size(), c.size, 1e-2f);
        const Rect ref = canvas->referencePixelRect();
        ExpectNear({ref.x, ref.y}, {c.reference.x, c.reference.y}, 1e-2f);
        ExpectNear({ref.width, ref.height}, {c.reference.width, c.reference.height}, 1e-2f);
        Vector3 k[4], full[4];
        canvas->GetWorldCorners(k);
        Get<RectTransform>("Canvas/Full")->GetWorldCorners(full);
        // The canvas and its stretched child must both reach the real screen edges, not just the
        // fitted reference.
        const Vector2 expect[4] = {{0, 0}, {0, float(c.h)}, {float(c.w), float(c.h)}, {float(c.w), 0}};
        for (int i = 0; i < 4; ++i) {
            ExpectNear({k[i].x, k[i].y}, expect[i], 1e-2f);
            ExpectNear({full[i].x, full[i].y}, expect[i], 1e-2f);
        }
    }
}

TEST_F(UiLayout, SafeAreaAnchorsFitAPanelToTheInsets) {
    // A 1080 x 2340 screen with 102 px insets top and bottom.
    SetScreen(1080, 2340);
    // 102 / 2340 = 0.0435897, and the top anchor is 1 minus that. SetScreen leaves safeArea at the
    // whole screen, so the anchors alone make the insets.
    Load(Element(R"("anchorMin":[0,0.0435897],"anchorMax":[1,0.9564103],"sizeDelta":[0,0])", ""));
    Vector3 k[4];
    Get<RectTransform>("Canvas/E")->GetWorldCorners(k);
    EXPECT_NEAR(k[0].y, 102, 0.01f);
    EXPECT_NEAR(k[2].y, 2238, 0.01f);
}
