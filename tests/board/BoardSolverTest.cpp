/*
 * Checks a puzzle solver against brute force: small boards are searched tap by tap, and the
 * solver's two verdicts, clearable and stuck, must match what the search saw. Taps change the
 * board in place, so the helpers copy the floor and the insect slots first and put both back
 * afterwards, which lets one board pass through search, solver and replay in turn. Randomness is
 * seeded per board, so a failing seed can be run again. The last test writes a generated board as
 * text, reads it into a second board and compares the two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BoardSolver.h"
#include "board/BoardText.h"
#include "platform/engine/Random.h"

using namespace boardtest;
using R = BoardSolver::TapResult;

namespace {

struct Position {
    int floor[Board::FLOOR_SIZE_MAX][Board::FLOOR_SIZE_MAX];
    std::array<Kivrel::InsectData, Board::INSECT_LIST_MAX> slots;
};
Position Save(const Board& c) {
    Position p;
    std::copy(&c.floorData[0][0], &c.floorData[0][0] + 121, &p.floor[0][0]);
    p.slots = c.insectDataList;
    return p;
}
void Load(Board& c, const Position& p) {
    std::copy(&p.floor[0][0], &p.floor[0][0] + 121, &c.floorData[0][0]);
    c.insectDataList = p.slots;
}
// Two positions count as the same when the same slots stand on the same base cells. Direction,
// kind and blocks are left out, so keys can be compared only within the search of one board.
std::vector<int> Key(const Board& c) {
    std::vector<int> k;
    for (int idx : BoardSolver::InsectsOnBoard(c)) {
        k.push_back(idx);
        k.push_back(c.insectDataList[idx].masuBase.x_idx);
        k.push_back(c.insectDataList[idx].masuBase.y_idx);
    }
    return k;
}

// Every position reachable by any taps: can one be reached where insects are
// left and no tap changes anything? And can the board be emptied without an escape?
struct Exhaustive {
    bool stuck = false;
    bool clearable = false;
};
Exhaustive Explore(Board& c) {
    Exhaustive out;
    // The two passes need separate memories: a position first reached through an escape would
    // otherwise be skipped when the clean pass gets there without one.
    std::set<std::vector<int>> seenAll, seenClean;
    std::function<void(bool)> visit = [&](bool clean) {
        auto& seen = clean ? seenClean : seenAll;
        if (!seen.insert(Key(c)).second) return;
        const auto insects = BoardSolver::InsectsOnBoard(c);
        if (insects.empty()) {
            if (clean) out.clearable = true;
            return;
        }
        const Position here = Save(c);
        bool anyMove = false;
        for (int idx : insects) {
            const R r = BoardSolver::Tap(c, idx);
            if (r != R::Failed) anyMove = true;
            // The clean pass drops a branch at its first escape, so reaching an empty board there
            // proves a clearance without one. A failed tap is not followed in either pass.
            if (!clean || r != R::Escaped) {
                if (r != R::Failed) visit(clean);
            }
            Load(c, here);
        }
        // Only the first pass judges this, since a deadlock counts even when an escape led to it.
        if (!clean && !anyMove) out.stuck = true;
    };
    const Position start = Save(c);
    visit(false);
    Load(c, start);
    visit(true);
    Load(c, start);
    return out;
}

// A random 5 x 5 arrangement of small insects; most are not solvable boards.
void RandomBoard(Board& board, int seed) {
    Engine::Random::InitState(seed);
    SetBoard(board, 5);
    for (int b = Engine::Random::Range(0, 6); b > 0; --b)
        board.floorData[Engine::Random::Range(0, 5)][Engine::Random::Range(0, 5)] = Board::FLOOR_KIND_BLOCK;
    const int want = Engine::Random::Range(3, 8);
    // idx moves on only after a placement, so slots fill from 0 without gaps. The limit of 200
    // tries ends the loop on a crowded board, which may then hold fewer than want insects.
    for (int idx = 0, tries = 0; idx < want && tries < 200; ++tries) {
        const int kind = Engine::Random::Range(0, 2);
        const Masu base{Engine::Random::Range(0, 5), Engine::Random::Range(0, 5)};
        const int dir = Engine::Random::Range(0, 4);
        if (!board.IsEmptyFloor4PutNow(-1, base, Kivrel::KivrelSystem::GetInsectMaster(kind).size, dir)) continue;
        Place(board, idx++, kind, base, dir);
    }
}

void ExpectTapsClear(Board& c, const std::vector<int>& taps) {
    const Position start = Save(c);
    for (int idx : taps) {
        const R r = BoardSolver::Tap(c, idx);
        // An escape or a failed tap breaks the solution, yet the expectation lets the loop run on,
        // so the board is still restored at the end.
        EXPECT_TRUE(r == R::Caught || r == R::Rested) << "tap on " << idx;
    }
    EXPECT_TRUE(BoardSolver::InsectsOnBoard(c).empty());
    Load(c, start);
}

}  // namespace

TEST(BoardSolver, TapCatchesPushesRestsAndEscapes) {
    Board board;
    // The last string is row y = 0, so the blocks flank column 2 at rows 0 to 2 and leave (1,3)
    // and (3,3) open. Slot 0 therefore needs one tap to reach row 3 and a second to be caught.
    SetBoard(board, 5, {
                       ".....",
                       ".....",
                       ".B.B.",
                       ".B.B.",
                       ".B.B.",
                   });
    Place(board, 0, 0, {2, 0}, 0);  // walks up between the blocks and rests at row 3
    Place(board, 1, 0, {0, 0}, 0);  // along the edge: walks into the hornet and escapes
    Place(board, 2, 0, {4, 3}, 1);  // faces the edge, sides free: caught
    Place(board, 3, 200, {0, 3}, 2);
    Board& c = board;
    EXPECT_EQ(BoardSolver::Tap(c, 3), R::Failed);  // hornets are never tapped
    EXPECT_EQ(BoardSolver::Tap(c, 0), R::Rested);
    EXPECT_EQ(c.insectDataList[0].masuBase, (Masu{2, 3}));
    EXPECT_EQ(c.floorData[2][3], 0);
    EXPECT_EQ(c.floorData[2][0], -1);
    EXPECT_EQ(BoardSolver::Tap(c, 1), R::Escaped);  // blocked by the hornet at (0,2)
    EXPECT_EQ(c.insectDataList[1], c.initInsectData);
    EXPECT_EQ(c.floorData[0][1], -1);
    EXPECT_EQ(BoardSolver::Tap(c, 2), R::Caught);
    EXPECT_EQ(BoardSolver::Tap(c, 0), R::Caught);
    EXPECT_TRUE(BoardSolver::InsectsOnBoard(c).empty());
}

TEST(BoardSolver, DeadlockedPairIsStuckAndNotClearable) {
    Board board;
    // The blocks land on (1,2) and (2,2), right ahead of slots 0 and 1, and each of the pair fills
    // a side cell of the other, so neither can walk or be caught. Taking slot 2 away changes
    // nothing for them.
    SetBoard(board, 4, {"....", ".BB.", "....", "...."});
    Place(board, 0, 0, {1, 1}, 0);
    Place(board, 1, 0, {2, 1}, 0);
    Place(board, 2, 0, {3, 3}, 3);  // free elsewhere
    const auto s = BoardSolver::Solve(board);
    EXPECT_FALSE(s.clearable);
    EXPECT_TRUE(s.taps.empty());
    EXPECT_TRUE(s.stuck);
    EXPECT_EQ(s.locked, (std::vector<int>{0, 1}));
    EXPECT_EQ(BoardSolver::InsectsOnBoard(board).size(), 3u);  // the board is left as it was
}

TEST(BoardSolver, AgreesWithAnExhaustiveSearchOnSmallBoards) {
    Board board;
    int stuck = 0, clearable = 0, neither = 0;
    for (int seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBoard(board, seed);
        const Exhaustive truth = Explore(board);
        const auto s = BoardSolver::Solve(board);
        EXPECT_EQ(s.clearable, truth.clearable);
        EXPECT_EQ(s.stuck, truth.stuck);
        if (s.clearable) ExpectTapsClear(board, s.taps);
        // The first two counts may overlap, as one tap order can deadlock a board that another
        // clears. The third takes boards where no reachable position is deadlocked, yet no run
        // empties them without an escape.
        stuck += truth.stuck;
        clearable += truth.clearable;
        neither += !truth.stuck && !truth.clearable;
    }
    // The sample holds every kind of board.
    EXPECT_GT(stuck, 20);
    EXPECT_GT(clearable, 20);
    EXPECT_GT(neither, 5);
}

TEST(BoardSolver, GeneratedBoardsAgreeWithTheExhaustiveSearch) {
    Board board;
    for (int seed = 1; seed <= 30; ++seed) {
        board.ownObjects.ReleaseAll();
        BoardRules::SetUpForRank(board, seed % 4, 0);  // 5 x 5 boards
        Engine::Random::InitState(seed);
        board.CreatePuzzleData();
        const Exhaustive truth = Explore(board);
        const auto s = BoardSolver::Solve(board);
        EXPECT_TRUE(truth.clearable) << seed;
        EXPECT_EQ(s.clearable, truth.clearable) << seed;
        EXPECT_EQ(s.stuck, truth.stuck) << seed;
    }
}

TEST(BoardText, RoundTripAndRefusals) {
    Board a, b;
    BoardRules::SetUpForRank(a, 7, 4);
    Engine::Random::InitState(8);
    a.CreatePuzzleData();
    const std::string line = BoardText::Format(a, 8);
    EXPECT_EQ(line.rfind("{\"seed\":8,\"n\":9,\"advanceMax\":5,\"floor\":[[", 0), 0u) << line.substr(0, 60);

    BoardText::Line board;
    ASSERT_TRUE(BoardText::Parse(line, board));
    EXPECT_EQ(board.seed, 8);
    BoardText::Load(board, b);
    EXPECT_EQ(b.floorSize, 9);
    EXPECT_EQ(b.advanceMax, 5);
    // All 11 x 11 cells are compared although this board is 9 wide, so the cells outside it must
    // survive the trip too.
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 11; ++y) EXPECT_EQ(b.floorData[x][y], a.floorData[x][y]);
    for (int i = 0; i < Board::INSECT_LIST_MAX; ++i) {
        EXPECT_EQ(b.insectDataList[i].kind, a.insectDataList[i].kind);
        EXPECT_EQ(b.insectDataList[i].masuBase, a.insectDataList[i].masuBase);
        EXPECT_EQ(b.insectDataList[i].dir, a.insectDataList[i].dir);
    }
    EXPECT_EQ(BoardText::Format(b, 8), line);

    std::string why;
    for (const char* bad : {"", "[1,2]", "{\"n\":3,\"floor\":[[1]]}", "{\"n\":1,\"floor\":[[500]]}",
                            "{\"n\":12,\"floor\":[]}", "{\"n\":1,\"floor\":[[-1]],\"insects\":[{\"idx\":121}]}"}) {
        EXPECT_FALSE(BoardText::Parse(bad, board, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}
