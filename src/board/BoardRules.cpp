/*
 * Turns a tree rank and difficulty level into the parameters a Board is generated with, and writes
 * them straight into it. The event level is settled last and may use up a random number, so set-up
 * must come before generation and run once per board to keep a seed reproducible.
 */
#include "board/BoardRules.h"

#include "board/Board.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Random.h"

using Kivrel::Board;
using Kivrel::BoardRules;

// A largest edge of 8 gives 6 at difficulty 0, 7 at 1 or 2, and 8 above that. Results of 4 or less
// become 5, so edge 0 is valid input.
int BoardRules::FloorSizeFor(int floorSizeMax, int difficultyLevel) {
    const int n = difficultyLevel == 0                             ? floorSizeMax - 2
                  : (difficultyLevel == 1 || difficultyLevel == 2) ? floorSizeMax - 1
                                                                   : floorSizeMax;
    return n <= 4 ? 5 : n;
}

int BoardRules::AdvanceMaxForRank(int treeRank) { return treeRank <= 3 ? 1 : treeRank <= 5 ? 3 : 5; }

float BoardRules::FloorScaleForSize(int n) {
    if (n < 6) return 0.35f;
    switch (n) {
        case 6: return 0.32f;
        case 7: return 0.29f;
        case 8: return 0.26f;
        case 9: return 0.23f;
        case 10: return 0.20f;
        default: return 0.18f;
    }
}

int BoardRules::DrawEventLevel(int treeRank, int difficultyLevel) {
    if (treeRank < 6) return 0;
    if (difficultyLevel == 4) return treeRank < 8 ? 1 : 2;
    // The upper bound is left out, so this gives 0 or 1.
    return Engine::Random::Range(0, 2);
}

void BoardRules::SetUpForRank(Board& b, int treeRank, int difficultyLevel) {
    const Kivrel::TreeRankMaster rank = Kivrel::KivrelSystem::GetTreeRankMaster(treeRank);
    // At rank 0 the save still holds its defaults (edge 0 gives the smallest
    // board, kind level 0, no rare insect); each rank-up copies its row.
    const bool rankedUp = treeRank > 0;
    b.floorSize = FloorSizeFor(rankedUp ? rank.size : 0, difficultyLevel);
    b.insectAppearSet = rankedUp ? rank.kindLv : 0;
    b.rarePutMax = rankedUp ? rank.rareCnt : 0;
    b.advanceMax = AdvanceMaxForRank(treeRank);
    b.eventLevel = DrawEventLevel(treeRank, difficultyLevel);
}

// Edge 4 is below the minimum of FloorSizeFor, so it is set directly. Kind level and rare count
// keep what the board already holds.
void BoardRules::SetUpForTutorial(Board& b) {
    b.floorSize = 4;
    b.eventLevel = 0;
    b.advanceMax = 3;
}
