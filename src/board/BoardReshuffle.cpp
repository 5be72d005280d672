// The mid-stage reshuffle: lifts every insect, brings in hornets and puts the
// insects down again by the generator's rules; insects that no longer fit escape.
// The random draws of the on-screen moves (fly-in start, hop wait) are made here,
// in the order the moves happen, so a board and its moves follow from one seed.
#include <array>
#include <string>

#include "board/Board.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using Kivrel::Board;
using Kivrel::InsectMove;
using Kivrel::ReshuffleCounts;
using Kivrel::ReshuffleResult;

using Kivrel::KivrelSystem;
using Kivrel::Masu;

namespace {
constexpr int RARE_LIST_MAX = 3;
constexpr int HORNET_LIST_MAX = 10;

std::string Now() { return std::to_string(Engine::Time::realtimeSinceStartup()); }
}  // namespace

// Lists each size once, however many insects share it, so the ratio belongs to the size and not to
// the head count. The draws below use the list up, so it has to be rebuilt for each cell that is
// tried.
void Board::initInsectSizeList4NormalList() {
    sizeList.fill(initMasu);
    sizeRatioList.fill(0);
    sizeListCnt = 0;
    for (int i = 0; i < normalListCnt; ++i) {
        const Masu size = insectDataList[normalList[i]].size;
        bool known = false;
        for (int k = 0; k < sizeListCnt; ++k) known = known || sizeList[k] == size;
        if (known || sizeListCnt >= SIZE_LIST_MAX) continue;
        sizeList[sizeListCnt] = size;
        sizeRatioList[sizeListCnt] = GetInsectSizeRatio(size);
        ++sizeListCnt;
    }
}

// Draws a size first and then one insect of that size with equal chances. The result is a position
// in normalList, not a data index, and goes stale once that list is shifted. The drawn size is
// taken out, so repeated calls work through the sizes until -1 ends the search.
int Board::getNormalListIdx4InsectSizeList() {
    const int cls = DrawSizeClass();
    if (cls < 0) return -1;

    int cnt = 0;
    for (int i = 0; i < normalListCnt; ++i)
        if (insectDataList[normalList[i]].size == sizeList[cls]) tempInsectList[cnt++] = i;
    const int pos = tempInsectList[Engine::Random::Range(0, cnt)];

    RemoveSizeClass(cls);
    return pos;
}

// Works in fixed stages: sort the insects, clear the grid, place hornets, place seeds, grow around
// them, then scatter the rest. Each stage sees the cells taken by the earlier ones. flyInLowY is
// the lower end of a range mirrored about zero, so it is expected to be negative. Of the counts
// only escInsCnt changes here, and escaping hornets are not added to it.
void Board::ReputInsectData(ReshuffleCounts& counts, float flyInLowY, ReshuffleResult& moved) {
    Engine::Log::Write("Start ReputInsectData...: " + Now());
    moved.moveCnt = 0;
    const int n = GetFloorSize();

    // Call this after the insect is put down, since the move copies its new place. An empty slot
    // returns before the wait is drawn and so uses no random number.
    auto hop = [&](int idx, bool hornet) {
        const InsectData& d = insectDataList[idx];
        if (d.kind < 0) return;
        InsectMove m;
        m.kind = InsectMove::Kind::Hop;
        m.dataIdx = idx;
        m.data = d;
        m.wait = Engine::Random::Range(0.0f, 1.0f);
        m.hornetPlaced = hornet;
        moved.Add(m);
    };
    // The move takes its copy before the slot is reset; afterwards the slot no longer tells which
    // insect left.
    auto escape = [&](int idx) {
        InsectMove m;
        m.kind = InsectMove::Kind::Escape;
        m.dataIdx = idx;
        m.data = insectDataList[idx];
        moved.Add(m);
        insectDataList[idx] = initInsectData;
    };

    // Sort the insects on the grid, in the order first met, into three groups.
    std::array<int, RARE_LIST_MAX> rareList;
    std::array<int, HORNET_LIST_MAX> hornetList;
    rareList.fill(-1);
    hornetList.fill(-1);
    int rareCnt = 0, hornetCnt = 0;
    normalList.fill(-1);
    normalListCnt = 0;
    // An insect covers several cells but may enter its group only once.
    std::array<bool, INSECT_LIST_MAX> seen{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int v = floorData[x][y];
            if (v < 0 || v > 999 || seen[v]) continue;
            seen[v] = true;
            const int kind = insectDataList[v].kind;
            if (kind < 100) normalList[normalListCnt++] = v;
            else if (kind < HORNET_KIND) {
                if (rareCnt < RARE_LIST_MAX) rareList[rareCnt++] = v;
            } else if (hornetCnt < HORNET_LIST_MAX) {
                hornetList[hornetCnt++] = v;
            }
        }
    // Growth needs a seed to start from, so without a rare insect the last ordinary one takes that
    // part and leaves the ordinary list.
    if (rareCnt == 0 && normalListCnt > 0) {
        rareList[rareCnt++] = normalList[--normalListCnt];
        normalList[normalListCnt] = -1;
    }

    // More empty room brings more hornets.
    const int c = hornetCnt;
    // This has to run while the insects still stand on the grid, or the whole board would count as
    // empty. Two cells are added back for each hornet present. With 30 empty cells and 2 hornets,
    // t = 30 + 4 - 10 = 24 and h = 4: two reused and two new.
    const int t = InitEmptyFloorList() + 2 * c - 10;
    int h = t < 1 ? 0 : t / 6;
    if (h > HORNET_LIST_MAX) h = HORNET_LIST_MAX;

    // Only the grid is cleared; the slots keep kind and size for putting the insects down again.
    // Values above 999 stay where they are.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (floorData[x][y] >= 0 && floorData[x][y] <= 999) floorData[x][y] = -1;

    const Kivrel::InsectMaster& hornetRow =
        KivrelSystem::InsectMasterList[KivrelSystem::FindInsectMasterIdx(HORNET_KIND)];
    int reused = 0;
    for (int i = 0; i < h; ++i) {
        const bool reuse = i < c;
        int idx;
        if (reuse) {
            idx = hornetList[i];
            // Counted before the placing is tried, so a hornet that escapes in this loop is not
            // sent off again by the loop after it.
            ++reused;
        } else {
            idx = ReserveInsectData();
            if (idx < 0) break;
            BindInsectObj(idx);
        }
        // The previous hornet took cells, so the list of empty ones is made afresh.
        InitEmptyFloorList();
        bool fits = false;
        Masu m;
        while (!fits && getEmptyFloor4List(m)) {
            InsectData& d = insectDataList[idx];
            d.kind = hornetRow.kind;
            d.size = hornetRow.size;
            d.masuBase = m;
            // Hornets are tried in this one direction only, unlike the other insects, which go
            // through PutInsectAnyDir.
            d.dir = 0;
            fits = IsEmptyFloor4PutNow(idx, m, d.size, d.dir);
        }
        if (!fits) {
            if (reuse) {
                escape(idx);
            } else {
                ReleaseInsectData(idx);
            }
            // The next hornet would have the same size and direction on the same grid, so trying
            // on is pointless.
            break;
        }
        const InsectData& d = insectDataList[idx];
        PutDataFloor(idx, d.masuBase, d.size, d.dir);
        if (reuse) {
            hop(idx, true);
        } else {
            // A new hornet flies in from beyond the left or right edge, at any height.
            InsectMove m;
            m.kind = InsectMove::Kind::FlyIn;
            m.dataIdx = idx;
            m.data = d;
            // Power, side and height are drawn in this order; swapping them would change every
            // later draw from the same seed.
            m.movePower = Engine::Random::Range(0.7f, 0.85f);
            m.side = Engine::Random::Range(0, 2);
            m.fromY = Engine::Random::Range(flyInLowY, -flyInLowY);
            m.hornetPlaced = true;
            moved.Add(m);
        }
    }
    // With 4 hornets present and h = 2, entries 2 and 3 leave here.
    for (int i = reused; i < c; ++i) escape(hornetList[i]);

    coreInsectList.fill(-1);
    coreInsectCnt = 0;

    auto countsLine = [&] {
        Engine::Log::Write("get: " + std::to_string(counts.getInsCnt) + " esc: " + std::to_string(counts.escInsCnt) +
                           " put: " + std::to_string(counts.putInsCnt));
    };
    auto putAnywhere = [&](int idx) {
        InitEmptyFloorList();
        Masu m;
        while (getEmptyFloor4List(m))
            if (PutInsectAnyDir(idx, m)) return true;
        return false;
    };

    // Seeds, in random order.
    while (rareCnt > 0) {
        const int p = Engine::Random::Range(0, rareCnt);
        const int idx = rareList[p];
        // Closing the gap keeps the others in order, so the same draws pick the same insects.
        for (int k = p; k + 1 < rareCnt; ++k) rareList[k] = rareList[k + 1];
        rareList[--rareCnt] = -1;
        if (putAnywhere(idx)) {
            coreInsectList[coreInsectCnt++] = idx;
            hop(idx, false);
            continue;
        }
        // Read now, because escape resets the slot.
        const int objIdx = insectDataList[idx].objIdx;
        escape(idx);
        ++counts.escInsCnt;
        countsLine();
        Engine::Log::Write("!!!!!!!!!!!Rare Escape!!!!!!!!!!: objIdx: " + std::to_string(objIdx));
    }

    // Growth from the seeds with the ordinary insects.
    for (int i = 0; i < coreInsectCnt;) {
        InitPerimeterMasuList(insectDataList[coreInsectList[i]]);
        bool placed = false;
        Masu m;
        while (!placed && GetPerimeterMasu(m)) {
            initInsectSizeList4NormalList();
            for (int pos = getNormalListIdx4InsectSizeList(); pos >= 0; pos = getNormalListIdx4InsectSizeList()) {
                const int idx = normalList[pos];
                // Nothing of this size went in here; the next draw brings another size for the
                // same cell.
                if (!PutInsectAnyDir(idx, m)) continue;
                coreInsectList[coreInsectCnt++] = idx;
                hop(idx, false);
                for (int k = pos; k + 1 < normalListCnt; ++k) normalList[k] = normalList[k + 1];
                normalList[--normalListCnt] = -1;
                placed = true;
                break;
            }
        }
        if (!placed) ++i;
    }

    // The rest at random cells; what no longer fits escapes.
    while (normalListCnt > 0) {
        // These insects found no place in the growth; each may now try the empty cells of the
        // whole board.
        const int p = Engine::Random::Range(0, normalListCnt);
        const int idx = normalList[p];
        for (int k = p; k + 1 < normalListCnt; ++k) normalList[k] = normalList[k + 1];
        normalList[--normalListCnt] = -1;
        if (putAnywhere(idx)) {
            hop(idx, false);
            continue;
        }
        const int objIdx = insectDataList[idx].objIdx;
        escape(idx);
        ++counts.escInsCnt;
        countsLine();
        Engine::Log::Write("!!!!!!!!!!!Normal Escape!!!!!!!!!!: objIdx: " + std::to_string(objIdx));
    }

    Engine::Log::Write("End ReputInsectData...: " + Now());
}
