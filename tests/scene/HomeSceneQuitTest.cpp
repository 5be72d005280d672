// Closing the game while a save is being written: the application ends its
// workers before anything else, so the file on disk is the whole, newest one.
#include "scene/HomeSceneStateTestSupport.h"
#include "shell/GameComponents.h"

using homestate::HomeApp;
using homestate::HomeSceneStateTest;
using homestate::T0;

TEST_F(HomeSceneStateTest, ClosingWhileASaveRunsLeavesTheWholeNewestFile) {
    {
        // No HomeApp here: it waits for the saves itself, which a closed window does not.
        Engine::App app(HomeApp::Options(dir, 3));
        app.MakeCurrent();
        app.localClock().Fix(T0());
        RegisterGameComponents();
        app.LoadScene("HomeScene");
        app.StepFrames(6);
        HomeSceneCtrl* ctrl = app.scene()->FindComponent<HomeSceneCtrl>();
        ASSERT_NE(ctrl, nullptr);
        ASSERT_EQ(ctrl->stateScene, 100);
        // Several saves queued between frames, the last with the newest state,
        // then the window closes at once.
        for (int coins : {111, 222, 4321}) {
            Quorbel::SaveDataCtrl::GetInstance().saveData.beetleCoin = coins;
            ctrl->SaveTheData();
        }
    }
    // The next start reads the file as the title does.
    HomeApp again(dir, 3, T0());
    ASSERT_TRUE(Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup());
    EXPECT_EQ(again.save().beetleCoin, 4321);
    EXPECT_EQ(Engine::Log::Count("Save:failed"), 0);
}
