// Puzzle generation: rare insects placed at random, ordinary insects grown into
// the cells around them, the rest filled at random. Every insect kept passes the
// eventual pick-up test against the board of that moment, which keeps the board
// solvable. All choices come from bags drawn without replacement.
#include <string>

#include "board/Board.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using Kivrel::Board;
using Kivrel::BoardFlagPool;

using Kivrel::KivrelSystem;
using Kivrel::Masu;

int BoardFlagPool::BindFree() {
    for (int k = 0; k < static_cast<int>(inUse.size()); ++k)
        if (!inUse[k]) {
            inUse[k] = true;
            return k;
        }
    return -1;
}

// An index outside the pool is ignored, so a caller may pass -1. Freeing an object twice changes
// nothing.
void BoardFlagPool::Release(int objIdx) {
    if (objIdx >= 0 && objIdx < static_cast<int>(inUse.size())) inUse[objIdx] = false;
}

// The list is a snapshot taken column by column: only cells holding -1 enter it, so blocks and
// insects are left out. It isn't updated as insects are put down, which is why each placement
// round rebuilds it.
int Board::InitEmptyFloorList() {
    const int n = GetFloorSize();
    floorList.fill(initMasu);
    floorListCnt = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (floorData[x][y] == -1) floorList[floorListCnt++] = {x, y};
    return floorListCnt;
}

// Draws without replacement: the later cells move up one, so each cell comes out at most once and
// loops that run until false must end. With A, B, C in the list and p = 1, B is returned and A, C
// remain.
bool Board::getEmptyFloor4List(Masu& emptyMasu) {
    if (floorListCnt <= 0) return false;
    const int p = Engine::Random::Range(0, floorListCnt);
    emptyMasu = floorList[p];
    for (int i = p; i + 1 < floorListCnt; ++i) floorList[i] = floorList[i + 1];
    floorList[--floorListCnt] = initMasu;
    return true;
}

void Board::initDirList() {
    for (int i = 0; i < DIR_LIST_MAX; ++i) dirList[i] = i;
    dirListCnt = DIR_LIST_MAX;
}

// The bag must be refilled by initDirList before each round. The -1 for an empty bag is what ends
// the loop in PutInsectAnyDir.
int Board::getDir4List() {
    if (dirListCnt <= 0) return -1;
    const int p = Engine::Random::Range(0, dirListCnt);
    const int dir = dirList[p];
    for (int i = p; i + 1 < dirListCnt; ++i) dirList[i] = dirList[i + 1];
    dirList[--dirListCnt] = -1;
    return dir;
}

void Board::AddPerimeterMasuList(Masu m) {
    // The bounds test has to come first, since neighbours of an insect at the edge lie outside the
    // grid and would index out of range.
    if (!IsInsideFloor(m) || floorData[m.x_idx][m.y_idx] >= 0) return;
    if (perimeterMasuCnt < PERIMETER_LIST_MAX) perimeterMasuList[perimeterMasuCnt++] = m;
}

// Collects the free cells along both sides and in front, but not those behind. For size {1, 2} at
// (2, 2) facing up, the candidates are (1, 2), (3, 2), (1, 3), (3, 3) and the front cell (2, 4).
int Board::InitPerimeterMasuList(const InsectData& d) {
    perimeterMasuList.fill(initMasu);
    perimeterMasuCnt = 0;
    for (int j = 0; j < d.size.y_idx; ++j) {
        Masu a, b;
        GetSideMasu(d.masuBase, d.size, d.dir, j, a, b);
        AddPerimeterMasuList(a);
        AddPerimeterMasuList(b);
    }
    for (int i = 0; i < d.size.x_idx; ++i) AddPerimeterMasuList(GetFrontMasu(d.masuBase, d.size, d.dir, i));
    return perimeterMasuCnt;
}

bool Board::GetPerimeterMasu(Masu& perimeterMasu) {
    if (perimeterMasuCnt <= 0) return false;
    const int p = Engine::Random::Range(0, perimeterMasuCnt);
    perimeterMasu = perimeterMasuList[p];
    for (int i = p; i + 1 < perimeterMasuCnt; ++i) perimeterMasuList[i] = perimeterMasuList[i + 1];
    perimeterMasuList[--perimeterMasuCnt] = initMasu;
    return true;
}

int Board::GetInsectSizeRatio(Masu size) {
    if (size == Masu{1, 1}) return 10;
    if (size == Masu{1, 2}) return 20;
    if (size == Masu{1, 3}) return 10;
    if (size == Masu{2, 2}) return 5;
    if (size == Masu{2, 3}) return 5;
    return 0;
}

// Refills the bag with each distinct size found among the kinds below level + 10; at level 3 these
// are the kinds 0 to 12. The master list ends at the first negative kind.
void Board::initInsectSizeList() {
    sizeList.fill(initMasu);
    sizeRatioList.fill(0);
    sizeListCnt = 0;
    const int level = insectAppearSet;
    for (int r = 0; KivrelSystem::InsectMasterList[r].kind >= 0; ++r) {
        const Kivrel::InsectMaster& row = KivrelSystem::InsectMasterList[r];
        if (row.kind >= level + 10) continue;
        bool known = false;
        for (int i = 0; i < sizeListCnt; ++i) known = known || sizeList[i] == row.size;
        if (known || sizeListCnt >= SIZE_LIST_MAX) continue;
        sizeList[sizeListCnt] = row.size;
        sizeRatioList[sizeListCnt] = GetInsectSizeRatio(row.size);
        ++sizeListCnt;
    }
}

bool Board::getInsectData4Size(InsectData& d, bool flgRare) {
    const int level = insectAppearSet;
    // Candidate master rows go to tempInsectList; a row is drawn by its ratio.
    auto drawByRatio = [&](int cnt) {
        // Walks the running sum until it passes r. Ratios 10, 20, 5 give a sum of 35; r = 12 is
        // not passed by 10 but by 30, so the second row is taken. A row of ratio 0 is never drawn.
        int sum = 0;
        for (int i = 0; i < cnt; ++i) sum += KivrelSystem::InsectMasterList[tempInsectList[i]].ratio;
        if (sum <= 0) return -1;
        const int r = Engine::Random::Range(0, sum);
        int run = 0;
        for (int i = 0; i < cnt; ++i) {
            run += KivrelSystem::InsectMasterList[tempInsectList[i]].ratio;
            if (run > r) return tempInsectList[i];
        }
        return -1;
    };

    if (flgRare) {
        int cnt = 0;
        for (int r = 0; KivrelSystem::InsectMasterList[r].kind >= 0; ++r) {
            const int kind = KivrelSystem::InsectMasterList[r].kind;
            if (kind >= 100 && kind < level + 110) tempInsectList[cnt++] = r;
        }
        const int row = drawByRatio(cnt);
        if (row < 0) return false;
        d.kind = KivrelSystem::InsectMasterList[row].kind;
        d.size = KivrelSystem::InsectMasterList[row].size;
        return true;
    }

    // The size is drawn before the kind, so how often a size comes up does not depend on how many
    // kinds share it.
    const int cls = DrawSizeClass();
    if (cls < 0) return false;
    const Masu size = sizeList[cls];

    int cnt = 0;
    for (int row = 0; KivrelSystem::InsectMasterList[row].kind >= 0; ++row) {
        const Kivrel::InsectMaster& m = KivrelSystem::InsectMasterList[row];
        if (m.kind < level + 10 && m.size == size) tempInsectList[cnt++] = row;
    }
    // Checked before the draw so that drawByRatio can't return -1 below, where the row is used as
    // an index.
    int ratioSum = 0;
    for (int i = 0; i < cnt; ++i) ratioSum += KivrelSystem::InsectMasterList[tempInsectList[i]].ratio;
    if (ratioSum <= 0) {
        Engine::Log::Error("ERROR!!!!!!_insect_ratio <= 0");
        return false;
    }
    const int row = drawByRatio(cnt);

    // Taking the size out, whether or not the insect will fit, lets PutNormalInsectAnyKind try
    // each size once per cell and then stop.
    RemoveSizeClass(cls);

    d.kind = KivrelSystem::InsectMasterList[row].kind;
    d.size = KivrelSystem::InsectMasterList[row].size;
    return true;
}

// The insect is written to the grid before the pick-up test and taken off again if it fails, so a
// refusal leaves its cells empty. The slot itself is not written here; callers store the data in
// it first.
bool Board::PutInsect(const InsectData& d, int idx) {
    if (!IsEmptyFloor4PutNow(-1, d.masuBase, d.size, d.dir)) return false;
    PutDataFloor(idx, d.masuBase, d.size, d.dir);
    // The chain and the proved insects belong to one test. Entries left from an earlier board
    // state could give a wrong answer now.
    ruteInsectList.fill(-1);
    pickupOkList.fill(-1);
    ruteInsectCnt = 0;
    pickupOkCnt = 0;
    if (IsPickupFinaly(d, idx)) return true;
    DeleteDataFloor(idx);
    return false;
}

// A negative objIdx marks a free slot. The 999 keeps the slot taken until BindInsectObj replaces
// it, and stays if the pool has no free object.
int Board::ReserveInsectData() {
    for (int i = 0; i < INSECT_LIST_MAX; ++i)
        if (insectDataList[i].objIdx < 0) {
            insectDataList[i].objIdx = 999;
            return i;
        }
    return -1;
}

void Board::BindInsectObj(int idx) {
    if (idx < 0) return;
    const int k = Objects().BindFree();
    if (k >= 0) insectDataList[idx].objIdx = k;
}

// Frees the slot and its object but not the grid cells, so the insect must already be off the
// board. A slot still at 999 has no object to give back.
void Board::ReleaseInsectData(int idx) {
    if (idx < 0) return;
    const int objIdx = insectDataList[idx].objIdx;
    if (objIdx >= 0 && objIdx < INSECT_LIST_MAX) Objects().Release(objIdx);
    insectDataList[idx] = initInsectData;
}

bool Board::PutInsectAnyDir(int idx, Masu masu) {
    initDirList();
    for (int dir = getDir4List(); dir >= 0; dir = getDir4List()) {
        insectDataList[idx].masuBase = masu;
        insectDataList[idx].dir = dir;
        if (PutInsect(insectDataList[idx], idx)) return true;
    }
    return false;
}

// Tries every size in the bag, one drawn kind for each, in all four directions; five sizes mean up
// to 20 placements per cell. Only kind and size are copied, so the slot keeps its objIdx.
bool Board::PutNormalInsectAnyKind(int idx, Masu masu) {
    initInsectSizeList();
    for (;;) {
        InsectData drawn = initInsectData;
        if (!getInsectData4Size(drawn, false)) return false;
        insectDataList[idx].kind = drawn.kind;
        insectDataList[idx].size = drawn.size;
        if (PutInsectAnyDir(idx, masu)) return true;
    }
}

// The parameters floorSize, insectAppearSet, rarePutMax and eventLevel must be set before the
// call. Slots are reset without Release, so freeing the objects of an earlier board is left to the
// pool's owner.
void Board::CreatePuzzleData() {
    Engine::Log::Write("Start CreatePuzzleData...: " + std::to_string(Engine::Time::realtimeSinceStartup()));
    const int n = GetFloorSize();

    for (auto& column : floorData)
        for (int& cell : column) cell = -1;
    insectDataList.fill(initInsectData);

    // Border: the corners always, the other edge cells by a draw made for every cell.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            // The draw gives 0 to 4, so a cell on the x = 0 or y = n - 1 edge is blocked one time
            // in five, and on the other two edges two times in five.
            const int c = Engine::Random::Range(0, 5);
            const bool corner = (x == 0 || x == n - 1) && (y == 0 || y == n - 1);
            bool block = corner;
            if (!corner) {
                if (x == 0) block = c == 4;
                else if (x == n - 1) block = c == 3 || c == 4;
                else if (y == 0) block = c == 3 || c == 4;
                else if (y == n - 1) block = c == 4;
            }
            if (block) floorData[x][y] = FLOOR_KIND_BLOCK;
        }

    // Extra blocks anywhere, more on bigger boards.
    const int empty = InitEmptyFloorList();
    // 20 empty cells give 2 extra blocks, 40 give 3. They fall on different cells because the list
    // is drawn without replacement.
    for (int i = 0; i < empty / 16 + 1; ++i) {
        Masu m;
        if (getEmptyFloor4List(m)) floorData[m.x_idx][m.y_idx] = FLOOR_KIND_BLOCK;
    }

    coreInsectList.fill(-1);
    coreInsectCnt = 0;

    // Rare insects seed the board.
    const int rareMax = rarePutMax;
    if (rareMax >= 1) {
        // At least one rare insect is tried: a maximum of 3 gives 1 to 3. One that fits nowhere is
        // dropped and the next still gets its turn.
        const int k = 1 + Engine::Random::Range(0, rareMax);
        for (int r = 0; r < k; ++r) {
            const int idx = ReserveInsectData();
            if (idx < 0) break;
            BindInsectObj(idx);
            InsectData drawn = initInsectData;
            getInsectData4Size(drawn, true);
            insectDataList[idx].kind = drawn.kind;
            insectDataList[idx].size = drawn.size;
            InitEmptyFloorList();
            bool placed = false;
            Masu m;
            while (!placed && getEmptyFloor4List(m)) placed = PutInsectAnyDir(idx, m);
            if (placed) coreInsectList[coreInsectCnt++] = idx;
            else ReleaseInsectData(idx);
        }
    }

    // Growth: surround each seed until nothing more fits next to it; the new
    // insects become seeds themselves.
    for (int d = 0; d < coreInsectCnt;) {
        // Rebuilt on each pass, because the insect just placed may cover some of these cells. d
        // moves on only when nothing fits, and new seeds join at the end, so the earlier seeds are
        // surrounded first.
        InitPerimeterMasuList(insectDataList[coreInsectList[d]]);
        const int idx = ReserveInsectData();
        if (idx < 0) break;
        BindInsectObj(idx);
        bool placed = false;
        Masu m;
        while (!placed && GetPerimeterMasu(m)) placed = PutNormalInsectAnyKind(idx, m);
        if (placed) {
            coreInsectList[coreInsectCnt++] = idx;
        } else {
            ReleaseInsectData(idx);
            ++d;
        }
    }

    // Fill the rest at random until no empty cell takes an insect.
    for (;;) {
        // After each success all empty cells are tried again, since the board has changed. The
        // first pass that places nothing ends the loop.
        const int idx = ReserveInsectData();
        if (idx < 0) break;
        BindInsectObj(idx);
        InitEmptyFloorList();
        bool placed = false;
        Masu m;
        while (!placed && getEmptyFloor4List(m)) placed = PutNormalInsectAnyKind(idx, m);
        if (!placed) {
            ReleaseInsectData(idx);
            break;
        }
    }

    // Has to come last, as the thresholds are taken from the insects now on the grid: with 20
    // insects and eventLevel 2 they are 13 and 6.
    CreateEventRemainInsList();
    Engine::Log::Write("End CreatePuzzleData...: " + std::to_string(Engine::Time::realtimeSinceStartup()));
}

void Board::CreateTutorialPuzzleData() {
    for (auto& column : floorData)
        for (int& cell : column) cell = -1;
    insectDataList.fill(initInsectData);

    // The layout covers 4 x 4 cells, and floorSize must already match it, as it is not set here.
    // The blocks leave eight cells free, of which the three insects take four.
    constexpr Masu blocks[] = {{0, 0}, {0, 1}, {0, 3}, {1, 3}, {2, 3}, {3, 0}, {3, 1}, {3, 3}};
    for (Masu b : blocks) floorData[b.x_idx][b.y_idx] = FLOOR_KIND_BLOCK;

    // Bound by index without activation: the fly-in activates them.
    const InsectData slots[] = {
        {0, 100, {1, 2}, {2, 0}, 0},  // the rare beetle; must step up once
        {1, 0, {1, 1}, {1, 1}, 3},
        {2, 0, {1, 1}, {1, 2}, 0},
    };
    // Each insect is tested against those put down before it, so the order of the slots matters.
    for (int i = 0; i < 3; ++i) {
        insectDataList[i] = slots[i];
        PutInsect(insectDataList[i], i);
    }

    CreateEventRemainInsList();
}

int Board::DrawSizeClass() {
    if (sizeListCnt <= 0) return -1;
    int weightSum = 0;
    for (int i = 0; i < sizeListCnt; ++i) weightSum += sizeRatioList[i];
    // Weights 10, 20, 10 split the range 0 to 39: r below 10 picks class 0, 10 to 29 class 1, and
    // 30 or more class 2.
    const int r = Engine::Random::Range(0, weightSum);
    int cls = 0;
    for (int run = 0; cls < sizeListCnt; ++cls) {
        run += sizeRatioList[cls];
        if (run > r) break;
    }
    return cls < sizeListCnt ? cls : sizeListCnt - 1;
}

// Sizes and weights must move together, as they share an index. cls has to be a valid class;
// getInsectData4Size rules out -1 beforehand.
void Board::RemoveSizeClass(int cls) {
    for (int i = cls; i + 1 < sizeListCnt; ++i) {
        sizeList[i] = sizeList[i + 1];
        sizeRatioList[i] = sizeRatioList[i + 1];
    }
    --sizeListCnt;
    sizeList[sizeListCnt] = initMasu;
    sizeRatioList[sizeListCnt] = 0;
}
