// The home interface on its own: its first frame on a screen larger than the
// reference, the upgrade texts at the last ranks, and the countdown texts.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/HomeSceneStateTestSupport.h"
#include "shell/GameComponents.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::T0;
using Kivrel::KivrelSystem;

// The application is assembled by hand here, because the test needs an unusual screen size and
// must look at the state after exactly one frame instead of waiting for the scene to settle.
TEST_F(HomeSceneStateTest, FirstFrameLogsTheSizesCoversTheScreenWithEveryWindowAndHidesThem) {
    Engine::AppOptions o = HomeApp::Options(dir, 1);
    o.screenWidth = 1440;
    o.screenHeight = 3200;
    Engine::App app(o);
    app.MakeCurrent();
    app.localClock().Fix(T0());
    RegisterGameComponents();
    app.LoadScene("HomeScene");
    app.StepFrames(1);
    HomeUICtrl& ui = *app.scene()->FindComponent<HomeUICtrl>();

    EXPECT_TRUE(Engine::Log::Contains("CanvasResolutionX=1080 CanvasResolutionY=1920"));
    EXPECT_TRUE(Engine::Log::Contains("ScreenWidth=1440 ScreenHeight=3200"));
    EXPECT_FALSE(Engine::Log::Contains("HomeUI: "));  // every element of the path table was found
    for (Engine::GameObject* w : {ui.SettingsWindow, ui.UpgradeWindow, ui.LibralyWindow, ui.ScoreRankWindow,
                                  ui.ugPanelRankup, ui.ugPanelRankupNg, ui.HowtoWindow, ui.RefreshWindow,
                                  ui.AddCoinWindow}) {
        SCOPED_TRACE(w->name);
        // The whole canvas: the reference width, and more height on this tall screen.
        const Engine::Rect r = w->GetComponent<Engine::RectTransform>()->rect();
        EXPECT_NEAR(r.width, 1080, 0.01f);
        // The width is scaled to the reference 1080, so the height follows the screen's
        // proportions: 1080 x 3200 / 1440 = 2400, well above the reference 1920. A window with a
        // fixed height would fail here.
        EXPECT_NEAR(r.height, 1080.0f * 3200 / 1440, 0.01f);
        EXPECT_FALSE(w->activeSelf());
    }
    EXPECT_FALSE(ui.ObjKenBoy->activeSelf());
    // Every control names a handler of the scene, except the book's opener and the
    // four device-service buttons, which come with their own controllers.
    const std::string elsewhere[] = {"HomeSceneCtrl.ClickBtnOpenLibraly", "HomeSceneCtrl.ClickSnsShare",
                                     "HomeSceneCtrl.ButtonReviewRequest", "HomeSceneCtrl.ClickContactMail",
                                     "HomeSceneCtrl.ClickRecomendApp"};
    // Only log lines holding both "handler" and "not found" are judged. The list is an allowance
    // and not a demand: a listed handler that is found raises no failure, while an unlisted one
    // that is missing does.
    for (const std::string& line : Engine::Log::Lines()) {
        if (line.find("handler") == std::string::npos || line.find("not found") == std::string::npos) continue;
        bool known = false;
        // The quotation marks are part of the search, so a handler whose name merely begins or
        // ends like a listed one is not excused.
        for (const std::string& h : elsewhere) known = known || line.find("\"" + h + "\"") != std::string::npos;
        EXPECT_TRUE(known) << line;
    }
    // The fields have different pointer types, so they are cast to one common type to share a
    // loop.
    for (const void* p : {static_cast<const void*>(ui.stBgmSlider), static_cast<const void*>(ui.stPushToggle),
                          static_cast<const void*>(ui.ugUpgradeBtnCoin), static_cast<const void*>(ui.ugRankupRare),
                          static_cast<const void*>(ui.ugTextTimer), static_cast<const void*>(ui.srScoreRanking),
                          static_cast<const void*>(ui.rfTextRefreshTime), static_cast<const void*>(ui.acTextTimer),
                          static_cast<const void*>(ui.kenTalkText)})
        EXPECT_NE(p, nullptr);
}

// Ranks are indices from 0 but are shown from 1, and the last index is shown as MAX. With the last
// index L, rank L - 1 is therefore displayed as the number L.
TEST_F(HomeSceneStateTest, UpgradeTextsAtTheLastTwoRanksAndAnUnknownRankChangesNothing) {
    HomeApp home(dir, 1, T0());
    home.StepToIdle();
    HomeUICtrl& ui = home.ui();
    const int last = KivrelSystem::CountTreeRankMaster() - 1;
    const Kivrel::TreeRankMaster top = KivrelSystem::GetTreeRankMaster(last);
    const Kivrel::TreeRankMaster before = KivrelSystem::GetTreeRankMaster(last - 1);

    ui.SetInfoUpgrade(last);
    EXPECT_EQ(ui.ugTreeStatusRank->text, "ランク MAX\n" + std::string(top.name));
    EXPECT_EQ(ui.ugTreeStatusSize->text, "11 × 11 マス");
    // The number of kinds is the sum of ordinary and rare ones at the rank's own kindLv.
    EXPECT_EQ(ui.ugTreeStatusKind->text,
              std::to_string(KivrelSystem::CountOrdinaryKinds(top.kindLv) + KivrelSystem::CountRareKinds(top.kindLv)) +
                  " しゅるい");
    EXPECT_EQ(ui.ugTreeStatusRare->text, "でやすい");
    EXPECT_EQ(ui.ugTreeNextRank->text, "さいだいランクです");
    EXPECT_EQ(ui.ugTreeNextInfo->text, "");
    EXPECT_EQ(ui.ugUpgradeBtnCoin->text, "-----");

    ui.SetInfoUpgrade(last - 1);
    EXPECT_EQ(ui.ugTreeStatusRank->text, "ランク " + std::to_string(last) + "\n" + std::string(before.name));
    EXPECT_EQ(ui.ugTreeNextRank->text, "ランク MAX\n" + std::string(top.name));
    EXPECT_EQ(ui.ugTreeNextInfo->text, std::string(top.upInfo));
    // The price is taken from the row of the current rank, while the name and description of the
    // next rank come from the row above it.
    EXPECT_EQ(ui.ugUpgradeBtnCoin->text, std::to_string(before.rankUpCoin) + "コイン");

    ui.SetInfoUpgrade(0);
    EXPECT_EQ(ui.ugTreeStatusRank->text, "ランク 1\n" + std::string(KivrelSystem::GetTreeRankMaster(0).name));
    EXPECT_EQ(ui.ugTreeStatusSize->text, "4 × 4 マス");
    EXPECT_EQ(ui.ugTreeNextRank->text, "ランク 2\n" + std::string(KivrelSystem::GetTreeRankMaster(1).name));
    const std::string kept = ui.ugTreeNextRank->text;
    // One index above the table and one below it: both must return without touching the texts that
    // rank 0 left behind.
    ui.SetInfoUpgrade(42);
    ui.SetInfoUpgrade(-1);
    EXPECT_EQ(ui.ugTreeNextRank->text, kept);

    // The rare chance by count, an unknown count left empty.
    const char* rare[] = {"でない", "でにくい", "ふつう", "でやすい", ""};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(HomeUICtrl::RareText(n), rare[n]);
}

// Minutes wrap at the hour and negative times are held at zero. For example, 7500 seconds are 125
// minutes, which leaves 5 after two full hours and reads 05:00.
TEST_F(HomeSceneStateTest, CountdownTextShowsMinutesAndSecondsOfTheHour) {
    struct Case {
        long long seconds;
        const char* text;
    };
    const Case cases[] = {
        {3599, "59:59"},   // 59 min 59.5 s on the clock's whole seconds
        {2 * 3600 + 5 * 60, "05:00"},  // the clock was set back: hours are not shown
        {600, "10:00"},
        {65, "01:05"},
        {1, "00:01"},
        {0, "00:00"},
        {-30, "00:00"},
    };
    for (const Case& k : cases) {
        // Room for the five characters of a text such as 59:59 and the terminating null.
        char buf[6];
        EXPECT_EQ(HomeUICtrl::CountdownText(k.seconds, buf), k.text) << k.seconds;
    }
}

TEST_F(HomeSceneStateTest, HowToPlayOpensAtTheTopOfItsRules) {
    HomeApp home(dir, 1, T0());
    home.save().tutorialState = 1000;
    home.StepToIdle();
    HomeUICtrl& ui = home.ui();
    ui.OpenHowToPlay();
    auto* scroll = ui.HowtoWindow->GetComponentInChildren<Engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    home.app.StepFrames(1);
    // Position 1 is the top of the rules and 0 their end.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    const Engine::Vector3 top = scroll->content->transform().localPosition;
    // Read to the end, closed, and opened again: back at the top.
    scroll->SetVerticalNormalizedPosition(0);
    home.app.StepFrames(1);
    // Scrolling towards the end moves the content upwards, so its y grows. The margin of 100
    // proves that there is really something to scroll, without which the reopening check below
    // would mean little.
    EXPECT_GT(scroll->content->transform().localPosition.y, top.y + 100);  // the rules are longer than the view
    ui.CloseHowToPlay();
    ui.OpenHowToPlay();
    home.app.StepFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    // Compared exactly, so reopening must restore the same place and not merely one close to it.
    EXPECT_EQ(scroll->content->transform().localPosition, top);
}
