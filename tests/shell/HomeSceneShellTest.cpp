/*
 * Presses the home scene's shell buttons without touches: the fixture starts a headless app, steps
 * it to idle and has HomeSceneCtrl bind its handlers into a HandlerList, from which the tests call
 * them by name. What the handlers ask of the device, such as shares, reviews and opened addresses,
 * lands in the app's recorded services and is checked there. Share and screenshot finish at the
 * end of a frame, so those tests step the app between the press and the check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Binder.h"
#include "platform/engine/Screen.h"
#include "platform/headless/PngStats.h"
#include "platform/services/DesktopShare.h"
#include "platform/services/Files.h"
#include "platform/services/RecordingDeviceServices.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "scene/HomeSceneStateTestSupport.h"
#include "shell/ReviewRequestCtrl.h"
#include "shell/ScreenShotCtrl.h"

namespace {

using homestate::HomeApp;
using homestate::T0;

// The handlers a controller declares in its Bind step, by name (links are left alone).
class HandlerList : public Engine::Binder {
public:
    // The target comes by reference, so an assignment here would replace a link the running scene
    // is using.
    void Link(std::string_view, Engine::GameObject*&) override {}
    void Handler(std::string_view name, std::function<void()> fn) override { handlers[std::string(name)] = fn; }
    void ValueHandler(std::string_view, std::function<void(float)>) override {}
    void Press(const std::string& name) {
        // ASSERT_TRUE returns from Press when the name is missing, so handlers[name] cannot insert
        // an empty function and call it.
        ASSERT_TRUE(handlers.count(name)) << name << " is not bound";
        handlers[name]();
    }
    std::map<std::string, std::function<void()>> handlers;

protected:
    void MissingComponent(std::string_view) override {}
};

class HomeSceneShellTest : public homestate::HomeSceneStateTest {
protected:
    void SetUp() override {
        HomeSceneStateTest::SetUp();
        home = std::make_unique<HomeApp>(dir, 1, T0());
        home->StepToIdle();
        // Bind needs the live controller, so it follows the load. The stored functions belong to
        // that scene and must not be pressed once home is gone.
        home->ctrl().Bind(handlers);
        rec = home->app.recordedServices();
    }
    std::unique_ptr<HomeApp> home;
    HandlerList handlers;
    Engine::RecordingDeviceServices* rec = nullptr;
};

}  // namespace

TEST_F(HomeSceneShellTest, ShareSendsTheFeaturePictureTheTextAndAPictureOfTheCurrentFrame) {
    handlers.Press("ClickSnsShare");
    handlers.Press("ClickSnsShare");  // pressed twice before the frame ends: one share
    EXPECT_TRUE(rec->share.requests.empty());  // the frame has not been drawn yet
    home->app.StepFrames(1);
    ASSERT_EQ(rec->share.requests.size(), 1u);
    const Engine::ShareRequest& r = rec->share.requests[0];
    EXPECT_EQ(r.subject, "こんなゲームやってるよ！");
    EXPECT_EQ(r.text, "むしとりパズル「ポプリノ」\u3000それなりに、楽しんでるよ！" + Engine::Settings::WebPage());
    EXPECT_EQ(r.imageName, "kvl_feature.png");
    EXPECT_TRUE(Engine::Files::Exists(r.imageFile)) << r.imageFile;
    EXPECT_TRUE(r.imageFile.ends_with("Sprites/kvl_HPFeature.png")) << r.imageFile;
    EXPECT_EQ(r.frameName, "kvl_screen.png");
    EXPECT_EQ(r.frame.width, 1080);
    EXPECT_EQ(r.frame.height, 1920);

    // Handed to the desktop's share, it becomes real files in the data folder.
    Engine::DesktopShare desktop;
    ASSERT_TRUE(desktop.Open(r));
    const std::string png = Engine::Files::DataPath("kvl_screen.png");
    const Engine::PngStats stats = Engine::PngStats::Read(png);
    EXPECT_EQ(stats.width, 1080);
    EXPECT_EQ(stats.height, 1920);
    EXPECT_TRUE(stats.notBlank()) << stats.distinctColours << " colours";
    // It is the home screen: the same pixels as a screenshot of the same frame.
    const std::string shot = (dir / "shot.png").string();
    // No frame has been stepped since the share, so both pictures show the same state and can be
    // compared pixel by pixel.
    ASSERT_TRUE(home->app.SaveScreenshot(shot));
    for (auto [x, y] : {std::pair{540, 60}, {540, 1500}, {100, 1800}, {900, 400}})
        EXPECT_EQ(Engine::PngStats::PixelAt(png, x, y), Engine::PngStats::PixelAt(shot, x, y)) << x << "," << y;
    EXPECT_TRUE(Engine::Files::Exists(Engine::Files::DataPath("kvl_feature.png")));
}

TEST_F(HomeSceneShellTest, ScreenshotButtonCapturesTheWholeScreenForTheSubscribers) {
    Quorbel::ScreenShotCtrl& shots = *home->ctrl().screenShotCtrl;
    int seen = 0;
    // The callback counts its calls, as the width check alone would also pass if it never ran.
    shots.AddOnComplete([&](const Quorbel::ScreenImage& image) {
        ++seen;
        EXPECT_EQ(image.width, Engine::Screen::width());
    });
    handlers.Press("ClickButtonScreenshot");
    EXPECT_EQ(seen, 0);
    home->app.StepFrames(1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(shots.texScreen.width, 1080);
    EXPECT_EQ(shots.texScreen.height, 1920);
    home->app.StepFrames(2);
    EXPECT_EQ(seen, 1);  // one capture per press
    EXPECT_TRUE(rec->share.requests.empty());  // a capture alone shares nothing
}

TEST_F(HomeSceneShellTest, ReviewMailAndGamesPage) {
    handlers.Press("ButtonReviewRequest");
    // Unlike the share, two presses before a frame count as two requests here.
    handlers.Press("ButtonReviewRequest");
    home->app.StepFrames(3);
    EXPECT_EQ(rec->review.requests, 2);
    EXPECT_EQ(rec->review.launches, 2);
    // A failed request ends its routine silently, without a launch.
    rec->review.failRequests = true;
    handlers.Press("ButtonReviewRequest");
    home->app.StepFrames(2);
    // Requests go from 2 to 3 while launches stay at 2, and a RunningCount of 0 shows that the
    // failed routine has ended rather than waiting on.
    EXPECT_EQ(rec->review.requests, 3);
    EXPECT_EQ(rec->review.launches, 2);
    EXPECT_EQ(home->app.scene()->FindComponent<ReviewRequestCtrl>()->RunningCount(), 0);

    handlers.Press("ClickContactMail");
    ASSERT_EQ(rec->urlOpener.opened.size(), 1u);
    EXPECT_TRUE(rec->urlOpener.opened[0].starts_with("mailto:" + Engine::Settings::SupportMail() + "?subject="));

    // The maker's page of games only once the tutorial is over.
    Quorbel::SaveData& save = home->save();
    // The boundary is tested from both sides: 999 must not open the page, 1000 must. Until then
    // the count stays at 1, which is the contact mail from above.
    for (int state : {0, 100, 999}) {
        save.tutorialState = state;
        handlers.Press("ClickRecomendApp");
    }
    EXPECT_EQ(rec->urlOpener.opened.size(), 1u);
    save.tutorialState = 1000;
    handlers.Press("ClickRecomendApp");
    ASSERT_EQ(rec->urlOpener.opened.size(), 2u);
    EXPECT_EQ(rec->urlOpener.opened[1], Engine::Settings::GamesPage());
}
