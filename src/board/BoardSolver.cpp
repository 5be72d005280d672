/*
 * Plays taps on the board's data to find out whether it can be cleared without an escape and which
 * insects block one another for good. Tap carries out a single tap and leaves its result on the
 * board. Solve runs two searches from the same starting position, using snapshots to take back
 * trial pushes and to hand the board back as it came. Hornets are never tapped or counted, but
 * they still occupy cells.
 */
#include "board/BoardSolver.h"

#include <algorithm>
#include <array>

#include "board/Board.h"

using Kivrel::Board;

namespace {
constexpr int HORNET_KIND = 200;

// Holds just the grid and the insect slots, the two things a tap changes; other board state is not
// brought back by Restore.
struct Snapshot {
    int floor[Board::FLOOR_SIZE_MAX][Board::FLOOR_SIZE_MAX];
    std::array<Kivrel::InsectData, Board::INSECT_LIST_MAX> slots;

    explicit Snapshot(const Board& c) : slots(c.insectDataList) {
        std::copy(&c.floorData[0][0], &c.floorData[0][0] + sizeof floor / sizeof(int), &floor[0][0]);
    }
    void Restore(Board& c) const {
        std::copy(&floor[0][0], &floor[0][0] + sizeof floor / sizeof(int), &c.floorData[0][0]);
        c.insectDataList = slots;
    }
};

bool CanCatch(const Board& c, int idx) {
    const auto& d = c.insectDataList[idx];
    return c.IsEmptySideMasuNow(d.masuBase, d.size, d.dir);
}

bool CanPush(const Board& c, int idx) { return c.IsEmptyAdvanceFloor4PutNow(c.insectDataList[idx], idx); }

void Remove(Board& c, int idx) {
    c.DeleteDataFloor(idx);
    c.insectDataList[idx] = c.initInsectData;
}
}  // namespace

// Goes by the grid, so a filled slot without cells does not count. Each insect appears once, in
// rising index order.
std::vector<int> BoardSolver::InsectsOnBoard(const Board& c) {
    std::array<bool, Board::INSECT_LIST_MAX> on{};
    const int n = c.GetFloorSize();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int v = c.floorData[x][y];
            if (v >= 0 && v <= 999 && c.insectDataList[v].kind >= 0 && c.insectDataList[v].kind != HORNET_KIND)
                on[v] = true;
        }
    std::vector<int> out;
    for (int i = 0; i < Board::INSECT_LIST_MAX; ++i)
        if (on[i]) out.push_back(i);
    return out;
}

BoardSolver::TapResult BoardSolver::Tap(Board& c, int idx) {
    if (idx < 0 || idx >= Board::INSECT_LIST_MAX) return TapResult::Failed;
    auto& d = c.insectDataList[idx];
    if (d.kind < 0 || d.kind == HORNET_KIND) return TapResult::Failed;
    if (CanCatch(c, idx)) {
        Remove(c, idx);
        return TapResult::Caught;
    }
    if (!CanPush(c, idx)) return TapResult::Failed;
    // Hop by hop: the data move at the start of each hop.
    for (;;) {
        // The old cells go first: the new footprint can overlap them, and the tail would otherwise
        // stay marked.
        c.DeleteDataFloor(idx);
        d.masuBase = Board::GetAdvanceMasu(d.masuBase, d.dir);
        c.PutDataFloor(idx, d.masuBase, d.size, d.dir);
        // The insect stops at the first place where it can be caught. If it can neither be caught
        // nor move on, whether at the edge or behind another insect, it escapes. Each hop leads
        // forward, so the edge ends the loop at the latest.
        if (CanCatch(c, idx)) return TapResult::Rested;
        if (!CanPush(c, idx)) {
            Remove(c, idx);
            return TapResult::Escaped;
        }
    }
}

BoardSolver::Solution BoardSolver::Solve(Board& c) {
    Solution s;
    const Snapshot start(c);

    // Clearing without escapes.
    for (bool progress = true; progress;) {
        progress = false;
        for (int idx : InsectsOnBoard(c)) {
            if (CanCatch(c, idx)) {
                Tap(c, idx);
                s.taps.push_back(idx);
                progress = true;
                break;
            }
            if (!CanPush(c, idx)) continue;
            // Whether a push ends in rest or escape shows only by playing it, so the position is
            // kept first.
            const Snapshot before(c);
            if (Tap(c, idx) == TapResult::Rested) {
                Tap(c, idx);  // it can be pinched where it came to rest
                s.taps.push_back(idx);
                s.taps.push_back(idx);
                progress = true;
                break;
            }
            before.Restore(c);  // that push would end in an escape
        }
    }
    s.clearable = InsectsOnBoard(c).empty();
    if (!s.clearable) s.taps.clear();
    start.Restore(c);

    // The largest group that blocks itself.
    for (bool removed = true; removed;) {
        removed = false;
        for (int idx : InsectsOnBoard(c))
            if (CanCatch(c, idx) || CanPush(c, idx)) {
                Remove(c, idx);
                removed = true;
            }
    }
    s.locked = InsectsOnBoard(c);
    s.stuck = !s.locked.empty();
    start.Restore(c);
    return s;
}
