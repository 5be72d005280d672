/*
 * Drives buttons, sliders, toggles and scroll views with simulated touches and one mouse click,
 * then reads back their state. Each test loads a JSON layout, sends input at screen positions, and
 * checks the controls together with a probe component that records clicks and values. The numbers
 * assume the canvas centre at (540, 960) and one layout unit per screen unit, so moving or
 * resizing a layout entry means working out the touch positions again. The glide test also puts a
 * hand-driven clock in place of the real one.
 */
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

using namespace Engine;
using UiTest::UiProbe;

namespace {

// The fields are spliced in after a comma, so they must be a non-empty member list without a
// trailing comma.
std::string Rt(const char* fields) { return std::string(R"({"type":"RectTransform",)") + fields + "}"; }

// The controller, and a canvas with a button at the centre (200 x 100), a disabled
// button above it, a slider (600 wide) below it and a toggle at the bottom.
std::string ControlsLayout(const char* onClick = "UiProbe.Click") {
    // Positions count from the canvas centre with y upwards, so the controls sit at y 960, 1260,
    // 660 and 360. Both button handlers name a probe method, and onClick replaces the name for
    // Start alone.
    return std::string(R"({"name":"Ctrl","components":[{"type":"UiProbe"}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Start","components":[)") + Rt(R"("sizeDelta":[200,100])") +
           R"(,{"type":"Image"},{"type":"Button","onClick":")" + onClick + R"("}]},
        {"name":"Off","position":[0,300],"components":[)" + Rt(R"("sizeDelta":[200,100])") +
           R"(,{"type":"Image"},{"type":"Button","interactable":false,"onClick":"UiProbe.Click"}]},
        {"name":"Slider","position":[0,-300],"components":[)" + Rt(R"("sizeDelta":[600,40])") +
           R"(,{"type":"Image"},{"type":"Slider","value":0.5,"fillRect":"Fill Area/Fill",
              "handleRect":"Handle Slide Area/Handle","onValueChanged":"UiProbe.Value"}],"children":[
          {"name":"Fill Area","components":[)" + Rt(R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])") + R"(],
           "children":[{"name":"Fill","components":[)" + Rt(R"("anchorMin":[0,0],"anchorMax":[0,1],"sizeDelta":[0,0])") +
           R"(,{"type":"Image"}]}]},
          {"name":"Handle Slide Area","components":[)" + Rt(R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])") + R"(],
           "children":[{"name":"Handle","components":[)" + Rt(R"("sizeDelta":[40,0],"anchorMin":[0,0],"anchorMax":[0,1])") +
           R"(,{"type":"Image"}]}]}]},
        {"name":"Toggle","position":[0,-600],"components":[)" + Rt(R"("sizeDelta":[100,100])") +
           R"(,{"type":"Toggle","onValueChanged":"UiProbe.Value"}],"children":[
          {"name":"Background","components":[)" + Rt(R"("sizeDelta":[100,100])") + R"(,{"type":"Image"}],"children":[
            {"name":"Checkmark","components":[)" + Rt(R"("sizeDelta":[80,80])") + R"(,{"type":"Image"}]}]}]}]})";
}

class UiControls : public UiTest::UiFixture {
protected:
    // Looks the probe up on each call and dereferences it unchecked, so the loaded layout must
    // contain the Ctrl object.
    UiProbe& Probe() { return *Get<UiProbe>("Ctrl"); }
};

}  // namespace

TEST_F(UiControls, ButtonClicksOnlyWhenReleasedOverIt) {
    Load(ControlsLayout());
    auto* start = Get<Button>("Canvas/Start");
    auto* rt = Get<RectTransform>("Canvas/Start");
    int listened = 0;
    // Runs beside the handler named in the layout; one click must reach both.
    start->AddListener([&] { ++listened; });

    Touch(TouchPhase::Began, {540, 960});
    EXPECT_TRUE(start->isPressed());
    EXPECT_FLOAT_EQ(rt->feedbackScale, Button::PRESSED_SCALE);
    // Start covers x 440 to 640 and y 910 to 1010, so this small shift is still on it.
    Touch(TouchPhase::Stationary, {560, 970});
    EXPECT_EQ(Probe().clicks, 0);  // nothing until released
    Touch(TouchPhase::Ended, {560, 970});
    EXPECT_EQ(Probe().clicks, 1);
    EXPECT_EQ(listened, 1);
    EXPECT_FLOAT_EQ(rt->feedbackScale, 1);

    // Slid off before release: no click, and the feedback ends while outside.
    Touch(TouchPhase::Began, {540, 960});
    // y 1200 is above Start's top edge at 1010 and just short of Off, which begins at 1210.
    Touch(TouchPhase::Moved, {540, 1200});
    EXPECT_FLOAT_EQ(rt->feedbackScale, 1);
    Touch(TouchPhase::Ended, {540, 1200});
    // Went down elsewhere, released over it: no click either.
    Touch(TouchPhase::Began, {100, 100});
    Touch(TouchPhase::Ended, {540, 960});
    // A cancelled touch never clicks.
    Touch(TouchPhase::Began, {540, 960});
    Touch(TouchPhase::Canceled, {540, 960});
    // One check covers the three touches above: the count is still the 1 from the first click.
    EXPECT_EQ(Probe().clicks, 1);
    EXPECT_FALSE(start->isPressed());
}

TEST_F(UiControls, DisabledOrInactiveButtonIgnoresTouches) {
    Load(ControlsLayout());
    Tap({540, 1260});  // "Off"
    EXPECT_EQ(Probe().clicks, 0);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Off")->feedbackScale, 1);

    // The flag is changed after loading, so it has to be looked at when the touch comes, not once
    // at load.
    Get<Button>("Canvas/Off")->interactable = true;
    Tap({540, 1260});
    EXPECT_EQ(Probe().clicks, 1);

    Obj("Canvas/Start")->SetActive(false);
    Tap({540, 960});
    // Still 1, the click on Off: an inactive object takes no touch even though its rectangle is
    // where it was.
    EXPECT_EQ(Probe().clicks, 1);
}

TEST_F(UiControls, MouseClicksWhenPresent) {
    Load(ControlsLayout());
    input.mousePresent = true;
    // The press and the release go in as two separate frames at the same position, which together
    // make a click.
    input.mousePosition = {540, 960};
    input.mouseDown = input.mouseHeld = true;
    EventSystem::ProcessInput(*scene, input);
    input.BeginFrame();
    input.mouseHeld = false;
    input.mouseUp = true;
    EventSystem::ProcessInput(*scene, input);
    EXPECT_EQ(Probe().clicks, 1);
}

TEST_F(UiControls, MissingHandlerIsReportedOnceByName) {
    Load(ControlsLayout("UiProbe.Nope"));
    // The report comes from loading the layout; nothing has been tapped yet.
    EXPECT_EQ(Log::Count("UiProbe.Nope"), 1);
    int listened = 0;
    Get<Button>("Canvas/Start")->AddListener([&] { ++listened; });
    Tap({540, 960});
    // A handler name that leads nowhere must not stop the listeners added in code.
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(Probe().clicks, 0);

    // Registered later (a controller copied in after the layout): found at click time.
    int late = 0;
    // The callback takes a float even for a click, as handlers for value changes share this
    // signature.
    scene->RegisterHandler("UiProbe.Nope", [&](float) { ++late; });
    Tap({540, 960});
    EXPECT_EQ(late, 1);
}

TEST_F(UiControls, SliderFollowsPressAndDrag) {
    Load(ControlsLayout());
    auto* slider = Get<Slider>("Canvas/Slider");
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The fill shows the value through its right anchor: at 0.5 it reaches half the track.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);

    // The track runs from x 240 to 840; pressing a quarter along sets 0.25 at once.
    Touch(TouchPhase::Began, {390, 660});
    // (390 - 240) / 600 = 0.25, and the move to 690 gives (690 - 240) / 600 = 0.75.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Touch(TouchPhase::Moved, {690, 650});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Touch(TouchPhase::Moved, {2000, 650});  // past the end
    Touch(TouchPhase::Ended, {2000, 650});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1);
    // One call for each change: 0.25, 0.75 and 1. The release at the same place adds no fourth.
    ASSERT_EQ(Probe().values.size(), 3u);
    EXPECT_NEAR(Probe().values[0], 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(Probe().values[2], 1);

    // Grabbing the handle off-centre does not make it jump.
    slider->SetValue(0.5f);
    // The press is 10 right of the handle's centre at 540, and that offset is kept during the
    // drag. At 610 the value is therefore (610 - 10 - 240) / 600 = 0.6, not 0.617.
    Touch(TouchPhase::Began, {550, 660});  // handle spans 520..560
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Touch(TouchPhase::Moved, {610, 660});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    Touch(TouchPhase::Ended, {610, 660});

    slider->interactable = false;
    Drag({300, 660}, {800, 660});
    // The ignored drag would have ended near 0.93, so an unchanged 0.6 shows it had no effect.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(UiControls, ToggleFlipsAndShowsItsCheckmark) {
    Load(ControlsLayout());
    auto* toggle = Get<Toggle>("Canvas/Toggle");
    auto* check = Get<Image>("Canvas/Toggle/Background/Checkmark");
    // The layout says nothing about the starting state, so this is the default: on, with the
    // checkmark's image enabled.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled);
    // The Toggle object has no Image of its own. The tap falls on the images of its children and
    // still has to reach it.
    Tap({540, 360});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled);
    Tap({540, 360});
    EXPECT_TRUE(toggle->isOn());
    // The handler receives the new state as a number, 0 for off and 1 for on.
    EXPECT_EQ(Probe().values, (std::vector<float>{0, 1}));

    // Changes the state silently, so the SetIsOn after it finds nothing to change and the probe
    // still holds two values.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, no call
    EXPECT_EQ(Probe().values.size(), 2u);
}

namespace {

// A 400 x 400 viewport at the centre with 400 x 1200 content hung from its top;
// a button at the content's top, an image 1000 below it.
std::string ScrollLayout() {
    // On screen the viewport covers x 340 to 740 and y 760 to 1160. Item0 is centred at y 1110.
    // The layout does not name the content for the ScrollRect, which has to find it among its
    // children.
    return std::string(R"({"name":"Ctrl","components":[{"type":"UiProbe"}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Scroll View","components":[)") + Rt(R"("sizeDelta":[400,400])") +
           R"(,{"type":"Image"},{"type":"ScrollRect"}],"children":[
          {"name":"Viewport","components":[)" + Rt(R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])") + R"(],
           "children":[{"name":"Content","components":[)" +
           Rt(R"("anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,1200])") + R"(],"children":[
             {"name":"Item0","position":[0,-50],"components":[)" + Rt(R"("anchorMin":[0.5,1],"anchorMax":[0.5,1],"sizeDelta":[300,100])") +
             R"(,{"type":"Image"},{"type":"Button","onClick":"UiProbe.Click"}]},
             {"name":"Item9","position":[0,-1050],"components":[)" + Rt(R"("anchorMin":[0.5,1],"anchorMax":[0.5,1],"sizeDelta":[300,100])") +
             R"(,{"type":"Image"}]}]}]}]}]})";
}

}  // namespace

TEST_F(UiControls, ScrollViewDragsClampedAndClipsHits) {
    Load(ScrollLayout());
    auto* view = Get<ScrollRect>("Canvas/Scroll View");
    auto* content = Get<RectTransform>("Canvas/Scroll View/Viewport/Content");
    ASSERT_EQ(view->content, content);
    // 1 means the top of the content and 0 its end.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);

    // Item9 sits at screen y 1160 - 1050 = 110, outside the viewport (760..1160): not hit.
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(*scene, {540, 110}, hits);
    EXPECT_TRUE(hits.empty());

    // Starts inside the viewport but below Item0, whose lower edge is at 1060. The content follows
    // the finger one to one, so 300 up moves it by 300.
    Drag({540, 800}, {540, 1100});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
    EXPECT_EQ(Probe().clicks, 0);  // the drag began over nothing clickable; no click either way

    Drag({540, 800}, {540, 2800});  // far past the end
    // The content can travel its own height less the viewport's: 1200 - 400 = 800.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    // Item9 has moved up with the content, from 110 to 110 + 800 = 910.
    EventSystem::RaycastAll(*scene, {540, 910}, hits);  // Item9 scrolled into view
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name, "Item9");

    Drag({540, 1100}, {540, -3000});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);  // clamped at the top

    view->SetVerticalNormalizedPosition(0.5f);
    // Half of the 800 units of travel.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
}

TEST_F(UiControls, DraggingAScrollViewOverAButtonDoesNotClickIt) {
    Load(ScrollLayout());
    auto* content = Get<RectTransform>("Canvas/Scroll View/Viewport/Content");
    Drag({540, 1110}, {540, 1140});  // starts on Item0 and moves past the drag threshold
    EXPECT_EQ(Probe().clicks, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
    // The press shrank the button; once the scroll view takes the drag, the button must return to
    // full size.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Scroll View/Viewport/Content/Item0")->feedbackScale, 1);

    // The content moved up by 30, and Item0's centre with it, from 1110 to 1140.
    Tap({540, 1140});  // where the button is now
    EXPECT_EQ(Probe().clicks, 1);
    Touch(TouchPhase::Began, {540, 1140});
    Touch(TouchPhase::Moved, {540, 1144});  // a jitter below the threshold is still a click
    Touch(TouchPhase::Ended, {540, 1144});
    EXPECT_EQ(Probe().clicks, 2);
    // The small move must not scroll either, so the earlier 30 stands.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
}

TEST_F(UiControls, ScrollViewGlidesAfterReleaseAndStopsInside) {
    Load(ScrollLayout());
    FrameClock clock;
    // Frame times come from this clock, so the speed of the flick does not depend on how fast the
    // test runs.
    Time::Use(&clock);
    auto* content = Get<RectTransform>("Canvas/Scroll View/Viewport/Content");
    // A quick flick upwards: 60 units per frame at 30 frames per second.
    Touch(TouchPhase::Began, {540, 800});
    for (int i = 1; i <= 4; ++i) {
        clock.Advance(1.0f / 30);
        Touch(TouchPhase::Moved, {540, 800.0f + 60 * i});
        scene->Update();
    }
    Touch(TouchPhase::Ended, {540, 1040});
    // Four moves of 60 give 240. The later checks compare against this, since the glide starts
    // from here.
    const float released = content->anchoredPosition().y;
    EXPECT_FLOAT_EQ(released, 240);
    clock.Advance(1.0f / 30);
    scene->Update();
    // With the finger gone, one more frame still carries the content on in the direction of the
    // flick.
    EXPECT_GT(content->anchoredPosition().y, released);
    // 300 frames at 30 per second make ten seconds, ample time for the glide to end.
    for (int i = 0; i < 300; ++i) {
        clock.Advance(1.0f / 30);
        scene->Update();
    }
    // The velocity must reach exactly zero, so the glide really stops instead of fading without
    // end.
    EXPECT_EQ(Get<ScrollRect>("Canvas/Scroll View")->velocity, (Vector2{0, 0}));
    EXPECT_GE(content->anchoredPosition().y, released);
    EXPECT_LE(content->anchoredPosition().y, 800);
    // The clock is a local variable, so it is withdrawn before the test returns.
    Time::Use(nullptr);
}

// Entries are added in code after loading, so the row has to be laid out from children the file
// never named. This layout has no Ctrl object, so Probe must not be called here.
TEST_F(UiControls, LayoutGroupRowFeedsAHorizontalScrollView) {
    // A 400-wide view whose content is a row of 200-wide entries, 10 apart, padded 20 at the left.
    Load(std::string(R"({"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Scroll View","components":[)") + Rt(R"("sizeDelta":[400,200])") +
         R"(,{"type":"ScrollRect","horizontal":true,"vertical":false}],"children":[
          {"name":"Viewport","components":[)" + Rt(R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])") + R"(],
           "children":[{"name":"Content","components":[)" +
           Rt(R"("anchorMin":[0,0],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[0,0])") +
           R"(,{"type":"HorizontalLayoutGroup","spacing":10,"paddingLeft":20,"fitContent":true}]}]}]}]})");
    GameObject* content = Obj("Canvas/Scroll View/Viewport/Content");
    for (int i = 0; i < 5; ++i) {
        GameObject* e = scene->CreateObject("Book(Clone)", &content->transform);
        auto* rt = e->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 150};
        e->AddComponent<Image>();
    }
    content->transform.GetChild(3)->gameObject()->SetActive(false);  // hidden entries take no room

    auto* view = Get<ScrollRect>("Canvas/Scroll View");
    view->SetHorizontalNormalizedPosition(0);
    auto* crt = content->GetComponent<RectTransform>();
    // Four visible entries have three gaps between them: 20 + 800 + 30 = 850. The hidden one adds
    // neither its width nor a gap.
    EXPECT_FLOAT_EQ(crt->rect().width, 20 + 4 * 200 + 3 * 10);
    Vector3 k[4];
    content->transform.GetChild(1)->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(k);
    // Corner 0 is the bottom left and corner 1 the top left. The view is 400 wide around x 540, so
    // its left edge is at 340, and the second entry starts at 340 + 20 + 210 = 570.
    EXPECT_FLOAT_EQ(k[0].x, 340 + 20 + 210);  // the view's left edge + padding + one entry and a gap
    EXPECT_FLOAT_EQ(k[1].y, 1060);            // hung from the top

    view->SetHorizontalNormalizedPosition(1);
    // The row is 850 wide in a view of 400, so showing its end shifts it left by 450.
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, 400 - 850.0f);
    std::vector<RaycastResult> hits;
    // The last entry spans 650 to 850 in the row, which is x 540 to 740 on screen after the shift.
    // It hangs from y 1060 down to 910, so the point lies inside it.
    EventSystem::RaycastAll(*scene, {730, 1000}, hits);  // the last entry at the right edge
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, content->transform.GetChild(4)->gameObject());
}
