#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "data/BoardConstants.h"
#include "data/BoardRecords.h"
#include "data/Masu.h"
#include "platform/engine/Math.h"

namespace Kivrel {

// Where the generator takes the insect objects it binds to the slots it fills:
// objects by index in a pool the board does not otherwise know.
class BoardObjectPool {
public:
    virtual ~BoardObjectPool() = default;
    // Activates the lowest-index inactive object and returns its index; -1 when none is free.
    virtual int BindFree() = 0;
    virtual void Release(int objIdx) = 0;
};

// A pool of plain in-use flags, for a board with no scene (tools, tests).
class BoardFlagPool : public BoardObjectPool {
public:
    int BindFree() override;
    void Release(int objIdx) override;
    void ReleaseAll() { inUse.fill(false); }
    bool IsInUse(int objIdx) const { return objIdx >= 0 && objIdx < static_cast<int>(inUse.size()) && inUse[objIdx]; }

private:
    std::array<bool, Kivrel::BoardConstants::INSECT_LIST_MAX> inUse{};
};

// One thing the reshuffle did to an insect on screen, for the scene to apply.
struct InsectMove {
    enum class Kind { FlyIn, Hop, Escape };
    Kind kind = Kind::Hop;
    int dataIdx = -1;
    Kivrel::InsectData data;    // the slot as it stood at the move (an escaped slot is reset after)
    float movePower = 0;        // FlyIn: speed in world units per step at cell scale 1
    int side = 0;               // FlyIn: 0 from beyond the left edge, 1 from the right
    float fromY = 0;            // FlyIn: start height
    float wait = 0;             // Hop: seconds before it hops
    bool hornetPlaced = false;  // a hornet put on the board (new or moved)
};

// What one reshuffle moved, in order. Fixed size: a reshuffle runs inside a frame.
struct ReshuffleResult {
    static constexpr int MOVE_LIST_MAX = 2 * Kivrel::BoardConstants::INSECT_LIST_MAX;
    std::array<InsectMove, MOVE_LIST_MAX> moves{};
    int moveCnt = 0;
    void Add(const InsectMove& m) {
        if (moveCnt < MOVE_LIST_MAX) moves[moveCnt++] = m;
    }
};

// The stage counters the reshuffle writes into its log lines; escapes raise escInsCnt.
struct ReshuffleCounts {
    int getInsCnt = 0, escInsCnt = 0, putInsCnt = 0;
};

// The puzzle board: the occupancy grid, the insect slots, the generator's bags and
// the pick-up test's lists, with the rules that work on them. It knows nothing of
// the scene; the home scene owns one and applies what it does to the actors.
class Board : public Kivrel::BoardConstants {
public:
    using Masu = Kivrel::Masu;
    using InsectData = Kivrel::InsectData;
    using EventRemainIns = Kivrel::EventRemainIns;
    static constexpr int HORNET_KIND = 200;

    // ---- Parameters of the current board ----
    int floorSize = 0;        // board edge n
    int insectAppearSet = 0;  // kind level L
    int rarePutMax = 0;       // most rare insects R
    int eventLevel = 0;       // reshuffles armed per board
    int advanceMax = 3;       // look-ahead of the pick-up test
    // The pool the slots are bound to: the owner's (a scene's), or when none is
    // set the board's own flags, which a copy of the board brings along.
    BoardObjectPool* objects = nullptr;
    BoardFlagPool ownObjects;
    BoardObjectPool& Objects() { return objects ? *objects : ownObjects; }

    Masu initMasu{0, 0};
    InsectData initInsectData{};
    EventRemainIns initEventRemainIns{};

    // ---- State ----
    std::array<InsectData, INSECT_LIST_MAX> insectDataList{};
    int floorData[FLOOR_SIZE_MAX][FLOOR_SIZE_MAX]{};  // [x][y]
    std::array<Masu, FLOOR_LIST_MAX> floorList{};
    int floorListCnt = 0;
    std::array<int, DIR_LIST_MAX> dirList{};
    int dirListCnt = 0;
    std::array<Masu, SIZE_LIST_MAX> sizeList{};
    std::array<int, SIZE_LIST_MAX> sizeRatioList{};
    int sizeListCnt = 0;
    std::array<int, INSECT_LIST_MAX> tempInsectList{};
    std::array<int, INSECT_LIST_MAX> ruteInsectList{};
    int ruteInsectCnt = 0;
    std::array<int, INSECT_LIST_MAX> pickupOkList{};
    int pickupOkCnt = 0;
    std::array<int, INSECT_LIST_MAX> coreInsectList{};
    int coreInsectCnt = 0;
    std::array<Masu, PERIMETER_LIST_MAX> perimeterMasuList{};
    int perimeterMasuCnt = 0;
    std::array<int, INSECT_LIST_MAX> normalList{};
    int normalListCnt = 0;
    std::array<EventRemainIns, EVENT_REMAIN_INS_LIST_MAX> eventRemainInsList{};
    int eventRemainInsListCnt = 0;

    // Grid and placement rules (BoardGrid.cpp). Cells are (x, y), sizes (width,
    // length); directions 0 up, 1 right, 2 down, 3 left.
    bool PutDataFloor(int data, Masu masuBase, Masu size, int dir);
    void DeleteDataFloor(int data);
    bool IsEmptyFloor4PutNow(int dataIdx, Masu masuBase, Masu size, int dir) const;
    bool IsEmptyAdvanceFloor4PutNow(const InsectData& insectData, int dataIdx) const;
    bool IsEmptySideMasuNow(Masu masuBase, Masu size, int dir) const;
    float GetZvalueInsectOnFloor(Masu masuBase, Masu size, int dir) const;
    int GetFloorSize() const { return floorSize; }
    bool IsInsideFloor(Masu masu) const {
        return masu.x_idx >= 0 && masu.x_idx < floorSize && masu.y_idx >= 0 && masu.y_idx < floorSize;
    }
    static Masu GetAdvanceMasu(Masu masu, int dir);  // one step forward
    // Lowest column and row of the footprint, and its extent across x and y.
    static void GetFootprint(Masu masuBase, Masu size, int dir, Masu& origin, Masu& extent);
    static void GetSideMasu(Masu masuBase, Masu size, int dir, int segment, Masu& first, Masu& second);
    static Masu GetFrontMasu(Masu masuBase, Masu size, int dir, int column);
    // Scene pose of a slot on a board of edge n whose centre stands at boardPos,
    // with the cell pitch in world units: position (z the drawing depth) and Euler angles.
    static Engine::Vector3 GetInsectPosOnFloor(const InsectData& insectData, int n, float pitch,
                                               Engine::Vector3 boardPos);
    static Engine::Vector3 GetInsectEulerOnFloor(const InsectData& insectData);

    // Pick-up reachability (BoardReachability.cpp).
    bool IsPickupFinaly(const InsectData& insectData, int dataIdx);
    bool IsEmptyFloor4PutFinaly(int dataIdx, Masu masuBase, Masu size, int dir);
    bool IsEmptySideMasuFinaly(Masu masuBase, Masu size, int dir);

    // Bookkeeping that spares the pick-up test repeated work within one test; it
    // changes no answer. An insect set is a 121-bit mask.
    struct InsectSet {
        std::uint64_t w[2]{};
        bool Has(int i) const { return (w[i >> 6] >> (i & 63)) & 1u; }
        void Add(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
        void Remove(int i) { w[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
        void Merge(const InsectSet& o) { w[0] |= o.w[0], w[1] |= o.w[1]; }
        InsectSet Masked(const InsectSet& o) const { return {{w[0] & o.w[0], w[1] & o.w[1]}}; }
        bool Within(const InsectSet& o) const { return !(w[0] & ~o.w[0]) && !(w[1] & ~o.w[1]); }
        bool Meets(const InsectSet& o) const { return (w[0] & o.w[0]) || (w[1] & o.w[1]); }
    };
    // A refuted proof: it failed without proving anything, having found the chain
    // members `chainHit` in the way and the insects `okMiss` not yet proved. It
    // fails again while those chain members stay in the chain and none of those
    // insects has been proved since.
    struct Refutation {
        InsectSet chainHit, okMiss;
        unsigned test = 0;  // the test it belongs to
    };
    static constexpr int REFUTATIONS_PER_INSECT = 4;
    long long proofRuns = 0;  // proofs run since the board was made (for measurements)

private:
    void BeginProofIfOutermost();
    bool InChain(int v);
    bool IsProved(int v);
    void AddProved(int v);
    bool IsRefuted(int dataIdx);
    void RecordRefutation(int dataIdx, const InsectSet& chainAtEntry);
    bool IsPickupFinalyProof(const InsectData& insectData, int dataIdx);

    int proofDepth = 0;
    unsigned proofTest = 0;
    InsectSet chainSet, okSet;        // ruteInsectList and pickupOkList as sets
    InsectSet chainHits, okMisses;    // what the proofs in progress have met
    std::array<std::array<Refutation, REFUTATIONS_PER_INSECT>, INSECT_LIST_MAX> refutations{};
    std::array<unsigned char, INSECT_LIST_MAX> refutationNext{};
    std::array<unsigned, INSECT_LIST_MAX> refutationTest{};  // the test of an insect's refutations

public:

    // Generation (BoardGeneration.cpp).
    void CreatePuzzleData();
    void CreateTutorialPuzzleData();
    bool PutInsect(const InsectData& insectData, int insectDataIdx);
    int InitEmptyFloorList();
    bool getEmptyFloor4List(Masu& emptyMasu);
    void initDirList();
    int getDir4List();
    void AddPerimeterMasuList(Masu masu);
    int InitPerimeterMasuList(const InsectData& insectData);
    bool GetPerimeterMasu(Masu& perimeterMasu);
    void initInsectSizeList();
    bool getInsectData4Size(InsectData& insectData, bool flgRare);
    static int GetInsectSizeRatio(Masu size);
    int DrawSizeClass();            // a size class of sizeList drawn by its weight; -1 when the bag is empty
    void RemoveSizeClass(int cls);  // takes it out of the bag, the later ones moving up
    int ReserveInsectData();                    // lowest free slot, marked 999; -1 if none
    void BindInsectObj(int insectDataIdx);      // binds the lowest free insect object
    void ReleaseInsectData(int insectDataIdx);  // releases its object, frees the slot
    bool PutInsectAnyDir(int insectDataIdx, Masu masu);  // kind and size already in the slot
    bool PutNormalInsectAnyKind(int insectDataIdx, Masu masu);

    // Reshuffle (BoardReshuffle.cpp): lifts every insect, brings in hornets and
    // puts the insects down again; what moved on screen goes to `moved`, in order.
    // New hornets start between heights flyInLowY and -flyInLowY.
    void ReputInsectData(ReshuffleCounts& counts, float flyInLowY, ReshuffleResult& moved);
    void initInsectSizeList4NormalList();
    int getNormalListIdx4InsectSizeList();

    // Board events armed per board (BoardEvents.cpp).
    void CreateEventRemainInsList();
    int CountRemainInsect();  // distinct non-hornet insects on the n x n board
};

// The geometry is inlined: the pick-up test runs it in its innermost loops.
inline Masu Board::GetAdvanceMasu(Masu m, int dir) {
    switch (dir) {
        case 0: return {m.x_idx, m.y_idx + 1};
        case 1: return {m.x_idx + 1, m.y_idx};
        case 2: return {m.x_idx, m.y_idx - 1};
        case 3: return {m.x_idx - 1, m.y_idx};
        default: return m;
    }
}

inline void Board::GetFootprint(Masu base, Masu size, int dir, Masu& origin, Masu& extent) {
    // Turned sideways the width runs along y and the length along x.
    int w = size.x_idx, l = size.y_idx;
    if (dir == 1 || dir == 3) std::swap(w, l);
    int x0 = base.x_idx, y0 = base.y_idx;
    if (dir == 2) {
        x0 = base.x_idx - w + 1;
        y0 = base.y_idx - l + 1;
    } else if (dir == 1) {
        y0 = base.y_idx - l + 1;
    } else if (dir == 3) {
        x0 = base.x_idx - w + 1;
    }
    origin = {x0, y0};
    extent = {w, l};
}

inline void Board::GetSideMasu(Masu b, Masu size, int dir, int j, Masu& first, Masu& second) {
    const int w = size.x_idx;
    switch (dir) {
        case 0: first = {b.x_idx - 1, b.y_idx + j}; second = {b.x_idx + w, b.y_idx + j}; break;
        case 1: first = {b.x_idx + j, b.y_idx + 1}; second = {b.x_idx + j, b.y_idx - w}; break;
        case 2: first = {b.x_idx + 1, b.y_idx - j}; second = {b.x_idx - w, b.y_idx - j}; break;
        default: first = {b.x_idx - j, b.y_idx - 1}; second = {b.x_idx - j, b.y_idx + w}; break;
    }
}

inline Masu Board::GetFrontMasu(Masu b, Masu size, int dir, int i) {
    const int l = size.y_idx;
    switch (dir) {
        case 0: return {b.x_idx + i, b.y_idx + l};
        case 1: return {b.x_idx + l, b.y_idx - i};
        case 2: return {b.x_idx - i, b.y_idx - l};
        default: return {b.x_idx - l, b.y_idx + i};
    }
}

}  // namespace Kivrel
