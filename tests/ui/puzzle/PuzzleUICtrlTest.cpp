/*
 * Runs the puzzle screen's interface inside a full application and checks what its operations
 * leave on the screen objects. A typical test gives one order, such as a countdown number or a
 * score, advances a set number of steps, and then reads texts, sizes, scales and states. Sounds
 * are checked through a list of newly started ones that is emptied by reading it, so a test
 * discards earlier sounds before it counts. Loops that wait for an animation have a frame limit,
 * which turns an animation that never ends into a failure instead of a hang.
 */
#include <cmath>
#include <string>
#include <vector>

#include "actors/BombCtrl.h"
#include "audio/AudioCtrl.h"
#include "platform/engine/AudioSource.h"
#include "platform/ui/ScrollRect.h"
#include "ui/puzzle/PuzzleUITestSupport.h"

namespace puzzleui {
namespace {

using Kivrel::KivrelSystem;

// Counts exact matches: each comparison yields 0 or 1, which is added to the total.
int Count(const std::vector<std::string>& v, const std::string& name) {
    int n = 0;
    for (const auto& s : v) n += s == name;
    return n;
}

TEST_F(PuzzleUITest, PuzzleUISetUpLogsSizesAndLeavesOnlyTheHeaderOn) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    // Once from this screen and once from the home screen, which logs the same sizes.
    EXPECT_EQ(Engine::Log::Count("CanvasResolutionX=1080 CanvasResolutionY=1920"), 2);
    EXPECT_EQ(Engine::Log::Count("ScreenWidth=1080 ScreenHeight=1920"), 2);
    EXPECT_TRUE(ui.PanelHeader->activeSelf());
    for (Engine::GameObject* o : {ui.ImgCountDown, ui.InsectTimer, ui.PanelCageInfo, ui.ObjTutorial, ui.HowtoWindow,
                                  ui.ConfirmReward, ui.ScoreResult, ui.PanelMaskResultS, ui.PanelMaskResultF,
                                  ui.ObjResultKenBoy}) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << o->name;
    }
    // Every element the operations use was found in the layout.
    EXPECT_NE(ui.ProgressBar, nullptr);
    EXPECT_NE(ui.ProgressIcon, nullptr);
    EXPECT_NE(ui.CircleBar, nullptr);
    EXPECT_NE(ui.TextReward, nullptr);
    EXPECT_NE(ui.srScoreText, nullptr);
    EXPECT_NE(ui.srRankCtrl, nullptr);
    EXPECT_NE(ui.rsBtnRewardText, nullptr);
    EXPECT_NE(ui.rsBtnNextTutorial, nullptr);
    EXPECT_NE(ui.kenTalkText, nullptr);
    EXPECT_NE(ui.TextTutorialInfo2, nullptr);
    // No fanfare is playing yet. Handles start at 0, so -1 can mark their absence.
    EXPECT_EQ(ui.idxFanfare, -1);
    EXPECT_EQ(ui.coinCountRatio, 1);
    // The score result's mask spans the canvas (the reference screen here).
    const auto* mask = ui.ScoreResult->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(mask->rect().width, 1080);
    EXPECT_EQ(mask->rect().height, 1920);
}

// The image starts at twice its size and must reach exactly 1 on step 14, the same step that plays
// the sound. One application serves all cases, so each new count must also restore the size and
// opacity that the previous one changed.
TEST_F(PuzzleUITest, PuzzleUICountDownSettlesInFourteenStepsWithItsSound) {
    struct Case {
        int count;
        const char* sprite;
        const char* sound;
    };
    // Zero and below share the start sign and its sound.
    const Case cases[] = {{3, "Sprites/Puzzle/Count3", "SeCountDown"},
                          {1, "Sprites/Puzzle/Count1", "SeCountDown"},
                          {0, "Sprites/Puzzle/CountStart", "SeCountStart"},
                          {-1, "Sprites/Puzzle/CountStart", "SeCountStart"}};
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        ui.SetCountDown(k.count);
        EXPECT_TRUE(ui.ImgCountDown->activeSelf());
        EXPECT_EQ(SpriteName(ui.ImgCountDown->GetComponent<Engine::Image>()), k.sprite);
        EXPECT_EQ(ui.ImgCountDown->transform.localScale.x, 2);
        // Discards the sounds so far, so that the next readings cover only this count.
        p.NewSounds();
        // Stopping one step short shows that neither the final size nor the sound comes early.
        p.Steps(13);
        EXPECT_GT(ui.ImgCountDown->transform.localScale.x, 1);
        EXPECT_TRUE(p.NewSounds().empty());
        p.Steps(1);
        const Engine::Vector3 s = ui.ImgCountDown->transform.localScale;
        EXPECT_EQ(s.x, 1);
        EXPECT_EQ(s.y, 1);
        EXPECT_EQ(s.z, 1);
        const auto sounds = p.NewSounds();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0], k.sound);
        EXPECT_FLOAT_EQ(p.app.sound().started().back().volume, 0.7f);
        p.Steps(10);
        EXPECT_TRUE(p.NewSounds().empty());
        // The numbers stay solid; the start sign, which stays up into play,
        // fades away so the board under it shows.
        const float alpha = ui.ImgCountDown->GetComponent<Engine::Image>()->color.a;
        // The first opacity was read 10 steps after settling and the second is read 20 steps
        // later. The sign must still be partly visible at the first reading and fully gone at the
        // second.
        p.Steps(20);
        const float later = ui.ImgCountDown->GetComponent<Engine::Image>()->color.a;
        if (k.count > 0) {
            EXPECT_EQ(later, 1);
        } else {
            EXPECT_LT(later, alpha);
            EXPECT_EQ(later, 0);
        }
    }
    ui.ClearCountDown(0);
    EXPECT_FALSE(ui.ImgCountDown->activeSelf());
}

// The width follows progress directly. The hue is held at 0.3 above 0.7 and at 0 from 0.15 down,
// and runs linearly between them: 0.425 lies halfway, since (0.425 - 0.15) / 0.55 = 0.5, which
// gives 0.15. The alert begins at 0.15 itself, not just below it.
TEST_F(PuzzleUITest, PuzzleUIPlayTimerBarWidthColourAndClockAlert) {
    struct Case {
        float progress;
        float width;  // of the full bar
        Engine::Color colour;  // HSV(h, 0.85, 0.8)
        int iconState;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {0.256f, 0.8f, 0.12f, 1}, 0},      // h 0.3, green
        {0.71f, 0.71f, {0.256f, 0.8f, 0.12f, 1}, 0},     // still full green above 0.7
        {0.425f, 0.425f, {0.8f, 0.732f, 0.12f, 1}, 0},    // h 0.15, yellow
        {0.1501f, 0.1501f, {0.8f, 0.12f, 0.12f, 1}, 0}, // all but red, yet no alert
        {0.15f, 0.15f, {0.8f, 0.12f, 0.12f, 1}, 100},     // red, alert
        {0.0f, 0.0f, {0.8f, 0.12f, 0.12f, 1}, 100},
    };
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    const auto* bar = ui.ProgressBar->gameObject()->GetComponent<Engine::RectTransform>();
    // Remembered because progress may change only the width of the bar.
    const float height = bar->sizeDelta.y;
    // The full bar fills the timer's frame.
    const auto* frame = bar->gameObject()->transform.parent()->gameObject()->GetComponent<Engine::RectTransform>();
    const float full = frame->sizeDelta.x;
    EXPECT_GT(full, 0.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.progress);
        ui.SetPlayTimerProgress(k.progress);
        EXPECT_NEAR(bar->sizeDelta.x, k.width * full, 0.01f);
        EXPECT_EQ(bar->sizeDelta.y, height);
        EXPECT_NEAR(ui.ProgressBar->color.r, k.colour.r, 0.002f);
        EXPECT_NEAR(ui.ProgressBar->color.g, k.colour.g, 0.002f);
        EXPECT_NEAR(ui.ProgressBar->color.b, k.colour.b, 0.002f);
        EXPECT_EQ(ui.statePlayTimerIcon, k.iconState);
    }
}

// State 100 grows the icon by 1 % a step and state 101 shrinks it by 1 %. Each direction stops at
// its limit, 1.25 or 1, and hands over to the other, so rounding cannot build up from one throb to
// the next.
TEST_F(PuzzleUITest, PuzzleUIClockIconThrobsWhileAlerting) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    Engine::Transform& icon = ui.ProgressIcon->transform();
    ui.SetPlayTimerProgress(0.1f);
    p.Steps(22);  // 1.01^22 = 1.245
    EXPECT_EQ(ui.statePlayTimerIcon, 100);
    EXPECT_NEAR(icon.localScale.x, std::pow(1.01f, 22.0f), 1e-4f);
    // Step 23 would give 1.257, so the scale is cut to 1.25 and the direction turns.
    p.Steps(1);
    EXPECT_EQ(ui.statePlayTimerIcon, 101);
    EXPECT_EQ(icon.localScale.x, 1.25f);
    EXPECT_EQ(icon.localScale.y, 1.25f);
    // A further low reading does not restart the throb.
    ui.SetPlayTimerProgress(0.05f);
    EXPECT_EQ(ui.statePlayTimerIcon, 101);
    // After 22 steps the scale is still 1.002. The next one falls below 1, so it is set to 1 and
    // growth begins again.
    p.Steps(23);  // 1.25 * 0.99^23 = 0.99
    EXPECT_EQ(ui.statePlayTimerIcon, 100);
    EXPECT_EQ(icon.localScale.x, 1);
    // Leaving the alert must also restore the size, or the icon could stay enlarged at whatever
    // point the throb had reached.
    ui.SetPlayTimerProgress(0.8f);
    EXPECT_EQ(ui.statePlayTimerIcon, 0);
    EXPECT_EQ(icon.localScale.x, 1);
}

TEST_F(PuzzleUITest, PuzzleUIClockIconBurstBouncesAndEndsAfterThreeSeconds) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    auto* rt = ui.ProgressIcon->gameObject()->GetComponent<Engine::RectTransform>();
    const Engine::Vector3 rest = rt->position();
    ui.orderBurstPlayTimerIcon();
    EXPECT_FALSE(ui.IsEndBurstPlayTimer());
    float highest = rest.y;
    bool cameBack = false;
    int frames = 0;
    // The limit of 200 frames is more than twice the expected 90, so a burst that does not end
    // still lets the test finish.
    while (!ui.IsEndBurstPlayTimer() && frames < 200) {
        p.app.Step(1.0f / 30);
        ++frames;
        highest = std::max(highest, rt->position().y);
        // A return counts only after a jump of more than 20, because the icon also stands at its
        // rest height before it first leaves it.
        if (highest > rest.y + 20 && std::abs(rt->position().y - rest.y) < 0.5f) cameBack = true;
        EXPECT_GE(rt->position().y, rest.y - 0.5f);
        EXPECT_GE(ui.ProgressIcon->transform().localScale.x, 1.0f);
    }
    EXPECT_TRUE(ui.IsEndBurstPlayTimer());
    // At 30 frames a second the tolerance admits 89 to 91 frames.
    EXPECT_NEAR(frames / 30.0f, 3.0f, 0.05f);
    EXPECT_GT(highest, rest.y + 20);  // it visibly jumps
    EXPECT_TRUE(cameBack);
    EXPECT_NEAR(rt->position().y, rest.y, 0.5f);
    EXPECT_EQ(ui.ProgressIcon->transform().localScale.x, 1);
}

TEST_F(PuzzleUITest, PuzzleUIInsectTimerFollowsTheInsectAndBreaksWithTheBomb) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    auto* bomb = ui.CircleBomb->gameObject()->GetComponent<BombCtrl>();
    ASSERT_NE(bomb, nullptr);
    // The second argument sets the size: 0.4 gives a scale of 1 and 1 gives 2.5, so x and y are
    // 2.5 times the argument while z stays 1.
    ui.ActivateInsectTimer({-120, 340, 0}, 0.4f);
    EXPECT_TRUE(ui.InsectTimer->activeSelf());
    EXPECT_EQ(ui.InsectTimer->transform.localPosition, (Engine::Vector3{-120, 340, 0}));
    EXPECT_EQ(ui.InsectTimer->transform.localScale, (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(bomb->stateCtrl, 100);
    ui.SetInsectTimerProgress(0.25f);
    EXPECT_EQ(ui.CircleBar->fillAmount, 0.25f);
    ui.SetInsectTimerPos({10, 20, 0});
    EXPECT_EQ(ui.InsectTimer->transform.localPosition, (Engine::Vector3{10, 20, 0}));
    EXPECT_FALSE(ui.IsEndInsectTimer());  // a throbbing bomb is not idle

    // Bar and background vanish at once, but the timer object stays active so that the bomb can
    // finish. It is switched off separately, once IsEndInsectTimer reports the end.
    ui.BreakInsectTimer();
    EXPECT_FALSE(ui.CircleBar->gameObject()->activeSelf());
    EXPECT_FALSE(ui.CircleBoard->gameObject()->activeSelf());
    int frames = 0;
    while (!ui.IsEndInsectTimer() && frames < 300) {
        p.app.Step(1.0f / 30);
        ++frames;
    }
    EXPECT_TRUE(ui.IsEndInsectTimer());
    // More than 60 frames means more than two seconds at this step length.
    EXPECT_GT(frames, 60);  // the blast and the two seconds after it
    ui.DeactivateInsectTimer();
    EXPECT_FALSE(ui.InsectTimer->activeSelf());
    // Shown again, bar and background come back.
    ui.ActivateInsectTimer({0, 0, 0}, 1);
    EXPECT_TRUE(ui.CircleBar->gameObject()->activeSelf());
    EXPECT_EQ(ui.InsectTimer->transform.localScale, (Engine::Vector3{2.5f, 2.5f, 1}));
}

TEST_F(PuzzleUITest, PuzzleUIHeaderAndCageTexts) {
    struct Case {
        int rank, stage;
        std::string tree, level;
    };
    // Rank and stage count from 0 and are shown from 1, so rank 9 reads 10 and stage 41 reads 42.
    // The last rank reads MAX instead of 11.
    const std::vector<Case> cases = {
        {0, 0, "ランク1" + std::string(KivrelSystem::TreeRankMasterList[0].name), "むしとりレベル 1"},
        {9, 41, "ランク10" + std::string(KivrelSystem::TreeRankMasterList[9].name), "むしとりレベル 42"},
        {10, 99, "ランクMAX" + std::string(KivrelSystem::TreeRankMasterList[10].name), "むしとりレベル 100"},
    };
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    for (const Case& k : cases) {
        ui.SetHeaderInfo(k.rank, k.stage);
        EXPECT_EQ(ui.siTreeName->text, k.tree);
        EXPECT_EQ(ui.siStageInfo->text, k.level);
    }
    ui.ActivateCageInfo({-100, -700, 0});
    EXPECT_TRUE(ui.PanelCageInfo->activeSelf());
    // The panel stands beside the given point, 380 to the right and 30 up: -100 becomes 280 and
    // -700 becomes -670.
    EXPECT_EQ(ui.PanelCageInfo->transform.localPosition, (Engine::Vector3{280, -670, 0}));
    ui.SetCageGetCount(12);
    ui.SetCageComboCount(3, 5);
    EXPECT_EQ(ui.ciGetCount->text, "× 12");
    // The text shows the first of the two arguments.
    EXPECT_EQ(ui.ciComboCount->text, "× 3");
    ui.DeactivateCageInfo();
    EXPECT_FALSE(ui.PanelCageInfo->activeSelf());
}

TEST_F(PuzzleUITest, PuzzleUIScoreCounterTicksEveryTenthOfASecond) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    ui.OpenScoreCounter();
    EXPECT_TRUE(ui.ScoreResult->activeSelf());
    EXPECT_TRUE(ui.srScore->activeSelf());
    EXPECT_FALSE(ui.srRanking->activeSelf());
    EXPECT_FALSE(ui.srBtnClose->activeSelf());
    EXPECT_EQ(ui.srScoreText->text, "0");
    ui.SetValueScoreCounter(5986);
    EXPECT_FALSE(ui.IsStopScoreCounter());
    p.NewSounds();
    p.Steps(1);  // 20 % of the gap
    // 20 % of 5986 is 1197.2, and the fraction is dropped.
    EXPECT_EQ(ui.srScoreText->text, "1197");
    EXPECT_EQ(Count(p.NewSounds(), "SeBtnOnKaxtsu"), 1);  // at once

    // The first step and its tick are already counted, because they were checked above.
    int frames = 1, ticks = 1, last = ui.valueScoreCounter;
    while (!ui.IsStopScoreCounter() && frames < 300) {
        p.app.Step(1.0f / 30);
        ++frames;
        ticks += Count(p.NewSounds(), "SeBtnOnKaxtsu");
        // The value must rise on each frame until it arrives. A step rounded down to nothing would
        // leave the counter stuck near the end.
        EXPECT_GT(ui.valueScoreCounter, last);
        last = ui.valueScoreCounter;
    }
    EXPECT_EQ(ui.srScoreText->text, "5986");
    const float seconds = (frames - 1) / 30.0f;
    // The first tick sounds at time 0, hence the extra 1 and the frame taken off the duration. A
    // count lasting one second should give 11 ticks, and the tolerance covers the frame on which a
    // tick happens to fall.
    EXPECT_NEAR(ticks, 1 + seconds / 0.1f, 1.5f);
    p.Steps(10);
    EXPECT_TRUE(p.NewSounds().empty());  // no tick once it stands
}

// The score rises by 30 a step, reaching 540 after 18 steps and 570 after 19. The ranking slides
// in from x = 1500 and must arrive at 0 by that same step. The close button waits until the slide
// is over and all objects are activated.
TEST_F(PuzzleUITest, PuzzleUIScoreSlideArrivesAfterNineteenSteps) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    // Five different scores, so that the row read below can match only one of them.
    p.save().score = {900, 800, 700, 600, 500};
    ui.OpenScoreCounter();
    ui.MoveScoreObjects();
    EXPECT_TRUE(ui.srRanking->activeSelf());
    EXPECT_FALSE(ui.srBtnClose->activeSelf());
    EXPECT_EQ(ui.srRanking->transform.localPosition, (Engine::Vector3{1500, -130, 0}));
    EXPECT_EQ(ui.srRankCtrl->TextScoreRank[4]->text, "500");
    EXPECT_FALSE(ui.srRankCtrl->ScoreFocus->activeSelf());
    p.Steps(18);
    EXPECT_TRUE(ui.IsMovingScoreObjects());
    EXPECT_EQ(ui.srScore->transform.localPosition.y, 540);
    p.Steps(1);
    EXPECT_FALSE(ui.IsMovingScoreObjects());
    EXPECT_EQ(ui.srScore->transform.localPosition.y, 570);
    EXPECT_EQ(ui.srRanking->transform.localPosition.x, 0);
    ui.ActivateAllScoreObjects();
    EXPECT_TRUE(ui.srBtnClose->activeSelf());
}

TEST_F(PuzzleUITest, PuzzleUINewEntryFanfareStopsWithTheScore) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    Quorbel::AudioCtrl& audio = Quorbel::AudioCtrl::GetInstance();
    ui.ActivateFocus(1);
    ASSERT_GE(ui.idxFanfare, 0);
    EXPECT_EQ(p.NewSounds(), std::vector<std::string>{"JingleFanfare"});
    EXPECT_FLOAT_EQ(p.app.sound().started().back().volume, 0.5f);
    EXPECT_FALSE(p.app.sound().started().back().loop);
    // Copied because closing the score resets the field to -1, while the audio source must still
    // be found afterwards to see that it stopped.
    const int handle = ui.idxFanfare;
    auto* source = audio.audioLoop[handle]->GetComponent<Engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    ui.DeactivateAllScoreObjects();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(ui.idxFanfare, -1);
    EXPECT_FALSE(ui.ScoreResult->activeSelf());

    // No new entry: no fanfare, and closing stops nobody else's sound.
    const int other = audio.PlayManagedSe("SeClockBell", 0.7f, true);
    ui.ActivateFocus(-1);
    EXPECT_EQ(ui.idxFanfare, -1);
    ui.DeactivateAllScoreObjects();
    EXPECT_TRUE(audio.audioLoop[other]->GetComponent<Engine::AudioSource>()->isPlaying());
}

TEST_F(PuzzleUITest, PuzzleUIResultPanelsAndCoinCountUp) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    // The stage is counted from 0, so 4 is shown as level 5.
    ui.OpenResultSuccess(4, 20, 1, 33.5f);
    EXPECT_TRUE(ui.PanelMaskResultS->activeSelf());
    EXPECT_EQ(ui.rsStageInfo->text, "むしとりレベル 5");
    ui.SwitchOnBtnReward(3);
    EXPECT_TRUE(ui.rsBtnReward->activeSelf());
    EXPECT_EQ(ui.rsBtnRewardText->text, "コイン ×3 ‼");
    EXPECT_FALSE(ui.rsBtnNextTutorial->activeSelf());
    // Withdrawing the reward offer also hides its label and brings up the tutorial's next button,
    // which was off while the offer stood.
    ui.SwitchOffBtnReward();
    EXPECT_FALSE(ui.rsBtnReward->activeSelf());
    EXPECT_FALSE(ui.rsBtnRewardText->gameObject()->activeSelf());
    EXPECT_TRUE(ui.rsBtnNextTutorial->activeSelf());

    // A small total: 8 % truncates to 0, so each step adds 1.
    ui.SetCoinValueResultS(7);
    for (int i = 1; i <= 7; ++i) {
        p.Steps(1);
        EXPECT_EQ(ui.rsCoinValue->text, std::to_string(i));
    }
    // Further steps must not carry the count past its total.
    p.Steps(3);
    EXPECT_EQ(ui.nowCoinValue, 7);
    // A larger one: each step of a frame adds 8 % of the gap the frame began with.
    ui.SetCoinValueResultS(460);
    EXPECT_EQ(ui.nowCoinValue, 0);
    // 8 % of 460 is 36.8, cut to 36. All three steps use the gap from the start of the frame, so
    // they add 108. Taking the gap anew after each step would give a smaller sum.
    p.Steps(3);
    EXPECT_EQ(ui.rsCoinValue->text, "108");  // 3 x 36
    p.Steps(1);
    EXPECT_EQ(ui.nowCoinValue, 108 + 28);  // 352 x 0.08 = 28.2
    // Once the gap is 12 or less, 8 % of it is below 1 and the count goes on by single coins, so
    // it lands exactly on 460.
    p.Steps(200);
    EXPECT_EQ(ui.rsCoinValue->text, "460");
    ui.CloseResultSuccess();
    EXPECT_FALSE(ui.PanelMaskResultS->activeSelf());

    ui.OpenResultFailure(0);
    EXPECT_TRUE(ui.PanelMaskResultF->activeSelf());
    EXPECT_EQ(ui.rfStageInfo->text, "むしとりレベル 1");
    ui.CloseResultFailure();
    EXPECT_FALSE(ui.PanelMaskResultF->activeSelf());
}

TEST_F(PuzzleUITest, PuzzleUIBoyResultLines) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    struct Case {
        bool win;
        int idx;
    };
    // Each index is looked up in the list of its own outcome, which is why 100 is tried for both a
    // win and a loss.
    for (const Case k : {Case{true, 100}, Case{true, 110}, Case{true, 111}, Case{true, 112}, Case{false, 100}}) {
        SCOPED_TRACE(k.idx);
        const Kivrel::KenBoyTalk* list =
            k.win ? KivrelSystem::KenBoyWinResultTalkList : KivrelSystem::KenBoyLoseResultTalkList;
        const Kivrel::KenBoyTalk want = KivrelSystem::GetTalk(list, k.idx);
        // Makes sure the lookup returned the requested line, so that the comparisons below are not
        // made with another one.
        ASSERT_EQ(want.idx, k.idx);
        k.win ? ui.ActivateWinResultKenBoy(k.idx) : ui.ActivateLoseResultKenBoy(k.idx);
        EXPECT_TRUE(ui.ObjResultKenBoy->activeSelf());
        EXPECT_EQ(ui.kenTalkText->text, want.text);
        EXPECT_EQ(ui.kenTalkBalloon->sizeDelta.x, want.width);
        // The balloon takes its size from the line, so a new text must resize it as well.
        EXPECT_EQ(ui.kenTalkBalloon->sizeDelta.y, want.height);
        EXPECT_EQ(SpriteName(ui.kenImage), "Sprites/KenBoy/" + std::string(KivrelSystem::KenBoyFaceName(want.imgType)));
    }
    // -1 draws among the ordinary lines only, and reaches more than one of them.
    for (const bool win : {true, false}) {
        const Kivrel::KenBoyTalk* list =
            win ? KivrelSystem::KenBoyWinResultTalkList : KivrelSystem::KenBoyLoseResultTalkList;
        const int n = KivrelSystem::CountOrdinaryTalk(list);
        std::vector<int> seen(static_cast<size_t>(n), 0);
        // With two equally likely lines, 60 draws that all agree have a chance of one in 2 to the
        // power of 59, so the check below does not fail by luck.
        for (int draw = 0; draw < 60; ++draw) {
            win ? ui.ActivateWinResultKenBoy(-1) : ui.ActivateLoseResultKenBoy(-1);
            int found = -1;
            for (int i = 0; i < n; ++i)
                if (list[i].text == ui.kenTalkText->text) found = i;
            ASSERT_GE(found, 0) << ui.kenTalkText->text;
            ++seen[static_cast<size_t>(found)];
        }
        int distinct = 0;
        for (int s : seen) distinct += s > 0;
        // A list with a single ordinary line cannot vary, so only one distinct line is asked of
        // it.
        EXPECT_GT(distinct, n > 1 ? 1 : 0);
    }
    ui.DeactivateResultKenBoy();
    EXPECT_FALSE(ui.ObjResultKenBoy->activeSelf());
}

TEST_F(PuzzleUITest, PuzzleUITutorialHintsConfirmAndHowToPlay) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    // The second hint is shown first, so that the later call for the first one has to switch both
    // panels.
    ui.DispTutorialText(2);
    EXPECT_TRUE(ui.ObjTutorial->activeSelf());
    EXPECT_FALSE(ui.PanelTutorialInfo1->activeSelf());
    EXPECT_TRUE(ui.PanelTutorialInfo2->activeSelf());
    ui.DispTutorialText(1);
    EXPECT_TRUE(ui.PanelTutorialInfo1->activeSelf());
    EXPECT_FALSE(ui.PanelTutorialInfo2->activeSelf());
    ui.DispTutorialText(3);  // unknown: nothing changes
    EXPECT_TRUE(ui.PanelTutorialInfo1->activeSelf());
    EXPECT_FALSE(ui.PanelTutorialInfo2->activeSelf());
    // Hiding switches off the parent and puts both panels back to on. They report themselves
    // active although the inactive parent keeps them from showing.
    ui.UndispTutorialText();
    EXPECT_FALSE(ui.ObjTutorial->activeSelf());
    EXPECT_TRUE(ui.PanelTutorialInfo1->activeSelf());
    EXPECT_TRUE(ui.PanelTutorialInfo2->activeSelf());

    ui.OpenConfirmRewardOverPlayTimer();
    EXPECT_TRUE(ui.ConfirmReward->activeSelf());
    ui.CloseConfirmRewardOverPlayTimer();
    EXPECT_FALSE(ui.ConfirmReward->activeSelf());

    ui.OpenHowToPlay();
    auto* view = ui.HowtoWindow->Find("PanelWindow/Scroll View")->GetComponent<Engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    p.Steps(1);
    // Left at the end before closing, so the final check can pass only if opening resets the
    // position.
    view->SetVerticalNormalizedPosition(0);  // scrolled to the end
    ui.CloseHowToPlay();
    EXPECT_FALSE(ui.HowtoWindow->activeSelf());
    ui.OpenHowToPlay();
    EXPECT_TRUE(ui.HowtoWindow->activeSelf());
    // Read without another step in between, so the reset must happen within the opening call
    // itself.
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3f);
}

}  // namespace
}  // namespace puzzleui
