// The home screen's actions by taps on the real layout: the rank-up and its
// refusals, the coin gift with its countdown, the board refresh, the windows
// that only open after the tutorial, and the settings.
#include <string>

#include "HomeTapSupport.h"
#include "audio/AudioCtrl.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/RecordingDeviceServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::SetRank;
using homestate::T0;
using hometap::CountStarted;
using hometap::HOME;
using hometap::TapUi;
using hometap::UPGRADE;
using Kivrel::KivrelSystem;

namespace {

// The two prefixes turn short button names into full layout paths, as TapUi looks objects up by
// path.
std::string Home(const char* name) { return std::string(HOME) + name; }
std::string Upgrade(const char* name) { return std::string(UPGRADE) + name; }

// The result of Find is used unchecked, so the icon must own an ImageNotice child.
bool NoticeShown(const Engine::GameObject* icon) { return icon->Find("ImageNotice")->activeSelf(); }

// The home screen after the tutorial at a tree rank with a coin total.
void Enter(HomeApp& home, int rank, int coins) {
    // The record is filled before StepToIdle, so the home screen comes up with these values.
    // treeRank is written after SetRank, which leaves exactly the requested rank in place even
    // when it is 42.
    home.save().tutorialState = 1000;
    SetRank(home.save(), rank);
    home.save().treeRank = rank;
    home.save().beetleCoin = coins;
    home.StepToIdle();
}

}  // namespace

// Each case sets the coins relative to the price in the table, so the test keeps its meaning when
// prices change. It then presses the rank-up button once and compares sounds, panels, record and
// save count with what they were before the press.
TEST_F(HomeSceneStateTest, RankupPaysWithExactlyEnoughCoinsAndIsRefusedOneCoinShortOrAtTheTop) {
    struct Case {
        const char* what;
        int rank;
        int coinsOverPrice;  // coins minus the rank's price
        bool ranksUp;
        bool shortfall;  // the shortfall panel opens
    };
    // The last two cases are rich on purpose: their refusal can then only come from the rank, and
    // it must not open the shortfall panel.
    const Case cases[] = {
        {"exactly the price", 3, 0, true, false},
        {"one coin short", 3, -1, false, true},
        {"top rank, however rich", 10, 1000000, false, false},
        {"a rank the table does not hold", 42, 1000000, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The directory is emptied before the app is built, so a record saved by the case before
        // cannot leak into this one.
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 2, T0());
        const int price = KivrelSystem::GetTreeRankMaster(k.rank).rankUpCoin;
        Enter(home, k.rank, price + k.coinsOverPrice);
        HomeSceneCtrl& c = home.ctrl();
        HomeUICtrl& ui = home.ui();
        Quorbel::SaveData& s = home.save();
        EXPECT_EQ(NoticeShown(c.IconUpgrade), k.ranksUp);
        // Ranks count from 0, so the last one is the row count minus one. A rank beyond it, such
        // as 42, is drawn with the top rank's tree.
        const int topRank = KivrelSystem::CountTreeRankMaster() - 1;
        EXPECT_EQ(c.HomeTree->GetComponent<Engine::SpriteRenderer>()->sprite->path,
                  "Sprites/Home/Tree" + std::to_string(std::min(k.rank, topRank)));

        TapUi(home, Home("ButtonUpgrade"));
        ASSERT_TRUE(ui.UpgradeWindow->activeSelf());
        if (k.rank >= topRank) {
            EXPECT_EQ(ui.ugUpgradeBtnCoin->text, "-----");
        }
        // These baselines are taken after the window has opened, so the checks below see only what
        // the rank-up button itself causes.
        const size_t sounds = home.app.sound().started().size();
        const size_t saves = c.saveTaskList.size();
        const int coins = s.beetleCoin;
        TapUi(home, Upgrade("PanelWindow/ButtonUpgrade"));

        // Exactly one of the two sounds starts: SeRankup for a paid rank-up, SeClickNg for either
        // kind of refusal.
        EXPECT_EQ(CountStarted(home, "SeRankup", sounds), k.ranksUp ? 1 : 0);
        EXPECT_EQ(CountStarted(home, "SeClickNg", sounds), k.ranksUp ? 0 : 1);
        EXPECT_EQ(ui.ugPanelRankupNg->activeSelf(), k.shortfall);
        // The shortfall panel offers the coin gift as well, so it puts stateAddCoin at 10 just as
        // the coin-gift window does. Every other outcome leaves it at 0.
        EXPECT_EQ(c.stateAddCoin, k.shortfall ? 10 : 0);
        EXPECT_EQ(ui.ugPanelRankup->activeSelf(), k.ranksUp);
        // A refusal must leave rank and coins alone and queue no save. The checks after this block
        // hold only for a paid rank-up.
        if (!k.ranksUp) {
            EXPECT_EQ(s.treeRank, k.rank);
            EXPECT_EQ(s.beetleCoin, coins);
            EXPECT_EQ(c.saveTaskList.size(), saves);
            continue;
        }
        // The new rank's row is the source of the board limits checked below, so they are compared
        // with the table and not with fixed numbers.
        const Kivrel::TreeRankMaster next = KivrelSystem::GetTreeRankMaster(k.rank + 1);
        EXPECT_EQ(s.treeRank, k.rank + 1);
        // The coins were exactly the price, so nothing is left and the upgrade icon loses its
        // notice.
        EXPECT_EQ(s.beetleCoin, 0);
        EXPECT_FALSE(NoticeShown(c.IconUpgrade));
        EXPECT_EQ(s.floorSizeMax, next.size);
        EXPECT_EQ(s.insectAppearSet, next.kindLv);
        EXPECT_EQ(s.rarePutMax, next.rareCnt);
        EXPECT_EQ(s.difficultyLevel, 3);
        // The refresh time is pulled back to the present, which makes a new board due at once. A
        // board that has just been made carries a time one hour ahead instead.
        EXPECT_EQ(s.updateTimeRefresh, T0().ToString());
        EXPECT_EQ(c.saveTaskList.size(), saves + 1);
        EXPECT_EQ(ui.toCoinValue, 0);
        EXPECT_FLOAT_EQ(ui.coinCountRatio, 0.05f);
        // Ranks are stored from 0 but shown from 1. Rank 3 becomes 4 in the record, and the text
        // reads 5, which is k.rank + 2.
        EXPECT_EQ(ui.ugRankupRank->text, "ランク " + std::to_string(k.rank + 2) + "\n" + std::string(next.name));
        EXPECT_EQ(ui.ugTreeStatusRank->text, ui.ugRankupRank->text);  // refilled for the new rank
        EXPECT_EQ(c.HomeTree->GetComponent<Engine::SpriteRenderer>()->sprite->path,
                  "Sprites/Home/Tree" + std::to_string(k.rank + 1));
    }
}

// The coin total runs through the whole test: price - 1, plus a gift of 1000, minus the price
// gives 999, and the second gift makes 1999. The timer texts are exact because the local clock
// moves only through Move, not with the stepped frames.
TEST_F(HomeSceneStateTest, AGiftFromTheShortfallPanelPaysTheRankupAndTheNextGiftCountsDown) {
    HomeApp home(dir, 2, T0());
    const int price = KivrelSystem::GetTreeRankMaster(1).rankUpCoin;
    Enter(home, 1, price - 1);
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    Quorbel::SaveData& s = home.save();
    TapUi(home, Home("ButtonUpgrade"));
    TapUi(home, Upgrade("PanelWindow/ButtonUpgrade"));
    ASSERT_TRUE(ui.ugPanelRankupNg->activeSelf());
    // The gift is due (a new player's gift time is the moment the record was made).
    EXPECT_TRUE(ui.ugBtnReward->interactable);
    EXPECT_EQ(ui.ugBtnRewardImg->color, (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(ui.ugTextTimer->text, "");

    TapUi(home, Upgrade("RankupNgMask/PanelBoard/ButtonAddCoinReward"));
    home.app.StepFrames(1);
    EXPECT_EQ(s.beetleCoin, price - 1 + 1000);
    EXPECT_FALSE(ui.ugPanelRankupNg->activeSelf());
    EXPECT_EQ(c.stateAddCoin, 0);
    // The wait for the next gift starts when this one is paid. The clock still stands at T0, so it
    // ends ten minutes after T0.
    EXPECT_EQ(s.addCoinTime, T0().AddMinutes(10).ToString());

    // The rank-up can be tried again at once.
    TapUi(home, Upgrade("PanelWindow/ButtonUpgrade"));
    EXPECT_EQ(s.treeRank, 2);
    EXPECT_EQ(s.beetleCoin, 999);
    // The result panel takes a closing tap only after a short delay, so these frames have to pass
    // first.
    home.app.StepFrames(20);
    hometap::TapAt(home.app, {540, 1500});  // closes the result
    TapUi(home, Upgrade("PanelWindow/BtnClose"));
    EXPECT_FALSE(ui.UpgradeWindow->activeSelf());

    // The coin-gift window now shows the next gift ten minutes ahead, grey.
    TapUi(home, Home("ButtonAddCoin"));
    ASSERT_TRUE(ui.AddCoinWindow->activeSelf());
    EXPECT_EQ(c.stateAddCoin, 10);
    EXPECT_EQ(ui.acTextTimer->text, "10:00");
    EXPECT_FALSE(ui.acBtnReward->interactable);
    EXPECT_EQ(ui.acBtnRewardImg->color, (Engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // The button's own image is checked besides acBtnRewardImg, as both must be dimmed while the
    // gift is not due.
    EXPECT_EQ(ui.acBtnReward->gameObject()->GetComponent<Engine::Image>()->color, (Engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    home.app.localClock().Move(1);
    home.app.StepFrames(1);
    EXPECT_EQ(ui.acTextTimer->text, "09:59");
    TapUi(home, "Canvas/ObjHomeUI/AddCoinMask/PanelBoard/ButtonAddCoinReward");  // disabled: nothing
    home.app.StepFrames(1);
    EXPECT_EQ(s.beetleCoin, 999);
    EXPECT_EQ(c.stateAddCoin, 10);

    // In the first frame after the time has passed it is white and takes a tap.
    home.app.localClock().Move(598);
    // With the one second moved earlier, 599 of the 600 seconds have passed, so the button must
    // still be disabled. The next second reaches the limit, and the text then becomes empty
    // instead of showing 00:00.
    home.app.StepFrames(1);
    EXPECT_FALSE(ui.acBtnReward->interactable);
    EXPECT_EQ(ui.acTextTimer->text, "00:01");
    home.app.localClock().Move(1);
    home.app.StepFrames(1);
    EXPECT_TRUE(ui.acBtnReward->interactable);
    EXPECT_EQ(ui.acTextTimer->text, "");
    TapUi(home, "Canvas/ObjHomeUI/AddCoinMask/PanelBoard/ButtonAddCoinReward");
    home.app.StepFrames(1);
    EXPECT_EQ(s.beetleCoin, 1999);
    EXPECT_FALSE(ui.AddCoinWindow->activeSelf());
    // The counter on screen runs up to the new total over a number of frames, while the record
    // holds it at once.
    home.app.StepFrames(300);
    EXPECT_EQ(ui.CoinCounterText->text, "1999");
}

// The due time is one hour after T0. At 61 seconds the rest is 3600 - 61 = 3539 seconds, shown as
// 58:59 both on the home screen and in the window.
TEST_F(HomeSceneStateTest, TheRefreshWindowCountsDownAndItsButtonReplacesTheBoardOnceClosed) {
    HomeApp home(dir, 4, T0());
    Enter(home, 2, 0);
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    const std::string board = home.save().updateTimeRefresh;
    ASSERT_EQ(board, T0().AddMinutes(60).ToString());
    home.app.localClock().Move(61);
    home.app.StepFrames(1);
    EXPECT_EQ(ui.rfTextRefreshTime->text, "58:59");

    TapUi(home, Home("ButtonPuzzleRefresh"));
    ASSERT_TRUE(ui.RefreshWindow->activeSelf());
    EXPECT_EQ(c.stateRefresh, 10);
    EXPECT_EQ(ui.btnRefreshTextTime->text, "58:59");
    // The due time passing while the window is open changes nothing.
    home.app.localClock().Move(3600);
    home.app.StepFrames(2);
    // The clock is now 61 seconds past the due time, and the label stops at zero instead of going
    // negative. State 100 shows that no refresh starts behind the open window.
    EXPECT_EQ(ui.btnRefreshTextTime->text, "00:00");
    EXPECT_EQ(c.stateScene, 100);
    // The clock goes back so that the refresh is not due by time. The new board below can then
    // only come from the button.
    home.app.localClock().Move(-3600);

    TapUi(home, "Canvas/ObjHomeUI/RefreshMask/PanelBoard/ButtonRefresh");
    EXPECT_FALSE(ui.RefreshWindow->activeSelf());
    EXPECT_EQ(c.stateRefresh, 0);
    // State 2 is passed through on the way back to idle, so the loop stops in the first frame that
    // shows it, with three frames at most.
    for (int i = 0; i < 3 && c.stateScene != 2; ++i) home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 2);
    home.StepToIdle();
    // The next refresh is an hour after the new board.
    EXPECT_EQ(home.save().updateTimeRefresh, T0().AddSeconds(61 + 3600).ToString());
}

TEST_F(HomeSceneStateTest, HomeWindowsOpenSilentlyNeverBeforeTheTutorialEndsAndCloseWithASound) {
    struct Window {
        const char* button;
        const char* close;
        // A pointer to member lets one table serve all runs, although each run builds its own
        // HomeUICtrl.
        Engine::GameObject* HomeUICtrl::*window;
    };
    const Window windows[] = {
        {"ButtonScore", "ScoreRankingMask/BtnClose", &HomeUICtrl::ScoreRankWindow},
        {"ButtonHowToPlay", "HowtoMask/PanelWindow/BtnClose", &HomeUICtrl::HowtoWindow},
        {"ButtonSettings", "SettingsMask/PanelWindow/BtnClose", &HomeUICtrl::SettingsWindow},
        {"ButtonPuzzleRefresh", "RefreshMask/PanelBoard/BtnClose", &HomeUICtrl::RefreshWindow},
        {"ButtonAddCoin", "AddCoinMask/PanelBoard/BtnClose", &HomeUICtrl::AddCoinWindow},
        {"ButtonUpgrade", "UpgradeMask/PanelWindow/BtnClose", &HomeUICtrl::UpgradeWindow},
    };
    // At 0 no window opens, at 100 only the upgrade window does, and at 1000 all of them do.
    for (int tutorial : {0, 100, 1000}) {
        SCOPED_TRACE(tutorial);
        std::filesystem::remove_all(dir);
        HomeApp home(dir, 6, T0());
        home.save().tutorialState = tutorial;
        home.StepToIdle();
        HomeUICtrl& ui = home.ui();
        for (const Window& w : windows) {
            SCOPED_TRACE(w.button);
            // The upgrade window opens from the tutorial's rank-up lesson on.
            const bool opens = tutorial >= 1000 || (tutorial == 100 && std::string(w.button) == "ButtonUpgrade");
            // Opening starts SeSelectOn once and closing starts it again. Both counts use this
            // baseline, so they read 1 and then 2.
            const size_t sounds = home.app.sound().started().size();
            TapUi(home, Home(w.button));
            EXPECT_EQ((ui.*w.window)->activeSelf(), opens);
            EXPECT_EQ(CountStarted(home, "SeSelectOn", sounds), opens ? 1 : 0);
            // Before the tutorial's end the close button is not used, because the upgrade window
            // refuses it during the lesson. Hiding the window directly keeps it from staying open
            // for the next row and for the final check that all are closed.
            if (!opens || tutorial < 1000) {
                (ui.*w.window)->SetActive(false);
                continue;
            }
            TapUi(home, std::string("Canvas/ObjHomeUI/") + w.close);
            EXPECT_FALSE((ui.*w.window)->activeSelf());
            EXPECT_EQ(CountStarted(home, "SeSelectOn", sounds), 2);
        }
        EXPECT_EQ(home.ctrl().stateRefresh, 0);
        EXPECT_EQ(home.ctrl().stateAddCoin, 0);
        EXPECT_TRUE(ui.IsCloseAllWindow());
    }
}

TEST_F(HomeSceneStateTest, SettingsShowTheSavedValuesSetTheVolumesAndSaveOnClosing) {
  {
    // The first app lives in its own block, so it is gone before a second one is built on the same
    // directory.
    HomeApp home(dir, 8, T0());
    home.save().tutorialState = 1000;
    // The two volumes differ from each other, so sliders wired the wrong way round would be
    // noticed.
    home.save().bgmMasterVol = 0.25f;
    home.save().seMasterVol = 0.75f;
    home.save().flgPush = true;
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    HomeUICtrl& ui = home.ui();
    Quorbel::SaveData& s = home.save();
    Engine::RecordingNotifications& push = home.app.recordedServices()->notifications;
    // The label is found as the toggle's second child, so this depends on the order of the
    // children in the layout. It is looked up afresh at each call.
    auto label = [&] { return ui.stPushToggle->transform().children()[1]->gameObject()->GetComponent<Engine::Text>(); };

    TapUi(home, Home("ButtonSettings"));
    EXPECT_FLOAT_EQ(ui.stBgmSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(ui.stSeSlider->value(), 0.75f);
    EXPECT_TRUE(ui.stPushToggle->isOn());
    EXPECT_EQ(label()->text, "ON");

    // Dragging a slider sets the master volume at once.
    ui.stBgmSlider->SetValue(0.5f);
    // Both values must arrive in the record and in the audio control before the window is closed.
    // Closing is only what queues the save.
    ui.stSeSlider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(s.bgmMasterVol, 0.5f);
    EXPECT_FLOAT_EQ(s.seMasterVol, 0.1f);
    EXPECT_FLOAT_EQ(Quorbel::AudioCtrl::GetInstance().bgmMasterVolume, 0.5f);
    EXPECT_FLOAT_EQ(Quorbel::AudioCtrl::GetInstance().seMasterVolume, 0.1f);

    // The push switch cancels every reminder, and schedules them again.
    ASSERT_FALSE(push.Scheduled().empty());
    TapUi(home, "Canvas/ObjHomeUI/SettingsMask/PanelWindow/PushSetting/Toggle");
    EXPECT_FALSE(s.flgPush);
    EXPECT_EQ(label()->text, "OFF");
    EXPECT_TRUE(push.Scheduled().empty());
    TapUi(home, "Canvas/ObjHomeUI/SettingsMask/PanelWindow/PushSetting/Toggle");
    EXPECT_TRUE(s.flgPush);
    EXPECT_EQ(push.Scheduled().size(), 5u);
    // The third press leaves the switch off, the opposite of the value set at the start, so the
    // reload below can tell a saved change from the old setting.
    TapUi(home, "Canvas/ObjHomeUI/SettingsMask/PanelWindow/PushSetting/Toggle");

    const size_t saves = c.saveTaskList.size();
    TapUi(home, "Canvas/ObjHomeUI/SettingsMask/PanelWindow/BtnClose");
    EXPECT_FALSE(ui.SettingsWindow->activeSelf());
    ASSERT_EQ(c.saveTaskList.size(), saves + 1);
    // Closing only queues the save. It has to be finished before the next app reads the directory.
    home.WaitSaves();
  }
    // What was closed is what the next start finds.
    HomeApp again(dir, 8, T0());
    // The test stops here if loading fails, as the values below would then not come from the saved
    // file.
    ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
    EXPECT_FLOAT_EQ(again.save().bgmMasterVol, 0.5f);
    EXPECT_FLOAT_EQ(again.save().seMasterVol, 0.1f);
    EXPECT_FALSE(again.save().flgPush);
}
