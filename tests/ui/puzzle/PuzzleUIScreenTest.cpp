/*
 * Drives one interface through play, score table and success result in a single run, so each
 * picture depends on the state left by the calls before it. The ui calls set values, the stepped
 * frames let time pass, and shoot then saves the picture and reads it back.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/headless/PngStats.h"
#include "ui/puzzle/PuzzleUITestSupport.h"

namespace puzzleui {
namespace {

// Renders the stage interface in its three main moments and checks that each
// picture shows something. Set POPURINO_SHOT_DIR to keep the pictures.
TEST_F(PuzzleUITest, PuzzleUIScreensRender) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    p.save().score = {9000, 7000, 5986, 3000, 1200};
    const char* keep = std::getenv("POPURINO_SHOT_DIR");
    // An ASSERT in here leaves only the lambda, so after a failed save the test goes on to the
    // next moment.
    auto shoot = [&](const char* name) {
        const std::filesystem::path file = dir / name;
        ASSERT_TRUE(p.app.SaveScreenshot(file.string()));
        EXPECT_TRUE(Engine::PngStats::Read(file.string()).notBlank()) << name;
        if (keep) std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                             std::filesystem::copy_options::overwrite_existing);
    };

    ui.SetHeaderInfo(3, 11);
    ui.SetPlayTimerProgress(0.45f);
    ui.ActivateCageInfo({0, -720, 0});
    ui.SetCageGetCount(7);
    ui.SetCageComboCount(2, 3);
    ui.ActivateInsectTimer({-150, 260, 0}, 0.45f);
    ui.SetInsectTimerProgress(0.6f);
    ui.SetCountDown(3);
    ui.DispTutorialText(1);
    p.Steps(3);
    shoot("puzzle-play.png");

    ui.ClearCountDown(0);
    ui.UndispTutorialText();
    ui.OpenScoreCounter();
    ui.SetValueScoreCounter(6400);
    // Thirty frames of 0.02 s make 0.6 s; Steps(30) would cover the same time in two frames of 0.3
    // s.
    for (int i = 0; i < 30; ++i) p.Steps(1);
    ui.MoveScoreObjects();
    for (int i = 0; i < 25; ++i) p.Steps(1);
    // The list with 6400 put in by hand: it lands at index 2, the place focused next, and 1200
    // drops out.
    p.save().score = {9000, 7000, 6400, 5986, 3000};
    ui.ActivateFocus(2);
    ui.ActivateAllScoreObjects();
    p.Steps(1);
    shoot("puzzle-score.png");

    ui.DeactivateAllScoreObjects();
    ui.OpenResultSuccess(11, 20, 1, 40);
    ui.SwitchOnBtnReward(3);
    ui.SetCoinValueResultS(460);
    ui.ActivateWinResultKenBoy(110);
    for (int i = 0; i < 40; ++i) p.Steps(1);
    shoot("puzzle-success.png");
}

}  // namespace
}  // namespace puzzleui
