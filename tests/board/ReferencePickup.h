/*
 * Decides whether an insect can in the end be picked up, by walking it forward cell by cell and
 * asking at each stop whether some pair of side cells is free or held by insects that can
 * themselves be picked up. Those questions recurse into the entry method. The board's own lists
 * carry the state: one holds the insects now being asked about, so a circle of dependence counts
 * as a no, and the other holds those already proved. Neither list is cleared here, so what they
 * contain on entry affects the answer.
 */
#pragma once
#include <array>

#include "board/Board.h"

// The eventual pick-up test as first written, plain recursion over the board's
// lists with nothing remembered: the yardstick for the remembering one.
namespace boardtest {

class ReferencePickup {
public:
    explicit ReferencePickup(Kivrel::Board& b) : b(b) {}

    bool IsPickupFinaly(const Kivrel::InsectData& d, int dataIdx) {
        if (d.kind == Kivrel::Board::HORNET_KIND) return false;
        if (b.ruteInsectCnt < Kivrel::Board::INSECT_LIST_MAX) b.ruteInsectList[b.ruteInsectCnt++] = dataIdx;
        Kivrel::Masu base = d.masuBase;
        bool result = false;
        // With advanceMax 5 the sides are tested at up to six places: the start and after each of
        // five steps. Reaching the limit or a barred cell ends the walk with false.
        for (int steps = 0;; ) {
            if (Side(base, d.size, d.dir)) {
                result = true;
                break;
            }
            if (steps >= b.advanceMax) break;
            ++steps;
            base = Kivrel::Board::GetAdvanceMasu(base, d.dir);
            if (!Floor(dataIdx, base, d.size, d.dir)) break;
        }
        // Takes the insect out of the chain whether the walk succeeded or not. It searches for
        // dataIdx because a full list may not have taken it. A leftover entry would make later
        // questions treat this insect as a barrier.
        for (int i = 0; i < b.ruteInsectCnt; ++i) {
            if (b.ruteInsectList[i] != dataIdx) continue;
            for (int k = i; k + 1 < b.ruteInsectCnt; ++k) b.ruteInsectList[k] = b.ruteInsectList[k + 1];
            b.ruteInsectList[--b.ruteInsectCnt] = -1;
            break;
        }
        return result;
    }

private:
    bool InChain(int v) const { return Has(b.ruteInsectList, b.ruteInsectCnt, v); }
    bool Proved(int v) const { return Has(b.pickupOkList, b.pickupOkCnt, v); }
    static bool Has(const std::array<int, Kivrel::Board::INSECT_LIST_MAX>& l, int cnt, int v) {
        for (int i = 0; i < cnt; ++i)
            if (l[i] == v) return true;
        return false;
    }
    void AddProved(int v) {
        if (!Proved(v) && b.pickupOkCnt < Kivrel::Board::INSECT_LIST_MAX) b.pickupOkList[b.pickupOkCnt++] = v;
    }

    bool Floor(int dataIdx, Kivrel::Masu base, Kivrel::Masu size, int dir) {
        Kivrel::Masu o, e;
        Kivrel::Board::GetFootprint(base, size, dir, o, e);
        for (int i = 0; i < e.x_idx; ++i)
            for (int j = 0; j < e.y_idx; ++j) {
                const Kivrel::Masu m{o.x_idx + i, o.y_idx + j};
                if (!b.IsInsideFloor(m)) return false;
                const int v = b.floorData[m.x_idx][m.y_idx];
                // Negative cells are passable. The insect's own cells still show its starting
                // place, because the walk never changes floorData.
                if (v < 0 || v == dataIdx) continue;
                if (v > 999) return false;
                if (b.insectDataList[v].kind == Kivrel::Board::HORNET_KIND || InChain(v)) return false;
                if (Proved(v)) continue;
                if (!IsPickupFinaly(b.insectDataList[v], v)) return false;
                AddProved(v);
            }
        return true;
    }

    // One pair suffices however long the insect is. Pairs that need no recursion are tried first;
    // only then are the pending ones proved, in order.
    bool Side(Kivrel::Masu base, Kivrel::Masu size, int dir) {
        enum class S { Resolved, Skip, Pending };
        struct Candidate { int first = -1, second = -1; };
        std::array<Candidate, 3> candidates;
        int cnt = 0;
        auto classify = [&](Kivrel::Masu m, int& pending) {
            const int v = b.floorData[m.x_idx][m.y_idx];
            pending = -1;
            if (v == -1 || (v >= 0 && Proved(v))) return S::Resolved;
            if (v > 999 || v < 0) return S::Skip;
            // With slots 0 and 1 side by side and blocks ahead of both, asking about 0 asks about
            // 1, which finds 0 in the chain and skips the pair, so both answers are no.
            if (b.insectDataList[v].kind == Kivrel::Board::HORNET_KIND || InChain(v)) return S::Skip;
            pending = v;
            return S::Pending;
        };
        for (int j = 0; j < size.y_idx && j < 3; ++j) {
            Kivrel::Masu a, c2;
            Kivrel::Board::GetSideMasu(base, size, dir, j, a, c2);
            if (!b.IsInsideFloor(a) || !b.IsInsideFloor(c2)) continue;
            Candidate c;
            const S sa = classify(a, c.first);
            if (sa == S::Skip) continue;
            const S sb = classify(c2, c.second);
            if (sb == S::Skip) continue;
            if (sa == S::Resolved && sb == S::Resolved) return true;
            candidates[cnt++] = c;
        }
        auto prove = [&](int v) {
            if (!IsPickupFinaly(b.insectDataList[v], v)) return false;
            AddProved(v);
            return true;
        };
        for (int k = 0; k < cnt; ++k) {
            const Candidate& c = candidates[k];
            if (c.first >= 0 && !prove(c.first)) continue;
            if (c.second < 0) return true;
            if (prove(c.second)) return true;
        }
        return false;
    }

    Kivrel::Board& b;
};

}  // namespace boardtest
