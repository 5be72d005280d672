#pragma once
#include <vector>

namespace Kivrel {
class Board;
}  // namespace Kivrel

// Plays a board by the play rules on the board's own grid and slots, with
// the same tests the play loop uses: a tap catches an insect that has a segment
// with both sides empty; otherwise it pushes it one cell if the way is free, and
// the pushed insect walks on until it can be pinched (it rests) or is blocked
// without free sides (it escapes). Hornets are obstacles and are never tapped.
class BoardSolver {
public:
    enum class TapResult { Caught, Rested, Escaped, Failed };

    struct Solution {
        bool clearable = false;    // every insect can be caught without an escape
        std::vector<int> taps;     // data indices tapped, in order, when clearable
        bool stuck = false;        // some play reaches a position where nothing can move
        std::vector<int> locked;   // the insects that can never move again, when stuck
    };

    // One tap on slot `dataIdx`, applied to the board.
    static TapResult Tap(Kivrel::Board& c, int dataIdx);

    // Answers for the board as it stands; the board is left as it was.
    //
    // Clearing: freeing cells never hurts another insect (a walk that rested
    // safely still rests, no later than before), so catching whatever can be
    // caught, directly or after a push that rests, clears every board that can be
    // cleared without escapes, in any order.
    //
    // Getting stuck: an insect that rests after a walk can be pinched at that
    // moment, so the insect that came to rest last in a dead group would still be
    // free. A dead group is therefore made of insects that never moved, and it is
    // dead from the start: the board can get stuck exactly when some group of its
    // insects blocks itself with everything else gone. The largest such group is
    // what is left after repeatedly removing any insect that could be caught or
    // pushed if only the group stood on the board.
    static Solution Solve(Kivrel::Board& c);

    // Non-hornet insects on the n x n board, in data index order.
    static std::vector<int> InsectsOnBoard(const Kivrel::Board& c);
};
