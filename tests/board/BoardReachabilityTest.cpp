#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/ReferencePickup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using namespace boardtest;
using Kivrel::InsectData;

namespace {
bool Pickup(Board& h, int idx) {
    ClearProof(h);
    return h.IsPickupFinaly(h.insectDataList[idx], idx);
}
}  // namespace

TEST(BoardReachability, HornetFailsAtOnceWithoutEnteringTheChain) {
    Board h;
    SetBoard(h, 5);
    Place(h, 0, 200, {2, 1}, 0);  // sides all empty, yet never removable
    EXPECT_FALSE(Pickup(h, 0));
    EXPECT_EQ(h.ruteInsectCnt, 0);
    EXPECT_EQ(h.ruteInsectList[0], -1);
}

TEST(BoardReachability, FreeSidesPassWithoutSteppingAndTheChainIsEmptiedAfterwards) {
    Board h;
    SetBoard(h, 5);
    Place(h, 3, 1, {2, 1}, 0);
    h.advanceMax = 0;
    EXPECT_TRUE(Pickup(h, 3));
    EXPECT_EQ(h.ruteInsectCnt, 0);
    EXPECT_EQ(h.ruteInsectList[0], -1);
}

TEST(BoardReachability, TwoInsectsBlockingEachOthersSideBothFail) {
    Board h;
    SetBoard(h, 4, {
                       "....",
                       ".BB.",  // row 2: (1,2) and (2,2) blocked ahead of both
                       "....",
                       "....",
                   });
    Place(h, 0, 0, {1, 1}, 0);  // A
    Place(h, 1, 0, {2, 1}, 0);  // B, A's second side cell
    h.advanceMax = 5;
    EXPECT_FALSE(Pickup(h, 0));
    EXPECT_FALSE(Pickup(h, 1));
    EXPECT_EQ(h.pickupOkCnt, 0);
    EXPECT_EQ(h.ruteInsectCnt, 0);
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
    Board h;
    SetBoard(h, 6, rows);
    Place(h, 0, 0, {2, 0}, 0);

    struct Case { int advanceMax; bool expected; };
    for (Case k : {Case{1, false}, Case{2, false}, Case{3, true}, Case{5, true}}) {
        h.advanceMax = k.advanceMax;
        EXPECT_EQ(Pickup(h, 0), k.expected) << "advanceMax " << k.advanceMax;
    }

    // With a block in the way at row 2 the look-ahead ends there, although
    // jumping over it would have helped.
    h.floorData[2][2] = Board::FLOOR_KIND_BLOCK;
    h.advanceMax = 5;
    EXPECT_FALSE(Pickup(h, 0));

    // A step that leaves the board ends it the same way.
    SetBoard(h, 6, rows);
    Place(h, 0, 0, {2, 5}, 0);  // top row, one side blocked
    h.floorData[3][5] = Board::FLOOR_KIND_BLOCK;
    EXPECT_FALSE(Pickup(h, 0));
}

TEST(BoardReachability, ABlockerThatCanItselfBeRemovedIsProvedAndRecorded) {
    Board h;
    SetBoard(h, 6, {
                       "......",
                       "......",
                       "......",
                       "......",
                       ".B.B..",  // row 1
                       ".B.B..",  // row 0
                   });
    Place(h, 0, 1, {2, 0}, 0);  // (2,0)-(2,1), sides blocked: must step up twice
    Place(h, 1, 0, {2, 2}, 0);  // in its way, with free sides
    Place(h, 2, 200, {4, 3}, 0); // a hornet elsewhere; never proved
    h.advanceMax = 3;
    EXPECT_TRUE(Pickup(h, 0));
    EXPECT_TRUE(Proved(h, 1));
    EXPECT_FALSE(Proved(h, 2));
    EXPECT_EQ(h.pickupOkCnt, 1);

    // The same blocker that cannot be removed (a hornet) leaves the insect stuck.
    Place(h, 1, 200, {2, 2}, 0);
    EXPECT_FALSE(Pickup(h, 0));
}

TEST(BoardReachability, ASideInsectInTheChainIsNotCountedAsFree) {
    Board h;
    SetBoard(h, 5);
    Place(h, 0, 0, {2, 2}, 0);
    Place(h, 1, 0, {3, 2}, 3);  // beside 0, its own sides free
    h.advanceMax = 0;
    // 0's only segment has 1 beside it; 1 is removable, so 0 passes by proving it.
    EXPECT_TRUE(Pickup(h, 0));
    EXPECT_TRUE(Proved(h, 1));
    // While 1 is in the chain it may not be used.
    ClearProof(h);
    h.ruteInsectList[0] = 1;
    h.ruteInsectCnt = 1;
    EXPECT_FALSE(h.IsEmptySideMasuFinaly({2, 2}, {1, 1}, 0));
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
