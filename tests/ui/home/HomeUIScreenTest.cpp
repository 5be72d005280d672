// The home screen as the player sees it: where its buttons sit, and pictures of
// the screen at three tree ranks and of every window. Set POPURINO_SHOT_DIR to
// keep the pictures.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/PngStats.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scene/HomeSceneStateTestSupport.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;

namespace {

constexpr float MIN_BUTTON = 120;  // reference pixels a finger needs

// Corner 0 is the lower left and corner 2 the upper right, so their difference gives the size. The
// result is in screen pixels, which the tests compare directly with reference pixels on a screen
// of 1080 x 1920.
Engine::Rect ScreenRect(Engine::GameObject* obj) {
    Engine::Vector3 c[4];
    obj->GetComponent<Engine::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans of 0
// to 120 and 120 to 240 are clear of each other.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The largest square the home board's insects can cover, over every board edge.
Engine::Rect HomeBoardRect(HomeSceneCtrl& c) {
    const Engine::Vector3 centre = c.PuzzleBoard->transform.position();
    const float s = c.PuzzleBoard->transform.localScale.x;
    // Both the number of cells and the scale of the floor change with n, so the widest board need
    // not be the one with the most cells. Each size is measured and the largest half width kept.
    float half = 0;
    for (int n = 4; n <= HomeSceneCtrl::FLOOR_SIZE_MAX; ++n)
        half = std::max(half, n * HomeSceneCtrl::FLOOR_PANEL_SIZE * HomeSceneCtrl::FloorScaleForSize(n) * s / 2);
    // The board lives in world space and the buttons in screen space. Projecting two opposite
    // corners through the main camera brings them into the same units.
    Engine::Camera* cam = Engine::Camera::main();
    const Engine::Vector3 lo = cam->WorldToScreenPoint({centre.x - half, centre.y - half, 0});
    const Engine::Vector3 hi = cam->WorldToScreenPoint({centre.x + half, centre.y + half, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class HomeUIScreenTest : public HomeSceneStateTest {
protected:
    // A failed ASSERT here leaves only this helper, and the calling test goes on. The directory
    // named by the variable must already exist, because copy_file does not create it and throws on
    // failure.
    void Shoot(HomeApp& home, const std::string& name) {
        const std::filesystem::path file = dir / name;
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(home.app.SaveScreenshot(file.string()));
        EXPECT_TRUE(Engine::PngStats::Read(file.string()).notBlank()) << name;
        if (const char* keep = std::getenv("POPURINO_SHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace

TEST_F(HomeUIScreenTest, HomeButtonsAreLargeAndClearOfTheBoardTheBoyAndEachOther) {
    HomeApp home(dir, 3, T0());
    home.save().tutorialState = 1000;
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    // The boy and his balloon have to be showing before their rectangles are used as obstacles.
    ui.ActivateKenBoy(0);
    home.app.StepFrames(1);

    // The boy's balloon stays below the board, so his line never hides an insect.
    EXPECT_FALSE(Overlap(ScreenRect(ui.kenTalkBalloon->gameObject()), HomeBoardRect(c)));

    const char* names[] = {"ButtonUpgrade", "IconLibraly",  "ButtonScore",  "ButtonHowToPlay", "ButtonSettings",
                           "ButtonPuzzleRefresh", "ButtonAddCoin", "ButtonShare", "ButtonReview",
                           "ButtonContact", "ButtonRecomend"};
    // The other buttons are looked up beneath the parent of the start button.
    Engine::GameObject* main = ui.ButtonPuzzleStart->transform.parent()->gameObject();
    std::vector<Engine::Rect> buttons;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Engine::GameObject* b = main->Find(name);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->GetComponent<Engine::Button>(), nullptr);
        const Engine::Rect r = ScreenRect(b);
        EXPECT_GE(r.width, MIN_BUTTON);
        EXPECT_GE(r.height, MIN_BUTTON);
        // Within the screen and in its lower two thirds, where a thumb reaches.
        EXPECT_GE(r.xMin(), 0);
        EXPECT_LE(r.xMax(), 1080);
        EXPECT_GE(r.yMin(), 0);
        // Heights count from the bottom of the screen, so the limit is 1280 of 1920.
        EXPECT_LE(r.yMax(), 1920 * 2 / 3.0f);
        EXPECT_FALSE(Overlap(r, HomeBoardRect(c)));
        EXPECT_FALSE(Overlap(r, ScreenRect(ui.ButtonPuzzleStart)));
        EXPECT_FALSE(Overlap(r, ScreenRect(ui.kenImage->gameObject())));
        EXPECT_FALSE(Overlap(r, ScreenRect(ui.kenTalkBalloon->gameObject())));
        // Comparing with the buttons already accepted covers each pair once.
        for (const Engine::Rect& other : buttons) EXPECT_FALSE(Overlap(r, other));
        buttons.push_back(r);
    }
}

TEST_F(HomeUIScreenTest, HomeScreenAtThreeRanksAndEveryWindowRender) {
    for (int rank : {0, 5, 10}) {
        // Wiping the directory gives each rank a fresh save, but it also removes the pictures of
        // the rank before, which then survive only as copies made by Shoot.
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 5, T0());
        home.save().tutorialState = 1000;
        home.save().beetleCoin = 12345;
        home.save().score = {9000, 7000, 5986, 3000, 1200};
        SetRank(home.save(), rank);
        home.StepToIdle();
        // An hour less 125 seconds is 3475 seconds, or 57 minutes and 55 seconds.
        home.app.localClock().Move(125);  // the countdowns read 57:55
        home.app.StepFrames(240);  // the insects have landed on the tree
        Shoot(home, "home-rank" + std::to_string(rank) + ".png");
        // The windows are photographed at the middle rank only.
        if (rank != 5) continue;

        HomeSceneCtrl& c = home.ctrl();
        HomeUICtrl& ui = home.ui();
        home.save().addCoinTime = T0().AddMinutes(5).ToString();
        // Lambdas without captures convert to plain function pointers, and the member pointer
        // picks the window out of the interface object, so one loop can open, check and photograph
        // them all.
        struct Window {
            const char* name;
            void (*open)(HomeSceneCtrl&);
            Engine::GameObject* HomeUICtrl::*window;
        };
        const Window windows[] = {
            {"settings", [](HomeSceneCtrl& h) { h.ClickBtnOpenSettings(); }, &HomeUICtrl::SettingsWindow},
            {"upgrade", [](HomeSceneCtrl& h) { h.ClickBtnUpgrade(); }, &HomeUICtrl::UpgradeWindow},
            {"score", [](HomeSceneCtrl& h) { h.ClickBtnOpenScore(); }, &HomeUICtrl::ScoreRankWindow},
            {"howto", [](HomeSceneCtrl& h) { h.ClickBtnOpenHowToPlay(); }, &HomeUICtrl::HowtoWindow},
            {"refresh", [](HomeSceneCtrl& h) { h.ClickBtnOpenPuzzleRefresh(); }, &HomeUICtrl::RefreshWindow},
            {"addcoin", [](HomeSceneCtrl& h) { h.ClickBtnOpenAddCoin(); }, &HomeUICtrl::AddCoinWindow},
        };
        for (const Window& w : windows) {
            SCOPED_TRACE(w.name);
            w.open(c);
            home.app.StepFrames(2);
            EXPECT_TRUE((ui.*w.window)->activeSelf());
            Shoot(home, std::string("window-") + w.name + ".png");
            if (w.window == &HomeUICtrl::HowtoWindow) {  // and the end of the rules
                ui.HowtoWindow->GetComponentInChildren<Engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
                home.app.StepFrames(2);
                Shoot(home, "window-howto-end.png");
            }
            (ui.*w.window)->SetActive(false);
            // Hiding a window directly bypasses the scene's own closing code, so these two states
            // are put back by hand before the next window opens.
            c.stateRefresh = c.stateAddCoin = 0;
        }
        // The rank-up result and the shortfall panel over the upgrade window.
        c.ClickBtnUpgrade();
        ui.OpenRankupResult(5);
        home.app.StepFrames(2);
        Shoot(home, "window-rankup.png");
        // The result is closed first so that it does not appear in the picture of the shortfall
        // panel.
        ui.CloseRankupResult();
        ui.OpenRankupNg(true);
        home.app.StepFrames(2);
        Shoot(home, "window-rankupng.png");
    }
}

// The tutorial state and coins are set before the scene settles, so it starts inside the lesson.
// Opening the upgrade window must then show the tapping hand.
TEST_F(HomeUIScreenTest, TheTutorialsRankupLessonRenders) {
    HomeApp home(dir, 5, T0());
    home.save().tutorialState = 100;
    home.save().beetleCoin = 120;
    home.StepToIdle();
    home.app.StepFrames(30);
    Shoot(home, "home-tutorial100.png");
    home.ctrl().ClickBtnUpgrade();
    home.app.StepFrames(2);
    EXPECT_TRUE(home.ctrl().ImageHandTap->activeSelf());
    Shoot(home, "window-upgrade-tutorial.png");
}
