/*
 * Checks the score table from the insertion rule up to what is drawn. The first test works on
 * plain arrays; the other two write the save's score list and then compare the labels with it. The
 * stage's table is driven through PuzzleUICtrl, the home window's block directly.
 */
#include <array>

#include "ui/puzzle/PuzzleUITestSupport.h"

namespace puzzleui {
namespace {

using Scores = std::array<int, ScoreRankCtrl::SCORE_RANK_MAX>;

TEST(ScoreRankTest, ScoreRankInsertsBeforeTheFirstLowerEntry) {
    struct Case {
        const char* what;
        Scores before;
        int score;
        int place;
        Scores after;
    };
    // The place is the index of the first entry strictly below the score. So 400 passes its equal
    // at index 1, lands at 2 and pushes 100 off the end. With no lower entry the result is -1 and
    // the list is unchanged, which is why 0 never enters a list of zeros.
    const Case cases[] = {
        {"new best", {500, 400, 300, 200, 100}, 900, 0, {900, 500, 400, 300, 200}},
        {"middle", {500, 400, 300, 200, 100}, 350, 2, {500, 400, 350, 300, 200}},
        {"tie goes below", {500, 400, 300, 200, 100}, 400, 2, {500, 400, 400, 300, 200}},
        {"last place", {500, 400, 300, 200, 100}, 150, 4, {500, 400, 300, 200, 150}},
        {"tie with the fifth", {500, 400, 300, 200, 100}, 100, -1, {500, 400, 300, 200, 100}},
        {"below all", {500, 400, 300, 200, 100}, 99, -1, {500, 400, 300, 200, 100}},
        {"empty list, zero", {0, 0, 0, 0, 0}, 0, -1, {0, 0, 0, 0, 0}},
        {"empty list", {0, 0, 0, 0, 0}, 1, 0, {1, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scores s = k.before;
        EXPECT_EQ(ScoreRankCtrl::InsertScore(s, k.score), k.place);
        EXPECT_EQ(s, k.after);
    }
}

TEST_F(PuzzleUITest, ScoreRankHighlightSitsOnItsLineAndTheLampsSwap) {
    PuzzleApp p(dir);
    PuzzleUICtrl& ui = p.ui();
    p.save().score = {9000, 7000, 5000, 3000, 1000};
    ui.OpenScoreCounter();
    ui.MoveScoreObjects();
    p.Steps(19);
    ScoreRankCtrl& rank = *ui.srRankCtrl;
    // InsertScore changes the saved list in place to 9000, 8000, 7000, 5000, 3000, the values the
    // labels are compared with below.
    const int place = ScoreRankCtrl::InsertScore(p.save().score, 8000);
    ASSERT_EQ(place, 1);
    ui.ActivateFocus(place);
    ui.ActivateAllScoreObjects();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rank.TextScoreRank[i]->text, std::to_string(p.save().score[i]));
    EXPECT_EQ(rank.TextScoreRank[1]->text, "8000");
    EXPECT_TRUE(rank.ScoreFocus->activeSelf());
    // Lines are 130 apart: 255 at index 0, 125 at index 1, and -265 at index 4.
    EXPECT_EQ(rank.ScoreFocus->transform.localPosition, (Engine::Vector3{0, 125, 0}));

    // The lamps change at once, then every 0.6 s.
    p.app.Step(0.02f);
    EXPECT_EQ(SpriteName(rank.ImgLightL), "Sprites/Score/ScoreLightEff0");
    EXPECT_EQ(SpriteName(rank.ImgLightR), "Sprites/Score/ScoreLightEff1");
    // Half a second is split in two because the engine caps a frame at 1/3 s.
    p.app.Step(0.5f / 2);
    p.app.Step(0.5f / 2);
    EXPECT_EQ(SpriteName(rank.ImgLightL), "Sprites/Score/ScoreLightEff0");
    // This brings the time since the first change to 0.61 s, just past the interval.
    p.app.Step(0.11f);
    EXPECT_EQ(SpriteName(rank.ImgLightL), "Sprites/Score/ScoreLightEff1");
    EXPECT_EQ(SpriteName(rank.ImgLightR), "Sprites/Score/ScoreLightEff0");

    for (const auto& [idx, y] : {std::pair{0, 255.0f}, std::pair{4, -265.0f}}) {
        rank.FocusScore(idx);
        EXPECT_EQ(rank.ScoreFocus->transform.localPosition.y, y);
    }
    // InsertScore returns -1 for a score that made no place; passing it on hides the highlight and
    // puts stateUpdate back to 0.
    rank.FocusScore(-1);
    EXPECT_FALSE(rank.ScoreFocus->activeSelf());
    EXPECT_EQ(rank.stateUpdate, 0);
    p.app.Step(1.0f);
    EXPECT_EQ(SpriteName(rank.ImgLightL), "Sprites/Score/ScoreLightEff1");  // still
}

TEST_F(PuzzleUITest, ScoreRankHomeWindowBlockShowsTheSavedScores) {
    PuzzleApp p(dir);
    Engine::GameObject* block = p.ctrl().ObjHomeUI->Find("ScoreRankingMask/ScoreRanking");
    ASSERT_NE(block, nullptr);
    auto* rank = block->GetComponent<ScoreRankCtrl>();
    ASSERT_NE(rank, nullptr);
    // PuzzleApp has switched the home interface off, so the block is driven by hand here, without
    // stepping a frame.
    rank->Initialize();
    p.save().score = {42, 41, 40, 39, 38};
    rank->SetScore();
    rank->StopFocus();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rank->TextScoreRank[i]->text, std::to_string(42 - i));
    EXPECT_FALSE(rank->ScoreFocus->activeSelf());

    // Places not reached yet read as empty, not as a score of 0.
    p.save().score = {4428, 1, 0, 0, 0};
    // The labels are filled again after the save changes; 1 is the smallest score still shown as a
    // number.
    rank->SetScore();
    EXPECT_EQ(rank->TextScoreRank[0]->text, "4428");
    EXPECT_EQ(rank->TextScoreRank[1]->text, "1");
    for (int i = 2; i < 5; ++i) EXPECT_EQ(rank->TextScoreRank[i]->text, ScoreRankCtrl::EMPTY_SCORE);
}

}  // namespace
}  // namespace puzzleui
