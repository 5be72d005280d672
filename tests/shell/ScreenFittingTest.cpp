/*
 * Runs headless apps on screens of several shapes and safe areas and checks where the UI ends up,
 * in pixels or canvas units. Screen builds the options; SafePanel is a one-panel scene for
 * SafeAreaAdjustor alone, while the header and mask tests load the real home scene. The fitting
 * happens in a frame, so the tests step the app after loading or after changing the screen, and
 * then read sizes and positions. Screen y runs from the bottom, so a top inset is the screen
 * height minus the safe area's yMax.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/App.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/headless/PngStats.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/HomeSceneCtrl.h"
#include "scene/HomeSceneStateTestSupport.h"
#include "shell/GameComponents.h"
#include "shell/SafeAreaAdjustor.h"
#include "support/HeadlessOptions.h"
#include "ui/puzzle/PuzzleUICtrl.h"

namespace {

Engine::AppOptions Screen(int width, int height, std::optional<Engine::Rect> safe) {
    Engine::AppOptions o = testsupport::HeadlessOptions();
    o.screenWidth = width;
    o.screenHeight = height;
    o.safeArea = safe;
    return o;
}

// A canvas with one full-screen panel fitted by SafeAreaAdjustor.
struct SafePanel {
    SafePanel(int width, int height, Engine::Rect safe) : app(Screen(width, height, safe)) {
        RegisterGameComponents();
        app.LoadSceneFromText("Safe", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],
            "children":[{"name":"PanelSafeArea","components":[{"type":"RectTransform","anchorMin":[0,0],
            "anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"SafeAreaAdjustor"}]}]}]})");
    }
    Engine::RectTransform& panel() {
        return *app.scene()->Find("Canvas/PanelSafeArea")->GetComponent<Engine::RectTransform>();
    }
    Engine::App app;
};

// The screen y (pixels, origin bottom left) of the top edge of a UI element.
float ScreenTop(Engine::GameObject* obj) {
    // FrameOf gives the element's rect in its own space and the matrix from there to screen
    // pixels. An x of 0 serves for an unrotated element, whose top edge has a single y.
    const auto f = Engine::RectTransform::FrameOf(obj->transform);
    return f.toScreen.MultiplyPoint({0, f.rect.yMax(), 0}).y;
}

}  // namespace

// Anchors are the safe area's corners divided by the screen size. For 1080 x 2340 with y 102 and
// height 2136, min y is 102 / 2340 = 0.04359 and max y is (102 + 2136) / 2340 = 0.95641. Side
// insets work alike in x: 132 / 2340 = 0.05641 and 2208 / 2340 = 0.94359.
TEST(SafeAreaAdjustor, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    struct Case {
        const char* what;
        int w, h;
        Engine::Rect safe;
        Engine::Vector2 min, max;
        const char* anchorLine;
    };
    const Case cases[] = {
        {"whole screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}, "anchorMin:(0, 0)   anchorMax:(1, 1)"},
        {"tall phone with insets", 1080, 2340, {0, 102, 1080, 2136}, {0, 0.043590f}, {1, 0.956410f},
         "anchorMin:(0, 0.0435897)   anchorMax:(1, 0.95641)"},
        {"side insets (landscape-like)", 2340, 1080, {132, 0, 2076, 1080}, {0.056410f, 0}, {0.943590f, 1}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The log outlives the app of a case, so it is emptied for each one; the counts after the
        // loop then see the last case, the side insets, alone.
        Engine::Log::Clear();
        SafePanel s(k.w, k.h, k.safe);
        s.app.StepFrames(1);
        EXPECT_NEAR(s.panel().anchorMin.x, k.min.x, 1e-5);
        EXPECT_NEAR(s.panel().anchorMin.y, k.min.y, 1e-5);
        EXPECT_NEAR(s.panel().anchorMax.x, k.max.x, 1e-5);
        EXPECT_NEAR(s.panel().anchorMax.y, k.max.y, 1e-5);
        EXPECT_EQ(s.panel().sizeDelta, (Engine::Vector2{0, 0}));  // offsets stay as laid out
        if (k.anchorLine) {
            EXPECT_EQ(Engine::Log::Count(k.anchorLine), 1);
        }
    }
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:132, 0"), 1);
    EXPECT_EQ(Engine::Log::Count("safeAreaSize:2076, 1080"), 1);
}

TEST(SafeAreaAdjustor, FollowsAChangedSafeAreaAndIsQuietOtherwise) {
    Engine::Log::Clear();
    SafePanel s(1080, 2340, {0, 102, 1080, 2136});
    s.app.StepFrames(1);
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:"), 1);
    s.app.StepFrames(10);
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:"), 1);  // unchanged: no work, no lines
    EXPECT_EQ(Engine::Log::Count("anchorMin:"), 1);

    // The device rotates the notch away, say, and then back: each change is applied once.
    s.app.screen().safeArea = {0, 0, 1080, 2340};
    // Three frames for one change: the count goes from 1 to 2, not to 4, so the new area is
    // applied once.
    s.app.StepFrames(3);
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:"), 2);
    EXPECT_EQ(Engine::Log::Count("safeAreaSize:1080, 2340"), 1);
    EXPECT_NEAR(s.panel().anchorMin.y, 0, 1e-6);
    EXPECT_NEAR(s.panel().anchorMax.y, 1, 1e-6);
    s.app.screen().safeArea = {0, 102, 1080, 2136};
    s.app.StepFrames(1);
    EXPECT_EQ(Engine::Log::Count("safeAreaPos:"), 3);
    EXPECT_NEAR(s.panel().anchorMin.y, 0.0435897f, 1e-5);
}

// Without a top inset the home header is 150 canvas units high and the puzzle header 240; the
// inset is added to both. With the 140 px notch, 2340 - (60 + 2140) = 140 gives 290 and 380, and
// the 60 px bar adds nothing. On the 540 px wide screen a pixel is two canvas units, so 60 px
// become 120 and the heights 270 and 360.
TEST(HomeHeaders, GrowByTheInsetAtTheTopOnly) {
    struct Case {
        const char* what;
        int w, h;
        std::optional<Engine::Rect> safe;
        float home, puzzle;
    };
    const Case cases[] = {
        {"120 px notch at the top only", 1080, 1920, Engine::Rect{0, 0, 1080, 1800}, 270, 360},
        {"120 px bar at the bottom only", 1080, 1920, Engine::Rect{0, 120, 1080, 1800}, 150, 240},
        {"tall phone, 102 px each end", 1080, 2340, Engine::Rect{0, 102, 1080, 2136}, 252, 342},
        {"tall phone, 140 px notch, 60 px bar", 1080, 2340, Engine::Rect{0, 60, 1080, 2140}, 290, 380},
        // Half-size pixels: the same inset in canvas units.
        {"half-size screen, 60 px notch", 540, 960, Engine::Rect{0, 0, 540, 900}, 270, 360},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Engine::App app(Screen(k.w, k.h, k.safe));
        RegisterGameComponents();
        app.LoadScene("HomeScene");
        app.StepFrames(1);
        HomeSceneCtrl& c = *app.scene()->FindComponent<HomeSceneCtrl>();
        EXPECT_NEAR(c.HomeHeader->GetComponent<Engine::RectTransform>()->sizeDelta.y, k.home, 1e-3);
        EXPECT_NEAR(c.PuzzleHeader->GetComponent<Engine::RectTransform>()->sizeDelta.y, k.puzzle, 1e-3);
        // Nothing of the coin counter row, nor of the stage's header texts and
        // timer, lies under the inset.
        const float safeTop = k.safe->yMax();
        for (const char* path : {"Canvas/ObjHomeUI/HomeHeader/IconCoin", "Canvas/ObjHomeUI/HomeHeader/CoinCounterText",
                                 "Canvas/ObjGameUI/PanelHeader/PanelStageInfo/TextTreeName",
                                 "Canvas/ObjGameUI/PanelHeader/PanelStageInfo/TextStageLevel",
                                 "Canvas/ObjGameUI/PanelHeader/PlayTimer", "Canvas/ObjGameUI/PanelHeader/BtnHowToPlay"}) {
            Engine::GameObject* obj = app.scene()->Find(path);
            ASSERT_NE(obj, nullptr) << path;
            // Screen y grows upwards, so a top edge at or below safeTop is clear of the inset; in
            // the first case safeTop is 1800.
            EXPECT_LE(ScreenTop(obj), safeTop + 1e-3f) << path;
        }
    }
}

TEST(HomeHeaders, TheClockComesBackToItsPlaceBelowANotch) {
    // 140 px notch: the header's row sits lower than in the first frame's layout.
    Engine::App app(Screen(1080, 2340, Engine::Rect{0, 0, 1080, 2200}));
    RegisterGameComponents();
    app.LoadScene("HomeScene");
    app.StepFrames(1);
    PuzzleUICtrl& ui = *app.scene()->FindComponent<HomeSceneCtrl>()->puzzleUICtrl;
    Engine::GameObject* icon = ui.ProgressIcon->gameObject();
    Engine::GameObject* bar = app.scene()->Find("Canvas/ObjGameUI/PanelHeader/PlayTimer");
    // The rest height is read after a stepped frame; read earlier, it could still be that of the
    // layout without the notch.
    const float rest = ScreenTop(icon);
    EXPECT_LE(rest, 2200.0f);
    // Low time, then time again (a continue): the alert and the burst end at rest.
    ui.SetPlayTimerProgress(0.1f);
    app.StepFrames(5);
    ui.SetPlayTimerProgress(1);
    // No frame runs between the call and this check, so the icon must be back at once, not ease
    // there later.
    EXPECT_NEAR(ScreenTop(icon), rest, 0.5f);
    ui.orderBurstPlayTimerIcon();
    app.StepFrames(30 * 4);
    EXPECT_NEAR(ScreenTop(icon), rest, 0.5f);
    EXPECT_LE(ScreenTop(bar), 2200.0f);
}

TEST(HomeHeaders, TheTutorialHandSitsByItsButtonBesideANotch) {
    // 1080 x 2340 with a 140 px notch: the safe area's centre is not the screen's,
    // yet the hand keeps its place by the start button as on the reference screen.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("popurino-hand-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Starts a new app with the given screen and measures from the button's centre to the hand's,
    // in pixels. The app ends with the call, so the offset is returned by value and no pointer
    // into the scene leaves.
    auto handFromButton = [&dir](int w, int h, std::optional<Engine::Rect> safe) {
        // Both runs share the data folder, so the save of the first is removed to give the second
        // the same start.
        std::filesystem::remove_all(dir / "save");
        Engine::AppOptions o = Screen(w, h, safe);
        o.dataDir = dir.string();
        Engine::App app(o);
        RegisterGameComponents();
        app.LoadScene("HomeScene");
        HomeSceneCtrl* c = nullptr;
        // c is null until a frame has been stepped, hence the check before stateScene. The limit
        // of 400 frames turns a scene that never idles into a failure instead of an endless loop.
        for (int i = 0; i < 400 && !(c && c->stateScene == 100); ++i) {
            app.StepFrames(1);
            c = app.scene()->FindComponent<HomeSceneCtrl>();
        }
        EXPECT_EQ(c->stateScene, 100);
        auto centre = [](Engine::GameObject* obj) {
            const auto f = Engine::RectTransform::FrameOf(obj->transform);
            return f.toScreen.MultiplyPoint({f.rect.center().x, f.rect.center().y, 0});
        };
        const Engine::Vector3 hand = centre(c->ImageHandTap);
        const Engine::Vector3 button = centre(app.scene()->Find("Canvas/ObjHomeUI/HomeMain/ButtonPuzzleStart"));
        return Engine::Vector2{hand.x - button.x, hand.y - button.y};
    };
    const Engine::Vector2 reference = handFromButton(1080, 1920, std::nullopt);
    const Engine::Vector2 notched = handFromButton(1080, 2340, Engine::Rect{0, 0, 1080, 2200});
    // Both screens are 1080 wide, so a pixel is the same canvas length on both and the offsets
    // compare directly.
    EXPECT_NEAR(notched.x, reference.x, 0.5f);
    EXPECT_NEAR(notched.y, reference.y, 0.5f);
    std::filesystem::remove_all(dir);
}

TEST(WindowMasks, CoverTheWholeScreenOfAnyShape) {
    // A window made wide (more canvas units across than screen pixels) and one
    // made taller later: every window's dim reaches all four screen edges.
    Engine::App app(Screen(1200, 1000, std::nullopt));
    RegisterGameComponents();
    app.LoadScene("HomeScene");
    app.StepFrames(1);
    // Maps the lower left and upper right corners of a mask to pixels; for an unrotated rectangle
    // these two bound it. Half a pixel of slack allows for rounding, and a mask larger than the
    // screen passes too.
    auto expectCovered = [&app](int w, int h) {
        for (const char* path : {"Canvas/ObjHomeUI/SettingsMask", "Canvas/ObjHomeUI/UpgradeMask",
                                 "Canvas/ObjHomeUI/UpgradeMask/RankupMask", "Canvas/ObjHomeUI/UpgradeMask/RankupNgMask",
                                 "Canvas/ObjHomeUI/LibralyMask", "Canvas/ObjHomeUI/ScoreRankingMask",
                                 "Canvas/ObjHomeUI/HowtoMask", "Canvas/ObjHomeUI/RefreshMask",
                                 "Canvas/ObjHomeUI/AddCoinMask", "Canvas/ObjGameUI/PanelMaskComfirmReward",
                                 "Canvas/ObjGameUI/ScoreResult", "Canvas/ObjGameUI/PanelMaskResultS",
                                 "Canvas/ObjGameUI/PanelMaskResultF", "Canvas/ObjGameUI/PanelMaskHowto"}) {
            SCOPED_TRACE(path);
            Engine::GameObject* obj = app.scene()->Find(path);
            ASSERT_NE(obj, nullptr);
            const auto f = Engine::RectTransform::FrameOf(obj->transform);
            const Engine::Vector3 lo = f.toScreen.MultiplyPoint({f.rect.xMin(), f.rect.yMin(), 0});
            const Engine::Vector3 hi = f.toScreen.MultiplyPoint({f.rect.xMax(), f.rect.yMax(), 0});
            EXPECT_LE(lo.x, 0.5f);
            EXPECT_LE(lo.y, 0.5f);
            EXPECT_GE(hi.x, w - 0.5f);
            EXPECT_GE(hi.y, h - 0.5f);
        }
    };
    expectCovered(1200, 1000);
    // Edits the running app's screen in place. The safe area is a field of its own in pixels, so
    // it is set along with the size, and the next frame lets the layout follow.
    Engine::ScreenInfo& screen = *Engine::Screen::Current();
    screen.width = 1400;
    screen.height = 900;
    screen.safeArea = {0, 0, 1400, 900};
    app.StepFrames(1);
    expectCovered(1400, 900);
}

TEST(HomeHeaders, NothingOfTheCoinCounterIsDrawnUnderATopNotch) {
    // 1080 x 1920 with a 120 px notch. The header is translucent over the sky, so
    // the frame is compared with the same frame without the counter row: the rows
    // under the notch must not change, the rows below must.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("popurino-notch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Engine::AppOptions o = Screen(1080, 1920, Engine::Rect{0, 0, 1080, 1800});
    o.dataDir = dir.string();
    Engine::App app(o);
    RegisterGameComponents();
    app.LoadScene("HomeScene");
    app.StepFrames(10);
    // The frames as drawn, read back at the end of a frame.
    auto capture = [&app] {
        Engine::PixelImage image;
        // The request is served at the end of the next frame, so the step must come before the
        // return. The callback copies the pixels into the local image, which is still alive then.
        app.CaptureAtEndOfFrame({0, 0, 1080, 1920}, [&image](const Engine::PixelImage& i) { image = i; });
        app.StepFrames(1);
        return image;
    };
    const Engine::PixelImage with = capture();
    for (const char* path : {"Canvas/ObjHomeUI/HomeHeader/IconCoin", "Canvas/ObjHomeUI/HomeHeader/CoinCounterText"})
        app.scene()->Find(path)->SetActive(false);
    const Engine::PixelImage without = capture();
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    // The loop below uses a fixed row length of 1080 for both buffers, so width and equal size are
    // settled first.
    ASSERT_EQ(with.width, 1080);
    int changedUnder = 0, changedBelow = 0;
    // Rows count from the top of the picture here, unlike screen y. Rows 0 to 119 lie under the
    // notch; 120 to 299 reach past the header's lower edge, which is at 270.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 1080; ++x) {
            const size_t at = (static_cast<size_t>(y) * 1080 + x) * 4;
            if (std::memcmp(&with.rgba[at], &without.rgba[at], 4) != 0) ++(y < 120 ? changedUnder : changedBelow);
        }
    EXPECT_EQ(changedUnder, 0);
    // Shows that the comparison can see the counter at all; two captures that never differ would
    // satisfy the check above.
    EXPECT_GT(changedBelow, 100);
    // A save still running could write into the data folder, so the last one is waited for before
    // the folder is removed. back() needs at least one task in the list.
    app.scene()->FindComponent<HomeSceneCtrl>()->saveTaskList.back().Wait();
    std::filesystem::remove_all(dir);
}
