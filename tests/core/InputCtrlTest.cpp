#include <gtest/gtest.h>

#include <memory>

#include "core/InputCtrl.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

using Engine::TouchPhase;
using Quorbel::InputCtrl;

namespace {

// Two UI buttons at the top of the screen and a board object with a collider in
// the middle, on a 1080 x 1920 screen.
constexpr const char* kLayout = R"({"objects":[
  {"name":"Main Camera","position":[0,0,-10],"components":[{"type":"Camera","size":9.6}]},
  {"name":"Insect","position":[0,0,0],"components":[{"type":"BoxCollider2D","size":[2,2]}]},
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"name":"BookA","position":[-200,800],"components":[{"type":"RectTransform","sizeDelta":[200,200]},{"type":"Image"}]},
    {"name":"BookB","position":[200,800],"components":[{"type":"RectTransform","sizeDelta":[200,200]},{"type":"Image"}]}]}]})";

class InputCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterEngineComponents();
        Engine::Screen::Use(&screen);
        Engine::Time::Use(&clock);
        Engine::Input::Use(&input);
        scene = Engine::LoadSceneText("InputTest", kLayout);
        Engine::SceneManager::SetActive(scene.get());
        Engine::Log::Clear();
    }
    void TearDown() override {
        Engine::SceneManager::SetActive(nullptr);
        Engine::Input::Use(nullptr);
        Engine::Time::Use(nullptr);
        Engine::Screen::Use(nullptr);
    }

    // One frame of `seconds` with the first finger in `phase` at (x, y).
    void Frame(TouchPhase phase, float x, float y, float seconds = 1.0f / 30) {
        input.BeginFrame();
        input.touchCount = 1;
        input.touches[0] = {0, {x, y}, phase};
        clock.Advance(seconds);
        ctrl.Update();
    }
    void Tap(float x0, float y0, int holdFrames, float holdSeconds, float x1, float y1) {
        Frame(TouchPhase::Began, x0, y0);
        for (int i = 0; i < holdFrames; ++i) Frame(TouchPhase::Moved, x0, y0, holdSeconds / holdFrames);
        Frame(TouchPhase::Ended, x1, y1);
    }

    Engine::ScreenInfo screen;
    Engine::FrameClock clock;
    Engine::InputState input;
    std::unique_ptr<Engine::Scene> scene;
    InputCtrl ctrl;
};

// Screen points: the board's insect sits at the centre; the books near the top.
constexpr float kBoardX = 540, kBoardY = 960;
constexpr float kBookAX = 340, kBookBX = 740, kBookY = 1760;

}  // namespace

TEST_F(InputCtrlTest, TapOrLongTapByHoldTime) {
    // Hold frames of 1/8 s add up exactly, so 1.0 s is exactly on the limit.
    struct Case { int holdFrames; float held; bool tap; bool longTap; };
    const Case cases[] = {{4, 0.5f, true, false}, {8, 1.0f, true, false}, {10, 1.2f, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        Tap(kBoardX, kBoardY, c.holdFrames, c.held, kBoardX, kBoardY);
        EXPECT_FLOAT_EQ(ctrl.mCountOn, c.held);
        EXPECT_TRUE(ctrl.mIsInputUp());
        EXPECT_EQ(ctrl.mIsInputTap(), c.tap);
        EXPECT_EQ(ctrl.mIsInputLongTap(), c.longTap);
        EXPECT_EQ(ctrl.mObjDown, scene->Find("Insect"));
        EXPECT_EQ(ctrl.mObjUp, scene->Find("Insect"));
    }
    EXPECT_TRUE(Engine::Log::Contains("MouseButtonLongTap"));
    EXPECT_TRUE(Engine::Log::Contains("RayHit:Insect"));
}

TEST_F(InputCtrlTest, TouchOnUiNeverReachesTheBoard) {
    Frame(TouchPhase::Began, kBookAX, kBookY);
    EXPECT_FALSE(ctrl.mIsInputDown());
    EXPECT_EQ(ctrl.mObjDown, scene->Find("Canvas/BookA"));
    EXPECT_TRUE(Engine::Log::Contains("EventSystemHit:BookA"));
    Frame(TouchPhase::Ended, kBookAX, kBookY);
    EXPECT_TRUE(ctrl.mIsInputTap());  // same button at both ends

    // Ending on another entry than it began on is neither a tap nor a long tap.
    Tap(kBookAX, kBookY, 2, 0.1f, kBookBX, kBookY);
    EXPECT_EQ(ctrl.mObjUp, scene->Find("Canvas/BookB"));
    EXPECT_FALSE(ctrl.mIsInputTap());
    EXPECT_FALSE(ctrl.mIsInputLongTap());

    // Empty board at both ends: "none" equals "none", so it is a tap.
    Tap(100, 300, 1, 0.1f, 120, 300);
    EXPECT_TRUE(ctrl.mIsInputDown() == false && ctrl.mIsInputTap());
    EXPECT_EQ(ctrl.mObjDown, nullptr);
}

TEST_F(InputCtrlTest, HistoryKeepsTheLastSixPositionsAndGivesTheFlick) {
    Frame(TouchPhase::Began, 100, 100);
    EXPECT_TRUE(ctrl.mIsInputDown());
    for (int i = 1; i <= 8; ++i) Frame(TouchPhase::Moved, 100.0f + 10 * i, 100);
    EXPECT_EQ(ctrl.mInputPosCount, 6);
    EXPECT_EQ(ctrl.mInputPosList[0].x, 130);  // the down position and the first holds are gone
    EXPECT_EQ(ctrl.mInputPosList[5].x, 180);
    Frame(TouchPhase::Ended, 500, 100);  // the release point is not part of the history
    EXPECT_FLOAT_EQ(ctrl.mFlickPower.x, (180.0f - 130.0f) / 6);
    EXPECT_FLOAT_EQ(ctrl.mFlickPower.y, 0);

    // Down and up in consecutive frames: a history of one and no flick.
    Frame(TouchPhase::Began, 100, 100);
    Frame(TouchPhase::Ended, 300, 100);
    EXPECT_EQ(ctrl.mInputPosCount, 1);
    EXPECT_EQ(ctrl.mFlickPower, Engine::Vector3());
    EXPECT_FLOAT_EQ(ctrl.mCountOn, 0);
}

TEST_F(InputCtrlTest, OnlyTheFirstFingerCountsAndFlagsLastOneFrame) {
    Frame(TouchPhase::Began, kBoardX, kBoardY);
    // A second finger comes and goes while the first is held.
    input.BeginFrame();
    input.touchCount = 2;
    input.touches[1] = {1, {kBookAX, kBookY}, TouchPhase::Began};
    clock.Advance(1.0f / 30);
    ctrl.Update();
    EXPECT_TRUE(ctrl.mIsInputOn());
    EXPECT_FALSE(ctrl.mIsInputDown());
    EXPECT_EQ(ctrl.mObjDown, scene->Find("Insect"));
    EXPECT_EQ(ctrl.mInputPos, Engine::Vector3(kBoardX, kBoardY, 0));

    input.BeginFrame();
    input.touchCount = 0;
    clock.Advance(1.0f / 30);
    ctrl.Update();
    EXPECT_FALSE(ctrl.mIsInputOn() || ctrl.mIsInputDown() || ctrl.mIsInputUp() || ctrl.mIsInputTap());
}

TEST_F(InputCtrlTest, MouseStandsInForTheFingerOnTheDesktop) {
    input.mousePresent = true;
    auto mouseFrame = [&](bool down, bool held, bool up) {
        input.BeginFrame();
        input.mousePosition = {kBoardX, kBoardY};
        input.mouseDown = down;
        input.mouseHeld = held;
        input.mouseUp = up;
        clock.Advance(0.1f);
        ctrl.Update();
    };
    mouseFrame(true, true, false);  // the down frame is also a held frame
    EXPECT_TRUE(ctrl.mIsInputDown() && ctrl.mIsInputOn());
    EXPECT_FLOAT_EQ(ctrl.mCountOn, 0.1f);
    mouseFrame(false, false, true);
    EXPECT_TRUE(ctrl.mIsInputUp() && ctrl.mIsInputTap());
}
