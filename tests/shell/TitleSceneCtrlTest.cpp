#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Camera.h"
#include "platform/ui/Text.h"
#include "shell/LoadingAnim.h"
#include "shell/TitleSceneTestSupport.h"
#include "text/LocalizeCtrl.h"

using titletest::TempDir;
using titletest::TitleApp;

namespace {

constexpr const char* PANEL = "Canvas/PanelSafeArea/PanelTitleUI";
constexpr const char* TAP_TEXT = "Canvas/PanelSafeArea/PanelTitleUI/TapPlate/TextTapToStart";

int BgmSlot(Quorbel::AudioCtrl& a, const char* name) { return a.IsActivateBgm(name); }

}  // namespace

// No save file: the load is over at once, and the music is ready a frame later.
// The indicator still stays its second, at any frame rate.
TEST(TitleScene, IndicatorStaysASecondEvenWhenTheLoadIsInstant) {
    for (float fps : {30.0f, 60.0f, 12.0f}) {
        SCOPED_TRACE(fps);
        TempDir dir;
        Engine::AppOptions o = titletest::Options(dir.path);
        o.fps = fps;
        TitleApp t(o);
        const float dt = 1.0f / fps;
        double loadStart = -1, titleShown = -1, loadDone = -1;
        for (int i = 0; i < 4 * fps && titleShown < 0; ++i) {
            t.app.StepFrames(1);
            TitleSceneCtrl* c = t.title();
            ASSERT_NE(c, nullptr);
            if (loadStart < 0 && c->stateScene == 2) loadStart = t.app.clock().time;
            if (loadDone < 0 && c->stateScene >= 10) loadDone = t.app.clock().time;
            if (c->stateScene < 100) {
                EXPECT_TRUE(t.Shown("SpriteLoading")) << "frame " << i;
                EXPECT_FALSE(t.Shown("SpriteTitle"));
                EXPECT_FALSE(t.Shown(PANEL));
            } else {
                titleShown = t.app.clock().time;
            }
        }
        ASSERT_GE(loadStart, 0);
        ASSERT_GE(titleShown, 0) << "the title never appeared";
        EXPECT_LT(loadDone - loadStart, 0.5) << "the instant load and the music took long";
        EXPECT_GE(titleShown - loadStart, 1.0 - 1e-4);
        EXPECT_LT(titleShown - loadStart, 1.0 + 1.5 * dt);
        EXPECT_FALSE(t.Shown("SpriteLoading"));
        EXPECT_TRUE(t.Shown("SpriteTitle"));
        EXPECT_TRUE(t.Shown(PANEL));

        // The home music starts from silence with the title and rises to 0.6 over 3 s.
        Quorbel::AudioCtrl& a = t.audio();
        const int slot = BgmSlot(a, "BgmHome");
        ASSERT_GE(slot, 0);
        EXPECT_TRUE(a.IsPlayBgm("BgmHome"));
        EXPECT_NEAR(a.bgmVolume[slot], 0, 1e-6);
        EXPECT_EQ(t.Starts("BgmHome"), 1);
        for (const char* other : {"BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3"}) {
            EXPECT_GE(BgmSlot(a, other), 0) << other << " was not preloaded";
            EXPECT_FALSE(a.IsPlayBgm(other));
        }
        t.app.StepFrames(static_cast<int>(1.5f * fps));
        EXPECT_NEAR(a.bgmVolume[slot], 0.3f, 0.02f);
        t.app.StepFrames(static_cast<int>(2 * fps));
        EXPECT_NEAR(a.bgmVolume[slot], 0.6f, 1e-5);
    }
}

// The spinner turns clockwise half a turn a second and stays within (-180, 180].
TEST(TitleScene, LoadingIndicatorSpinsAndWraps) {
    TempDir dir;
    TitleApp t(titletest::Options(dir.path), nullptr);
    t.app.LoadSceneFromText("S", R"({"objects":[{"name":"Spin","components":[{"type":"LoadingAnim"}]}]})");
    Engine::GameObject* spin = t.Find("Spin");
    ASSERT_NE(spin, nullptr);
    const float expected[] = {-45, -90, -135, 180, 135, 90, 45, 0, -45};
    for (float angle : expected) {
        t.app.Step(0.25f);
        EXPECT_FLOAT_EQ(spin->transform.localEulerAngles.z, angle);
    }
    spin->GetComponent<LoadingAnim>()->stateCtrl = 1;  // stopped: it keeps its angle
    t.app.Step(0.25f);
    EXPECT_FLOAT_EQ(spin->transform.localEulerAngles.z, -45);
}

// Taps that must not start the game: during loading, a touch that begins on the
// panel but ends outside it (in the status bar above the safe area), and one that
// begins there and ends on the panel.
TEST(TitleScene, OnlyATapOnTheShownPanelStartsTheGame) {
    TempDir dir;
    Engine::AppOptions o = titletest::Options(dir.path);
    o.screenWidth = 1080;
    o.screenHeight = 2340;
    o.safeArea = Engine::Rect{0, 102, 1080, 2136};
    TitleApp t(o);
    t.app.StepFrames(3);
    ASSERT_LT(t.title()->stateScene, 100);
    t.TapCentre();  // while loading
    t.app.StepFrames(20);
    t.TapCentre();
    ASSERT_TRUE(t.StepToTitle());

    const Engine::Vector2 onPanel{540, 1200}, statusBar{540, 2300};
    t.Touch(onPanel, statusBar);
    t.Touch(statusBar, onPanel);
    t.app.StepFrames(45);
    EXPECT_EQ(t.title()->stateScene, 100);
    EXPECT_EQ(t.sceneName(), "TitleScene");
    EXPECT_TRUE(t.Shown(PANEL));

    t.Touch(onPanel, onPanel);
    EXPECT_EQ(t.title()->stateScene, 200);
    EXPECT_TRUE(t.Shown("SpriteLoading"));
    EXPECT_FALSE(t.Shown("SpriteTitle"));
    EXPECT_FALSE(t.Shown(PANEL));
}

// A save with English, quiet music and louder effects: the title applies them
// before it shows itself (although this device is Japanese), and the tap leads
// into the home scene with the same music still playing and the same settings.
TEST(TitleScene, TapLeadsHomeWithTheLoadedLanguageFontsVolumesAndMusic) {
    TempDir dir;
    {
        TitleApp writer(titletest::Options(dir.path), nullptr);
        Quorbel::SaveData& s = writer.save();
        s.Language = "_en";
        s.bgmMasterVol = 0.3f;
        s.seMasterVol = 0.45f;
        s.beetleCoin = 777;
        Quorbel::SaveDataCtrl::GetInstance().StartSave(1).Wait();
    }
    TitleApp t(titletest::Options(dir.path));  // on a Japanese device
    ASSERT_TRUE(t.StepToTitle());
    Quorbel::AudioCtrl& a = t.audio();
    auto& loc = Quorbel::LocalizeCtrl::GetInstance();
    EXPECT_EQ(t.save().Language, "_en");
    EXPECT_EQ(t.save().beetleCoin, 777);
    ASSERT_TRUE(loc.dicText.has_value());
    ASSERT_NE(loc.dicText->Find("TitleTapToStart"), nullptr);
    EXPECT_EQ(loc.dicText->Find("TitleTapToStart")->AsString(), "Tap to start");
    EXPECT_EQ(t.Find(TAP_TEXT)->GetComponent<Engine::Text>()->font(), "mplus-1p-black");
    EXPECT_FLOAT_EQ(a.bgmMasterVolume, 0.3f);
    EXPECT_FLOAT_EQ(a.seMasterVolume, 0.45f);
    const int slot = a.IsActivateBgm("BgmHome");
    ASSERT_GE(slot, 0);
    t.app.StepFrames(15);

    t.TapCentre();
    // The indicator's second again, then the switch between two frames.
    for (int i = 0; i < 28; ++i) {
        t.app.StepFrames(1);
        ASSERT_EQ(t.sceneName(), "TitleScene") << "frame " << i;
    }
    ASSERT_TRUE(t.StepToHome());
    EXPECT_EQ(t.title(), nullptr);
    EXPECT_TRUE(a.IsPlayBgm("BgmHome"));
    EXPECT_EQ(t.Starts("BgmHome"), 1) << "the home music was restarted";
    EXPECT_GT(a.bgmVolume[slot], 0.1f);
    EXPECT_FLOAT_EQ(a.bgmMasterVolume, 0.3f);
    EXPECT_FLOAT_EQ(a.seMasterVolume, 0.45f);
    EXPECT_EQ(t.save().Language, "_en");
    EXPECT_EQ(t.save().beetleCoin, 777);
    EXPECT_EQ(t.home()->saveData, &t.save());
    // The home scene's own texts carry the loaded language's font too.
    Engine::Text* start = t.Find("Canvas/ObjHomeUI/HomeMain/ButtonPuzzleStart/Text")->GetComponent<Engine::Text>();
    EXPECT_EQ(start->font(), "mplus-1p-black");
    EXPECT_EQ(loc.fontLoadCount, 1) << "the same font was looked up twice";
}

// A file that cannot be decrypted: the load still ends, and the game goes on
// from the defaults to the title and into the home scene.
TEST(TitleScene, DamagedSaveStillReachesTheTitleAndHome) {
    TempDir dir;
    std::filesystem::create_directories(dir.SaveFile().parent_path());
    std::ofstream(dir.SaveFile(), std::ios::binary) << "this is not a save file, only 47 bytes of text.";
    TitleApp t(titletest::Options(dir.path));
    ASSERT_TRUE(t.StepToTitle());
    EXPECT_FALSE(t.title()->lastLoadResult);
    EXPECT_EQ(t.save().beetleCoin, 0);
    EXPECT_EQ(t.save().Language, "_jp");
    t.TapCentre();
    ASSERT_TRUE(t.StepToHome());
    EXPECT_TRUE(t.audio().IsPlayBgm("BgmHome"));
}
