#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/ReferencePickup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using namespace boardtest;
using Kivrel::InsectData;

namespace {
bool Pickup(Board& board, int idx) {
    ClearProof(board);
    return board.IsPickupFinaly(board.insectDataList[idx], idx);
}
}  // namespace

TEST(BoardReachability, HornetFailsAtOnceWithoutEnteringTheChain) {
    Board board;
    SetBoard(board, 5);
    Place(board, 0, 200, {2, 1}, 0);  // sides all empty, yet never removable
    EXPECT_FALSE(Pickup(board, 0));
    EXPECT_EQ(board.ruteInsectCnt, 0);
    EXPECT_EQ(board.ruteInsectList[0], -1);
}

TEST(BoardReachability, FreeSidesPassWithoutSteppingAndTheChainIsEmptiedAfterwards) {
    Board board;
    SetBoard(board, 5);
    Place(board, 3, 1, {2, 1}, 0);
    board.advanceMax = 0;
    EXPECT_TRUE(Pickup(board, 3));
    EXPECT_EQ(board.ruteInsectCnt, 0);
    EXPECT_EQ(board.ruteInsectList[0], -1);
}

TEST(BoardReachability, TwoInsectsBlockingEachOthersSideBothFail) {
    Board board;
    SetBoard(board, 4, {
                       "....",
                       ".BB.",  // row 2: (1,2) and (2,2) blocked ahead of both
                       "....",
                       "....",
                   });
    Place(board, 0, 0, {1, 1}, 0);  // A
    Place(board, 1, 0, {2, 1}, 0);  // B, A's second side cell
    board.advanceMax = 5;
    EXPECT_FALSE(Pickup(board, 0));
    EXPECT_FALSE(Pickup(board, 1));
    EXPECT_EQ(board.pickupOkCnt, 0);
    EXPECT_EQ(board.ruteInsectCnt, 0);
}

TEST(BoardReachability, LookAheadIsLimitedByAdvanceMaxAndStopsAtTheFirstBadStep) {
    // A 1x1 insect facing up in column 2 whose side cells are blocked for three
    // rows: it must step three times before its sides are free.
    const std::vector<std::string> rows = {
        "......",
        "......",
        "......",
        ".B.B..",  // row 2
        ".B.B..",  // row 1
        ".B.B..",  // row 0
    };
    Board board;
    SetBoard(board, 6, rows);
    Place(board, 0, 0, {2, 0}, 0);

    struct Case { int advanceMax; bool expected; };
    for (Case k : {Case{1, false}, Case{2, false}, Case{3, true}, Case{5, true}}) {
        board.advanceMax = k.advanceMax;
        EXPECT_EQ(Pickup(board, 0), k.expected) << "advanceMax " << k.advanceMax;
    }

    // With a block in the way at row 2 the look-ahead ends there, although
    // jumping over it would have helped.
    board.floorData[2][2] = Board::FLOOR_KIND_BLOCK;
    board.advanceMax = 5;
    EXPECT_FALSE(Pickup(board, 0));

    // A step that leaves the board ends it the same way.
    SetBoard(board, 6, rows);
    Place(board, 0, 0, {2, 5}, 0);  // top row, one side blocked
    board.floorData[3][5] = Board::FLOOR_KIND_BLOCK;
    EXPECT_FALSE(Pickup(board, 0));
}

TEST(BoardReachability, ABlockerThatCanItselfBeRemovedIsProvedAndRecorded) {
    Board board;
    SetBoard(board, 6, {
                       "......",
                       "......",
                       "......",
                       "......",
                       ".B.B..",  // row 1
                       ".B.B..",  // row 0
                   });
    Place(board, 0, 1, {2, 0}, 0);  // (2,0)-(2,1), sides blocked: must step up twice
    Place(board, 1, 0, {2, 2}, 0);  // in its way, with free sides
    Place(board, 2, 200, {4, 3}, 0); // a hornet elsewhere; never proved
    board.advanceMax = 3;
    EXPECT_TRUE(Pickup(board, 0));
    EXPECT_TRUE(Proved(board, 1));
    EXPECT_FALSE(Proved(board, 2));
    EXPECT_EQ(board.pickupOkCnt, 1);

    // The same blocker that cannot be removed (a hornet) leaves the insect stuck.
    Place(board, 1, 200, {2, 2}, 0);
    EXPECT_FALSE(Pickup(board, 0));
}

TEST(BoardReachability, ASideInsectInTheChainIsNotCountedAsFree) {
    Board board;
    SetBoard(board, 5);
    Place(board, 0, 0, {2, 2}, 0);
    Place(board, 1, 0, {3, 2}, 3);  // beside 0, its own sides free
    board.advanceMax = 0;
    // 0's only segment has 1 beside it; 1 is removable, so 0 passes by proving it.
    EXPECT_TRUE(Pickup(board, 0));
    EXPECT_TRUE(Proved(board, 1));
    // While 1 is in the chain it may not be used.
    ClearProof(board);
    board.ruteInsectList[0] = 1;
    board.ruteInsectCnt = 1;
    EXPECT_FALSE(board.IsEmptySideMasuFinaly({2, 2}, {1, 1}, 0));
}

TEST(BoardReachability, ASegmentWhoseNeighbourIsStuckGivesWayToTheNextSegment) {
    Board board;
    SetBoard(board, 5, {
                       ".....",
                       ".....",
                       ".....",
                       "B....",  // row 1: (0,1) blocked beside A
                       ".....",
                   });
    Place(board, 0, 1, {2, 1}, 0);  // X: (2,1)-(2,2) facing up
    Place(board, 1, 0, {1, 1}, 0);  // A beside X's lower segment: a block and X on its sides
    Place(board, 2, 1, {1, 2}, 0);  // B beside X's upper segment: (1,2)-(1,3), its top sides free
    board.advanceMax = 0;
    // A cannot be proved (X is in the chain), B can: X passes by its upper segment.
    EXPECT_TRUE(Pickup(board, 0));
    EXPECT_TRUE(Proved(board, 2));
    EXPECT_FALSE(Proved(board, 1));
    EXPECT_EQ(board.ruteInsectCnt, 0);
}

// The remembering pick-up test against plain recursion: the same answer and the
// same proved list for every insect of many boards, whole and thinned out (every
// third insect lifted, as catches leave them), at every look-ahead.
TEST(BoardReachability, RememberingChangesNoAnswer) {
    int tests = 0, passed = 0;
    for (int rank : {4, 6, 8, 10})
        for (int seed = 1; seed <= 12; ++seed)
            for (bool thinned : {false, true}) {
                SCOPED_TRACE("rank " + std::to_string(rank) + " seed " + std::to_string(seed));
                Board b;
                Engine::Random::InitState(seed);
                BoardRules::SetUpForRank(b, rank, seed % 5);
                b.CreatePuzzleData();
                if (thinned)
                    for (int idx = 0; idx < Board::INSECT_LIST_MAX; idx += 3) b.DeleteDataFloor(idx);
                for (int advanceMax : {1, 3, 5}) {
                    b.advanceMax = advanceMax;
                    for (int idx = 0; idx < Board::INSECT_LIST_MAX; ++idx) {
                        const InsectData& d = b.insectDataList[idx];
                        if (d.kind < 0 || b.floorData[d.masuBase.x_idx][d.masuBase.y_idx] != idx) continue;
                        Board plain = b;
                        ClearProof(b);
                        ClearProof(plain);
                        const bool got = b.IsPickupFinaly(d, idx);
                        const bool want = ReferencePickup(plain).IsPickupFinaly(d, idx);
                        ASSERT_EQ(got, want) << "slot " << idx << " advanceMax " << advanceMax;
                        ASSERT_EQ(b.pickupOkCnt, plain.pickupOkCnt) << "slot " << idx;
                        ASSERT_EQ(b.pickupOkList, plain.pickupOkList) << "slot " << idx;
                        ASSERT_EQ(b.ruteInsectCnt, 0);
                        ++tests;
                        passed += got;
                    }
                }
            }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(passed, tests / 4);
    EXPECT_LT(passed, tests);
}
