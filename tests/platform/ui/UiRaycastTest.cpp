/*
 * Casts points at one fixed two-canvas layout and compares the names of the objects hit, topmost
 * first. Each test loads the layout, changes active flags, a group or a transform, and casts again
 * without reloading. The points suit a 1080 x 1920 screen, where Panel spans x 340 to 740 and
 * Button 440 to 640.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// Back covers the screen; Panel (400 x 400) holds Button (200 x 100) with a Label;
// Hidden is inactive; Front has raycastTarget false; a second canvas comes later.
constexpr const char* LAYOUT = R"(
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Back","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
                                 {"type":"Image","color":[0,0,0,0]}]},
    {"name":"Panel","components":[{"type":"RectTransform","sizeDelta":[400,400]},{"type":"Image"}],"children":[
      {"name":"Button","components":[{"type":"RectTransform","sizeDelta":[200,100]},{"type":"Image"}],"children":[
        {"name":"Label","components":[{"type":"RectTransform","sizeDelta":[200,100]},{"type":"Text","text":"OK"}]}]}]},
    {"name":"Hidden","active":false,"components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"Image"}]},
    {"name":"Front","components":[{"type":"RectTransform","sizeDelta":[100,100]},
                                  {"type":"Image","raycastTarget":false}]}]},
  {"name":"Overlay","components":[{"type":"Canvas"}],"children":[
    {"name":"Badge","position":[-300,0],"components":[{"type":"RectTransform","sizeDelta":[100,100]},{"type":"Image"}]}]}
)";

class UiRaycast : public UiTest::UiFixture {
protected:
    // `hits` is reused between calls, so the expected lists hold only if RaycastAll drops the
    // earlier results.
    std::vector<std::string> HitNames(Vector2 at) {
        EventSystem::RaycastAll(*scene, at, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->name);
        return names;
    }
    std::vector<RaycastResult> hits;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(UiRaycast, TopmostFirstAndOnlyActiveTargets) {
    Load(LAYOUT);
    EXPECT_EQ(HitNames({540, 960}), (Names{"Button", "Panel", "Back"}));  // Front and the Label are no targets
    // Back's colour has alpha 0 and it is still hit: being invisible does not stop an image from
    // taking touches.
    EXPECT_EQ(HitNames({100, 100}), (Names{"Back"}));
    EXPECT_EQ(HitNames({240, 960}), (Names{"Badge", "Back"}));  // a later canvas is above an earlier one

    Obj("Canvas/Hidden")->SetActive(true);
    // Hidden comes after Panel among the siblings, so once active it lies above the whole Panel
    // subtree. Front is still no target.
    Get<Text>("Canvas/Panel/Button/Label")->raycastTarget = true;
    EXPECT_EQ(HitNames({540, 960}), (Names{"Hidden", "Label", "Button", "Panel", "Back"}));

    Obj("Canvas/Panel")->SetActive(false);
    Obj("Canvas/Hidden")->SetActive(false);
    EXPECT_EQ(HitNames({540, 960}), (Names{"Back"}));  // an inactive parent hides its children too
}

TEST_F(UiRaycast, CanvasGroupCanLetTouchesThrough) {
    Load(LAYOUT);
    // The group sits on Panel, yet Button below it must let the touch through as well.
    Obj("Canvas/Panel")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitNames({540, 960}), (Names{"Back"}));
}

TEST_F(UiRaycast, HitsFollowScaleAndRotation) {
    Load(LAYOUT);
    GameObject* button = Obj("Canvas/Panel/Button");
    // 630 is 90 px right of the centre, inside the half width of 100. Back fills the screen, so
    // front() has a name to take.
    EXPECT_EQ(HitNames({630, 960}).front(), "Button");
    button->transform.localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(HitNames({630, 960}).front(), "Panel");  // now only 100 wide
    // Undo the scale first, so that the next hits depend on the rotation alone.
    button->transform.localScale = {1, 1, 1};
    button->transform.localEulerAngles = {0, 0, 90};  // 100 wide, 200 high
    EXPECT_EQ(HitNames({540, 1050}).front(), "Button");
    EXPECT_EQ(HitNames({630, 960}).front(), "Panel");
}
