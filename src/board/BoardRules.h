#pragma once

namespace Kivrel {

class Board;

// The rules a new board is made by, shared by the home scene and the board tool:
// edge, look-ahead, cell scale and event level from the tree rank and difficulty.
class BoardRules {
public:
    // The edge for a rank's largest edge and a difficulty level (at least 5).
    static int FloorSizeFor(int floorSizeMax, int difficultyLevel);
    // The pick-up test's look-ahead by tree rank.
    static int AdvanceMaxForRank(int treeRank);
    // The cell scale by edge.
    static float FloorScaleForSize(int n);
    // The reshuffles armed on a new board: none below rank 6, by rank at difficulty
    // 4, else drawn at random (one draw, made just before the board is generated).
    static int DrawEventLevel(int treeRank, int difficultyLevel);
    // Sets up the board as the home scene does for a new board at a tree rank and
    // difficulty, with the save values the rank-ups leave behind (no rare insect
    // before the first rank-up), including the event-level draw.
    static void SetUpForRank(Board& board, int treeRank, int difficultyLevel);
    // The fixed 4 x 4 tutorial board's parameters.
    static void SetUpForTutorial(Board& board);
};

}  // namespace Kivrel
