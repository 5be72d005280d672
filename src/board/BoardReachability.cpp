// The eventual pick-up test: can an insect be picked up where it stands or a few
// steps ahead, provided the insects in its way are removed first? Blockers are
// proved recursively; an insect whose proof is in progress (the chain) may not be
// used to prove anything, which rules out circular proofs.
//
// The recursion can meet the same hopeless blocker again and again from other
// places. Within one test it therefore remembers refutations: a proof that failed
// without proving anything else fails again as long as the chain members it ran
// into are still in the chain and none of the insects it found unproved has been
// proved since. Everything else it looked at is the same, so it would take the
// same path to the same answer; answers and the lists it leaves are unchanged.
#include <array>

#include "board/Board.h"

using Kivrel::Board;
using Kivrel::Masu;

namespace {

bool IsSlot(int v) { return v >= 0 && v < Board::INSECT_LIST_MAX; }

// Side cell classes of the first pass.
enum class Side { Resolved, Skip, Pending };
}  // namespace

// Keeps the depth of the test in progress; the outermost call starts a new test
// from the lists as the caller left them.
struct ProofScope {
    explicit ProofScope(int& depth) : depth(depth) { ++depth; }
    ~ProofScope() { --depth; }
    int& depth;
};

void Board::BeginProofIfOutermost() {
    if (proofDepth > 0) return;
    ++proofTest;
    chainSet = {};
    okSet = {};
    for (int i = 0; i < ruteInsectCnt; ++i)
        if (IsSlot(ruteInsectList[i])) chainSet.Add(ruteInsectList[i]);
    for (int i = 0; i < pickupOkCnt; ++i)
        if (IsSlot(pickupOkList[i])) okSet.Add(pickupOkList[i]);
    chainHits = {};
    okMisses = {};
}

bool Board::InChain(int v) {
    if (!IsSlot(v) || !chainSet.Has(v)) return false;
    chainHits.Add(v);
    return true;
}

bool Board::IsProved(int v) {
    if (!IsSlot(v)) return false;
    if (okSet.Has(v)) return true;
    okMisses.Add(v);
    return false;
}

void Board::AddProved(int v) {
    if (!IsSlot(v) || okSet.Has(v) || pickupOkCnt >= INSECT_LIST_MAX) return;
    pickupOkList[pickupOkCnt++] = v;
    okSet.Add(v);
}

bool Board::IsRefuted(int dataIdx) {
    if (!IsSlot(dataIdx) || refutationTest[dataIdx] != proofTest) return false;
    for (const Refutation& r : refutations[dataIdx]) {
        // The insects it found unproved were unproved throughout (it proved
        // nothing), so any of them proved now was proved since.
        if (r.test != proofTest || !r.chainHit.Within(chainSet) || r.okMiss.Meets(okSet)) continue;
        // The caller's answer now rests on the same facts.
        chainHits.Merge(r.chainHit);
        okMisses.Merge(r.okMiss);
        return true;
    }
    return false;
}

void Board::RecordRefutation(int dataIdx, const InsectSet& chainAtEntry) {
    if (!IsSlot(dataIdx)) return;
    if (refutationTest[dataIdx] != proofTest) {
        // The first refutation of this test: the older ones no longer count.
        refutationTest[dataIdx] = proofTest;
        for (Refutation& r : refutations[dataIdx]) r.test = 0;
        refutationNext[dataIdx] = 0;
    }
    unsigned char& next = refutationNext[dataIdx];
    refutations[dataIdx][next] = {chainHits.Masked(chainAtEntry), okMisses, proofTest};
    next = static_cast<unsigned char>((next + 1) % REFUTATIONS_PER_INSECT);
}

bool Board::IsPickupFinaly(const InsectData& insectData, int dataIdx) {
    if (insectData.kind == HORNET_KIND) return false;
    BeginProofIfOutermost();
    if (IsRefuted(dataIdx)) return false;

    // What this proof meets is collected apart, then handed on to the caller's.
    const InsectSet outerHits = chainHits, outerMisses = okMisses;
    chainHits = {};
    okMisses = {};
    const InsectSet chainAtEntry = chainSet;
    const int okAtEntry = pickupOkCnt;
    bool result;
    {
        ProofScope scope(proofDepth);
        result = IsPickupFinalyProof(insectData, dataIdx);
    }
    if (!result && pickupOkCnt == okAtEntry) RecordRefutation(dataIdx, chainAtEntry);
    chainHits.Merge(outerHits);
    okMisses.Merge(outerMisses);
    return result;
}

bool Board::IsPickupFinalyProof(const InsectData& insectData, int dataIdx) {
    ++proofRuns;
    // Normally the insect is not in the chain yet, so it goes on last and comes
    // off last; a caller that put it there already gets the search of the list.
    const bool wasInChain = !IsSlot(dataIdx) || chainSet.Has(dataIdx);
    const bool entered = ruteInsectCnt < INSECT_LIST_MAX;
    if (entered) {
        ruteInsectList[ruteInsectCnt++] = dataIdx;
        if (!wasInChain) chainSet.Add(dataIdx);
    }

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
    if (entered && !wasInChain) {
        ruteInsectList[--ruteInsectCnt] = -1;
        chainSet.Remove(dataIdx);
        return result;
    }
    for (int i = 0; i < ruteInsectCnt; ++i) {
        if (ruteInsectList[i] != dataIdx) continue;
        for (int k = i; k + 1 < ruteInsectCnt; ++k) ruteInsectList[k] = ruteInsectList[k + 1];
        ruteInsectList[--ruteInsectCnt] = -1;
        break;
    }
    if (IsSlot(dataIdx)) {
        bool still = false;
        for (int i = 0; i < ruteInsectCnt && !still; ++i) still = ruteInsectList[i] == dataIdx;
        if (!still) chainSet.Remove(dataIdx);
    }
    return result;
}

bool Board::IsEmptyFloor4PutFinaly(int dataIdx, Masu base, Masu size, int dir) {
    BeginProofIfOutermost();
    ProofScope scope(proofDepth);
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
            if (blocker.kind == HORNET_KIND || InChain(v)) return false;
            if (IsProved(v)) continue;
            if (!IsPickupFinaly(blocker, v)) return false;
            AddProved(v);
        }
    return true;
}

bool Board::IsEmptySideMasuFinaly(Masu base, Masu size, int dir) {
    BeginProofIfOutermost();
    ProofScope scope(proofDepth);
    struct Candidate {
        int first = -1, second = -1;  // data index of a pending side insect, -1 when resolved
    };
    std::array<Candidate, 3> candidates;  // lengths are at most 3
    int candidateCnt = 0;

    auto classify = [&](Masu m, int& pendingIdx) {
        const int v = floorData[m.x_idx][m.y_idx];
        pendingIdx = -1;
        if (v == -1 || (v >= 0 && IsProved(v))) return Side::Resolved;
        if (v > 999 || v < 0) return Side::Skip;
        if (insectDataList[v].kind == HORNET_KIND || InChain(v)) return Side::Skip;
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
        AddProved(v);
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
