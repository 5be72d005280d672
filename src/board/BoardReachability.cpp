// The eventual pick-up test: can an insect be picked up where it stands or a few
// steps ahead, provided the insects in its way are removed first? Blockers are
// proved recursively; an insect whose proof is in progress (the chain) may not be
// used to prove anything, which rules out circular proofs.
#include <array>

#include "board/Board.h"

using Kivrel::Board;

using Kivrel::Masu;

namespace {
constexpr int HORNET_KIND = Board::HORNET_KIND;

bool Contains(const std::array<int, Board::INSECT_LIST_MAX>& list, int cnt, int v) {
    for (int i = 0; i < cnt; ++i)
        if (list[i] == v) return true;
    return false;
}
}  // namespace

namespace {
// Side cell classes of the first pass.
enum class Side { Resolved, Skip, Pending };
}  // namespace

bool Board::IsPickupFinaly(const InsectData& insectData, int dataIdx) {
    if (insectData.kind == HORNET_KIND) return false;
    if (ruteInsectCnt < INSECT_LIST_MAX) ruteInsectList[ruteInsectCnt++] = dataIdx;

    Masu base = insectData.masuBase;
    int steps = 0;
    bool result = false;
    for (;;) {
        if (IsEmptySideMasuFinaly(base, insectData.size, insectData.dir)) {
            result = true;
            break;
        }
        if (steps >= advanceMax) break;
        ++steps;
        base = GetAdvanceMasu(base, insectData.dir);
        if (!IsEmptyFloor4PutFinaly(dataIdx, base, insectData.size, insectData.dir)) break;
    }

    // Take it out of the chain: the first entry equal to it.
    for (int i = 0; i < ruteInsectCnt; ++i) {
        if (ruteInsectList[i] != dataIdx) continue;
        for (int k = i; k + 1 < ruteInsectCnt; ++k) ruteInsectList[k] = ruteInsectList[k + 1];
        ruteInsectList[--ruteInsectCnt] = -1;
        break;
    }
    return result;
}

bool Board::IsEmptyFloor4PutFinaly(int dataIdx, Masu base, Masu size, int dir) {
    Masu o, e;
    GetFootprint(base, size, dir, o, e);
    for (int i = 0; i < e.x_idx; ++i)
        for (int j = 0; j < e.y_idx; ++j) {
            const Masu m{o.x_idx + i, o.y_idx + j};
            if (!IsInsideFloor(m)) return false;
            const int v = floorData[m.x_idx][m.y_idx];
            if (v < 0 || v == dataIdx) continue;
            if (v > 999) return false;
            const InsectData& blocker = insectDataList[v];
            if (blocker.kind == HORNET_KIND || Contains(ruteInsectList, ruteInsectCnt, v)) return false;
            if (Contains(pickupOkList, pickupOkCnt, v)) continue;
            if (!IsPickupFinaly(blocker, v)) return false;
            if (!Contains(pickupOkList, pickupOkCnt, v) && pickupOkCnt < INSECT_LIST_MAX)
                pickupOkList[pickupOkCnt++] = v;
        }
    return true;
}

bool Board::IsEmptySideMasuFinaly(Masu base, Masu size, int dir) {
    struct Candidate {
        int first = -1, second = -1;  // data index of a pending side insect, -1 when resolved
    };
    std::array<Candidate, 3> candidates;  // lengths are at most 3
    int candidateCnt = 0;

    auto classify = [&](Masu m, int& pendingIdx) {
        const int v = floorData[m.x_idx][m.y_idx];
        pendingIdx = -1;
        if (v == -1 || (v >= 0 && Contains(pickupOkList, pickupOkCnt, v))) return Side::Resolved;
        if (v > 999 || v < 0) return Side::Skip;
        if (insectDataList[v].kind == HORNET_KIND || Contains(ruteInsectList, ruteInsectCnt, v))
            return Side::Skip;
        pendingIdx = v;
        return Side::Pending;
    };

    for (int j = 0; j < size.y_idx && j < 3; ++j) {
        Masu a, b;
        GetSideMasu(base, size, dir, j, a, b);
        if (!IsInsideFloor(a) || !IsInsideFloor(b)) continue;
        Candidate c;
        const Side sa = classify(a, c.first);
        if (sa == Side::Skip) continue;
        const Side sb = classify(b, c.second);
        if (sb == Side::Skip) continue;
        if (sa == Side::Resolved && sb == Side::Resolved) return true;
        candidates[candidateCnt++] = c;
    }

    // Pending as classified above, even if proved meanwhile: the proof is run again.
    auto prove = [&](int v) {
        if (!IsPickupFinaly(insectDataList[v], v)) return false;
        if (!Contains(pickupOkList, pickupOkCnt, v) && pickupOkCnt < INSECT_LIST_MAX) pickupOkList[pickupOkCnt++] = v;
        return true;
    };
    for (int k = 0; k < candidateCnt; ++k) {
        const Candidate& c = candidates[k];
        if (c.first >= 0 && !prove(c.first)) continue;
        if (c.second < 0) return true;
        if (prove(c.second)) return true;
    }
    return false;
}
