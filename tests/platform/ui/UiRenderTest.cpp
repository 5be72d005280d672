/*
 * Renders small scenes into a RecordingPainter and checks the recorded triangles and texts instead
 * of real pixels. The string helpers build the JSON, Render() draws the current scene into a fresh
 * painter, and Area() and Bounds() reduce a mesh to numbers that do not depend on how it is split
 * into triangles. Covered are quads, draw order, group alpha, text, radial fill and masking.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace Engine;
using UiTest::ExpectNear;
using UiTest::RecordingPainter;

namespace {

class UiRender : public UiTest::UiFixture {
protected:
    // Each call returns a new recording, so counts never add up over two renders of one scene.
    RecordingPainter Render() {
        RecordingPainter p;
        CanvasRenderer::Render(*scene, p);
        return p;
    }
};

// `children` becomes the inside of a JSON array, so several entries need commas between them. The
// result is one entry itself: two joined with a comma give Load two canvases.
std::string Canvas(const std::string& children) {
    return R"({"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" + children + "]}";
}

// `fields` must be empty or start with a comma, `extra` must be empty or end with one.
std::string Img(const char* name, const char* fields, const char* extra = "") {
    return std::string(R"({"name":")") + name + R"(",)" + extra +
           R"("components":[{"type":"RectTransform","sizeDelta":[200,100]},{"type":"Image")" + fields + "}]}";
}

float Area(const RecordingPainter::Tris& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vector2 p = t.vertices[t.indices[i]].position, q = t.vertices[t.indices[i + 1]].position,
                      r = t.vertices[t.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and overlapping triangles count twice.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Takes in every vertex, whether an index uses it or not. An empty mesh gives a negative size.
Rect Bounds(const RecordingPainter::Tris& t) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : t.vertices) {
        x0 = std::min(x0, v.position.x); x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y); y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

TEST_F(UiRender, PlainImageIsAColouredQuadOnItsScreenRect) {
    SetScreen(540, 960);
    Load(Canvas(Img("Panel", R"(,"color":[1,0,0,0.5])", R"("position":[100,0],)")));
    const RecordingPainter p = Render();
    ASSERT_EQ(p.tris.size(), 1u);
    const auto& t = p.tris[0];
    EXPECT_EQ(t.sprite, nullptr);
    ASSERT_EQ(t.vertices.size(), 4u);
    EXPECT_EQ(t.indices.size(), 6u);
    // The canvas scale is 0.5: the centre is 270 + 100 * 0.5 = 320, and 200 x 100 units become 100
    // x 50 px.
    ExpectNear(Bounds(t).center(), {320, 480});
    ExpectNear({Bounds(t).width, Bounds(t).height}, {100, 50});
    ExpectNear(t.rasterSize, {100, 50});
    EXPECT_FLOAT_EQ(Area(t), 100 * 50);
    EXPECT_EQ(t.vertices[0].color, (Color{1, 0, 0, 0.5f}));
    ExpectNear(t.vertices[0].uv, {0, 1});  // bottom left of the picture
    ExpectNear(t.vertices[2].uv, {1, 0});
}

TEST_F(UiRender, HierarchyOrderActiveAndGroupAlpha) {
    Load(Canvas(Img("A", "", R"("children":[)" "{\"name\":\"A1\",\"components\":[{\"type\":\"Text\",\"text\":\"x\"}]}],") +
                "," + Img("Off", "", R"("active":false,)") + "," + Img("B", R"(,"color":[1,1,1,0.8])")) +
         "," + Canvas(Img("C", "")));
    Obj("Canvas/B")->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RecordingPainter p = Render();
    ASSERT_EQ(p.calls.size(), 4u);  // A, its text, B, then the later canvas
    EXPECT_FALSE(p.calls[0].isText);
    EXPECT_TRUE(p.calls[1].isText);
    // tris[1] is B, as the text is kept in its own list: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(p.tris[1].vertices[0].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(p.tris.size(), 3u);

    Get<Image>("Canvas/A")->enabled = false;
    Obj("Canvas/B")->GetComponent<CanvasGroup>()->alpha = 0;
    p = Render();
    // Only C of the second canvas is left: a group alpha of 0 drops B's draw call altogether.
    EXPECT_EQ(p.tris.size(), 1u);
    EXPECT_EQ(p.texts.size(), 1u);  // a disabled image leaves its children alone
}

TEST_F(UiRender, TextSizeAndBoxFollowTheScreen) {
    SetScreen(540, 960);
    Load(Canvas(R"({"name":"T","scale":[2,2,1],"components":[{"type":"RectTransform","sizeDelta":[400,100]},
        {"type":"Text","text":"むし\nとり","fontSize":40,"alignment":"MiddleCenter","color":"#ff000080"}]})"));
    const RecordingPainter p = Render();
    ASSERT_EQ(p.texts.size(), 1u);
    const auto& t = p.texts[0];
    // Both lines arrive in a single call, with the JSON escape turned into a real line break.
    EXPECT_EQ(t.text, "むし\nとり");
    EXPECT_FLOAT_EQ(t.sizePx, 40);  // 40 units x canvas 0.5 x element 2
    EXPECT_EQ(t.align, TextAlign::MiddleCenter);
    EXPECT_NEAR(t.color.a, 128 / 255.0f, 1e-6f);
    // 400 x 100 units times 0.5 and 2 stay 400 x 100 px, centred at (270, 480): 270 - 200 = 70 and
    // 480 - 50 = 430.
    ExpectNear({t.rect.x, t.rect.y}, {70, 430});
    ExpectNear({t.rect.width, t.rect.height}, {400, 100});
}

TEST_F(UiRender, RadialFillCoversTheSweptPart) {
    struct Case {
        const char* origin;
        bool clockwise;
        float amount;
        Rect bounds;  // of the fan, on the 200 x 100 image centred at (540, 960)
    };
    // The sweep runs as on a square stretched to the image, so an eighth of a turn ends exactly in
    // a corner. Each eighth is a triangle of 100 * 50 / 2 = 2500, so 0.375 covers three of them,
    // 7500 of 20000. With true angles the last case would stop halfway along the top edge.
    const Case cases[] = {
        {"Top", true, 0.25f, {540, 960, 100, 50}},      // top right quadrant
        {"Bottom", true, 0.25f, {440, 910, 100, 50}},   // bottom left
        {"Right", false, 0.25f, {540, 960, 100, 50}},   // top right, the other way
        {"Left", true, 0.5f, {440, 960, 200, 50}},      // top half
        {"Top", true, 0.375f, {540, 910, 100, 100}},    // right half, 3/8 of the area
        {"Top", false, 0.125f, {440, 960, 100, 50}},    // to the top-left corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " " << c.clockwise << " " << c.amount);
        Load(Canvas(Img("Fill", (std::string(R"(,"imageType":"Filled","fillMethod":"Radial360","fillOrigin":")") +
                                 c.origin + R"(","fillClockwise":)" + (c.clockwise ? "true" : "false") +
                                 R"(,"fillAmount":)" + std::to_string(c.amount))
                                    .c_str())));
        const RecordingPainter p = Render();
        ASSERT_EQ(p.tris.size(), 1u);
        const Rect b = Bounds(p.tris[0]);
        ExpectNear({b.x, b.y}, {c.bounds.x, c.bounds.y}, 1e-2f);
        ExpectNear({b.width, b.height}, {c.bounds.width, c.bounds.height}, 1e-2f);
        EXPECT_NEAR(Area(p.tris[0]), c.amount * 200 * 100, 1);
    }
    // The scene of the last case is still loaded; an empty fill must make no draw call at all.
    Get<Image>("Canvas/Fill")->fillAmount = 0;
    EXPECT_TRUE(Render().tris.empty());
}

TEST_F(UiRender, MaskCutsImagesToTheViewport) {
    // A 200 x 100 viewport; an image twice as wide hanging off its right half.
    Load(Canvas(R"({"name":"Viewport","components":[{"type":"RectTransform","sizeDelta":[200,100]},{"type":"RectMask2D"}],
        "children":[{"name":"Wide","position":[100,0],"components":[{"type":"RectTransform","sizeDelta":[400,100]},
                    {"type":"Image"}]},
                    {"name":"Away","position":[500,0],"components":[{"type":"RectTransform","sizeDelta":[100,100]},
                    {"type":"Image"},{"type":"Text","text":"x"}]}]})"));
    const RecordingPainter p = Render();
    ASSERT_EQ(p.tris.size(), 1u);  // "Away" is wholly outside
    EXPECT_TRUE(p.texts.empty());
    const Rect b = Bounds(p.tris[0]);
    // Not a point but the left edge and the width. Wide spans 440 to 840 and the viewport ends at
    // 640.
    ExpectNear({b.x, b.width}, {440, 200});
    // The left half of the picture is what shows.
    float uMax = 0;
    // The cut must move the uv along with the edge: (640 - 440) / 400 = 0.5. Were only the
    // positions clamped, u would still reach 1 and the picture would be squeezed.
    for (const Vertex& v : p.tris[0].vertices) uMax = std::max(uMax, v.uv.x);
    EXPECT_NEAR(uMax, 0.5f, 1e-4f);
}
