#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BoardSolver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using namespace boardtest;
using Kivrel::InsectData;

TEST(BoardGeneration, TutorialBoardCellByCellWithEveryInsectPassingWhenPlaced) {
    Board board;
    BoardRules::SetUpForTutorial(board);
    board.CreateTutorialPuzzleData();

    // Top row first: B blocked, . empty, K the beetle (slot 0), 1 and 2 the small ones.
    const char* expected[4] = {"BBBB", ".2..", "B1KB", "B.KB"};
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x) {
            const int y = 3 - r;
            const int v = board.floorData[x][y];
            const char want = expected[r][x];
            const int wantV = want == 'B' ? 1000 : want == '.' ? -1 : want == 'K' ? 0 : want - '0';
            EXPECT_EQ(v, wantV) << "cell " << x << "," << y;
        }
    EXPECT_EQ(board.insectDataList[0], (InsectData{0, 100, {1, 2}, {2, 0}, 0}));
    EXPECT_EQ(board.insectDataList[1], (InsectData{1, 0, {1, 1}, {1, 1}, 3}));
    EXPECT_EQ(board.insectDataList[2], (InsectData{2, 0, {1, 1}, {1, 2}, 0}));
    EXPECT_EQ(board.insectDataList[3], board.initInsectData);
    EXPECT_EQ(ActiveInsectCount(board), 0);  // bound by index; the fly-in activates them

    // Played as the tutorial teaches: 2 at once, then 1, then the beetle steps up once.
    using R = BoardSolver::TapResult;
    EXPECT_EQ(BoardSolver::Tap(board, 1), R::Failed);  // 2 still beside it
    EXPECT_EQ(BoardSolver::Tap(board, 2), R::Caught);
    EXPECT_EQ(BoardSolver::Tap(board, 1), R::Caught);
    EXPECT_EQ(BoardSolver::Tap(board, 0), R::Rested);
    EXPECT_EQ(board.insectDataList[0].masuBase, (Masu{2, 1}));
    EXPECT_EQ(BoardSolver::Tap(board, 0), R::Caught);
}

namespace {

int CountKind(const Board& c, int lo, int hi) {
    int n = 0;
    for (const InsectData& d : c.insectDataList) n += d.kind >= lo && d.kind < hi;
    return n;
}

int BlockedCount(const Board& c) {
    int blocks = 0;
    for (int x = 0; x < c.floorSize; ++x)
        for (int y = 0; y < c.floorSize; ++y) blocks += c.floorData[x][y] == Board::FLOOR_KIND_BLOCK;
    return blocks;
}

// The border rule as a board shows it: the four corners blocked, and no more
// blocks inside the border than extra blocks were added. The extras number
// E / 16 + 1 for the E cells the border left empty, so the total says how many
// extras there were (one of at most two counts).
void ExpectBorderRule(const Board& c) {
    const int n = c.floorSize;
    for (auto [x, y] : {std::pair{0, 0}, {0, n - 1}, {n - 1, 0}, {n - 1, n - 1}})
        EXPECT_EQ(c.floorData[x][y], Board::FLOOR_KIND_BLOCK) << "corner " << x << "," << y;
    const int blocks = BlockedCount(c);
    int inside = 0;
    for (int x = 1; x + 1 < n; ++x)
        for (int y = 1; y + 1 < n; ++y) inside += c.floorData[x][y] == Board::FLOOR_KIND_BLOCK;
    int extras = -1;
    for (int border = 4; border <= 4 * (n - 1); ++border)
        if (const int e = (n * n - border) / 16 + 1; border + e == blocks) extras = std::max(extras, e);
    ASSERT_GE(extras, 1) << blocks << " blocks fit no border";
    EXPECT_LE(inside, extras);
}

bool AlongAnEdge(const InsectData& d, int n) {
    Masu o, e;
    Board::GetFootprint(d.masuBase, d.size, d.dir, o, e);
    const bool vertical = d.dir == 0 || d.dir == 2;
    if (vertical) return o.x_idx == 0 || o.x_idx + e.x_idx - 1 == n - 1;
    return o.y_idx == 0 || o.y_idx + e.y_idx - 1 == n - 1;
}

}  // namespace

TEST(BoardGeneration, InvariantsOverManySeedsAtEveryRank) {
    Board board;
    std::set<int> rareCountsSeen[11];
    for (int rank = 0; rank <= 10; ++rank)
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("rank " + std::to_string(rank) + " seed " + std::to_string(seed));
            const int difficulty = seed % 5;
            board.ownObjects.ReleaseAll();
            BoardRules::SetUpForRank(board, rank, difficulty);
            const int n = board.floorSize;
            Engine::Random::InitState(seed);
            board.CreatePuzzleData();
            Board& c = board;
            ExpectBorderRule(c);

            // Kinds: 1 to R rare insects (none before the first rank-up), the
            // ordinary ones of the kind level, no hornet.
            const int rare = CountKind(c, 100, 200);
            EXPECT_GE(rare, rank == 0 ? 0 : 1);
            EXPECT_LE(rare, board.rarePutMax);
            rareCountsSeen[rank].insert(rare);
            EXPECT_EQ(CountKind(c, 200, 201), 0);

            // Every slot is bound to its own active object and lies on the grid as
            // its footprint says, or is free.
            std::set<int> objects;
            int bound = 0;
            for (int i = 0; i < Board::INSECT_LIST_MAX; ++i) {
                const InsectData& d = c.insectDataList[i];
                if (d.kind < 0) {
                    EXPECT_EQ(d, c.initInsectData);
                    continue;
                }
                ++bound;
                EXPECT_TRUE(Kivrel::KivrelSystem::IsOrdinaryKindAvailable(d.kind, board.insectAppearSet) ||
                            Kivrel::KivrelSystem::IsRareKindAvailable(d.kind, board.insectAppearSet));
                ASSERT_GE(d.objIdx, 0);
                ASSERT_LT(d.objIdx, Board::INSECT_LIST_MAX);
                EXPECT_TRUE(c.ownObjects.IsInUse(d.objIdx));
                EXPECT_TRUE(objects.insert(d.objIdx).second);
                EXPECT_FALSE(AlongAnEdge(d, n)) << "slot " << i;
                Masu o, e;
                Board::GetFootprint(d.masuBase, d.size, d.dir, o, e);
                for (int x = 0; x < e.x_idx; ++x)
                    for (int y = 0; y < e.y_idx; ++y) EXPECT_EQ(c.floorData[o.x_idx + x][o.y_idx + y], i);
            }
            int covered = 0;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y) covered += c.floorData[x][y] >= 0 && c.floorData[x][y] <= 999;
            int footprints = 0;
            for (const InsectData& d : c.insectDataList) footprints += d.kind >= 0 ? d.size.x_idx * d.size.y_idx : 0;
            EXPECT_EQ(covered, footprints);
            EXPECT_EQ(ActiveInsectCount(board), bound);

            // And the board can be cleared by play.
            EXPECT_TRUE(BoardSolver::Solve(c).clearable);
        }
    // R = 3 gives boards of 1, 2 and 3 rare insects.
    EXPECT_EQ(rareCountsSeen[10], (std::set<int>{1, 2, 3}));
    EXPECT_EQ(rareCountsSeen[1], (std::set<int>{1}));
    EXPECT_EQ(rareCountsSeen[0], (std::set<int>{0}));
}

// Over many boards each edge is blocked at its own rate: a cell of the left or top
// edge one time in five, of the right or bottom edge two in five (corners apart).
// The extra blocks then land on empty cells anywhere, edge or inside alike, so the
// rate inside the border measures them and is taken out of each edge's rate.
TEST(BoardGeneration, EachEdgeIsBlockedAtItsOwnRate) {
    Board board;
    constexpr int boards = 500;
    int edgeBlocks[4] = {};  // left, right, bottom, top
    int insideBlocks = 0;
    int n = 0;
    for (int seed = 1; seed <= boards; ++seed) {
        board.ownObjects.ReleaseAll();
        BoardRules::SetUpForRank(board, 10, 4);
        board.rarePutMax = 0;  // insects do not touch the blocks; fewer make it quicker
        n = board.floorSize;
        Engine::Random::InitState(seed);
        board.CreatePuzzleData();
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(ExpectBorderRule(board));
        for (int i = 1; i + 1 < n; ++i) {
            edgeBlocks[0] += board.floorData[0][i] == Board::FLOOR_KIND_BLOCK;
            edgeBlocks[1] += board.floorData[n - 1][i] == Board::FLOOR_KIND_BLOCK;
            edgeBlocks[2] += board.floorData[i][0] == Board::FLOOR_KIND_BLOCK;
            edgeBlocks[3] += board.floorData[i][n - 1] == Board::FLOOR_KIND_BLOCK;
            for (int j = 1; j + 1 < n; ++j) insideBlocks += board.floorData[i][j] == Board::FLOOR_KIND_BLOCK;
        }
    }
    ASSERT_EQ(n, 11);
    const double extraRate = insideBlocks / double(boards * (n - 2) * (n - 2));
    EXPECT_GT(extraRate, 0.03);  // 6 to 8 extras over about 100 empty cells
    EXPECT_LT(extraRate, 0.12);
    const char* names[4] = {"left", "right", "bottom", "top"};
    const double shares[4] = {0.2, 0.4, 0.4, 0.2};
    for (int e = 0; e < 4; ++e) {
        const double rate = edgeBlocks[e] / double(boards * (n - 2));
        // A blocked edge cell was blocked by the border, or left empty and hit by an extra.
        EXPECT_NEAR((rate - extraRate) / (1 - extraRate), shares[e], 0.035) << names[e];
    }
}

// One board's blocks drawn out, so that a change of which draw blocks a cell, or
// of the order of the draws, shows as the cells that moved.
TEST(BoardGeneration, TheBlocksOfOneSeededBoard) {
    Board board;
    BoardRules::SetUpForRank(board, 0, 3);
    ASSERT_EQ(board.floorSize, 5);
    Engine::Random::InitState(3);
    board.CreatePuzzleData();
    std::vector<std::string> rows;
    for (int y = board.floorSize - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < board.floorSize; ++x) row += board.floorData[x][y] == Board::FLOOR_KIND_BLOCK ? 'B' : '.';
        rows.push_back(row);
    }
    // Seed 3 draws, column by column from the bottom: x = 0: 2 0 3 4 1 (the corners,
    // and (0, 3) by its 4); x = 2: 4 first, blocking (2, 0) of the bottom edge; no
    // other draw blocks its edge cell. Six border blocks leave 19 empty cells, so
    // two extra blocks follow, here (1, 4) and (1, 2).
    const std::vector<std::string> expected = {
        "BB..B",
        "B....",
        ".B...",
        ".....",
        "B.B.B",
    };
    EXPECT_EQ(rows, expected);
}

TEST(BoardGeneration, KindLevelZeroAndNoRareInsects) {
    Board board;
    BoardRules::SetUpForRank(board, 0, 3);
    board.rarePutMax = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        board.ownObjects.ReleaseAll();
        Engine::Random::InitState(seed);
        board.CreatePuzzleData();
        int total = 0;
        for (const InsectData& d : board.insectDataList) {
            if (d.kind < 0) continue;
            ++total;
            EXPECT_TRUE(d.kind == 0 || d.kind == 1) << d.kind;
        }
        EXPECT_GT(total, 0);  // filled by the random fill alone
    }
    // With one rare insect at kind level 0 it is always the beetle.
    board.rarePutMax = 1;
    for (int seed = 1; seed <= 10; ++seed) {
        board.ownObjects.ReleaseAll();
        Engine::Random::InitState(seed);
        board.CreatePuzzleData();
        EXPECT_EQ(CountKind(board, 100, 101), 1);
        EXPECT_EQ(CountKind(board, 101, 200), 0);
    }
}

TEST(BoardGeneration, SameSeedSameBoardAndTheDiagnostics) {
    Board a, b;
    BoardRules::SetUpForRank(a, 6, 3);
    BoardRules::SetUpForRank(b, 6, 3);
    Engine::Log::Clear();
    Engine::Random::InitState(77);
    a.CreatePuzzleData();
    Engine::Random::InitState(77);
    b.CreatePuzzleData();
    EXPECT_EQ(a.insectDataList, b.insectDataList);
    EXPECT_EQ(Engine::Log::Count("Start CreatePuzzleData...: "), 2);
    EXPECT_EQ(Engine::Log::Count("End CreatePuzzleData...: "), 2);
}

TEST(BoardGeneration, BagsDrawWithoutReplacementAndReportEmpty) {
    Board board;
    SetBoard(board, 4, {"B..B", "....", "....", "B..B"});
    Board& c = board;
    Engine::Random::InitState(5);
    EXPECT_EQ(c.InitEmptyFloorList(), 12);
    EXPECT_EQ(c.floorList[0], (Masu{0, 1}));  // columns outer, rows inner
    std::set<std::pair<int, int>> drawn;
    Masu m;
    while (c.getEmptyFloor4List(m)) drawn.insert({m.x_idx, m.y_idx});
    EXPECT_EQ(drawn.size(), 12u);
    EXPECT_EQ(c.floorListCnt, 0);
    EXPECT_EQ(c.floorList[0], c.initMasu);

    c.initDirList();
    std::set<int> dirs;
    for (int d = c.getDir4List(); d >= 0; d = c.getDir4List()) dirs.insert(d);
    EXPECT_EQ(dirs, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(c.getDir4List(), -1);

    // Perimeter: sides of each segment from the rear, then the front; only empty
    // cells inside the board.
    Place(board, 0, 1, {1, 1}, 0);  // (1,1)-(1,2)
    c.floorData[2][2] = 5;
    EXPECT_EQ(c.InitPerimeterMasuList(c.insectDataList[0]), 4);
    EXPECT_EQ(c.perimeterMasuList[0], (Masu{0, 1}));
    EXPECT_EQ(c.perimeterMasuList[1], (Masu{2, 1}));
    EXPECT_EQ(c.perimeterMasuList[2], (Masu{0, 2}));
    EXPECT_EQ(c.perimeterMasuList[3], (Masu{1, 3}));

    // Sizes at kind level 0: 1x1 weight 10 and 1x2 weight 20; each class drawn once.
    board.insectAppearSet = 0;
    c.initInsectSizeList();
    ASSERT_EQ(c.sizeListCnt, 2);
    EXPECT_EQ(c.sizeList[0], (Masu{1, 1}));
    EXPECT_EQ(c.sizeRatioList[0], 10);
    EXPECT_EQ(c.sizeList[1], (Masu{1, 2}));
    EXPECT_EQ(c.sizeRatioList[1], 20);
    InsectData a = c.initInsectData, b = c.initInsectData, none = c.initInsectData;
    EXPECT_TRUE(c.getInsectData4Size(a, false));
    EXPECT_TRUE(c.getInsectData4Size(b, false));
    EXPECT_FALSE(c.getInsectData4Size(none, false));
    EXPECT_EQ((std::set<int>{a.kind, b.kind}), (std::set<int>{0, 1}));
}

TEST(BoardGeneration, RareKindsFollowTheirWeightsAtLevelForty) {
    Board board;
    board.insectAppearSet = 40;
    Engine::Random::InitState(3);
    std::map<int, int> seen;
    constexpr int draws = 12000;
    for (int i = 0; i < draws; ++i) {
        InsectData d = board.initInsectData;
        ASSERT_TRUE(board.getInsectData4Size(d, true));
        ++seen[d.kind];
    }
    // Weights 30, 20, 5, 5, 2 of 62.
    const std::map<int, int> weights = {{100, 30}, {110, 20}, {120, 5}, {130, 5}, {140, 2}};
    ASSERT_EQ(seen.size(), weights.size());
    for (auto [kind, w] : weights) EXPECT_NEAR(seen[kind] / double(draws), w / 62.0, 0.015) << kind;
}

// The parameters of a new board by rank, as the home scene sets them: no rare
// insect before the first rank-up, and the event-level draw (from rank 6, below
// difficulty 4) taken from the same random numbers the generator then uses.
TEST(BoardGeneration, RulesOfANewBoardByRank) {
    struct Case { int rank; int difficulty; int n; int rare; int advanceMax; bool draws; };
    const std::vector<Case> cases = {
        {0, 3, 5, 0, 1, false}, {1, 3, 5, 1, 1, false}, {3, 0, 5, 1, 1, false}, {5, 1, 7, 1, 3, false},
        {6, 3, 8, 2, 5, true},  {6, 4, 8, 2, 5, false}, {8, 2, 9, 2, 5, true},  {10, 4, 11, 3, 5, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("rank " + std::to_string(k.rank) + " difficulty " + std::to_string(k.difficulty));
        Board b;
        Engine::Random::InitState(5);
        BoardRules::SetUpForRank(b, k.rank, k.difficulty);
        const int next = Engine::Random::Range(0, 1 << 30);
        Engine::Random::InitState(5);
        if (k.draws) Engine::Random::Range(0, 2);
        EXPECT_EQ(next, Engine::Random::Range(0, 1 << 30));
        EXPECT_EQ(b.floorSize, k.n);
        EXPECT_EQ(b.rarePutMax, k.rare);
        EXPECT_EQ(b.advanceMax, k.advanceMax);
        if (k.rank < 6) {
            EXPECT_EQ(b.eventLevel, 0);
        } else if (k.difficulty == 4) {
            EXPECT_EQ(b.eventLevel, k.rank < 8 ? 1 : 2);
        }
    }
}
