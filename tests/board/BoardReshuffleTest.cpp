#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/InsectObjCtrl.h"
#include "board/BoardHarness.h"
#include "board/BoardSolver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using namespace boardtest;
using Kivrel::InsectData;

namespace {

InsectObjCtrl* Actor(BoardHarness& h, int idx) {
    const int obj = h.ctrl.insectDataList[idx].objIdx;
    return obj >= 0 && obj < HomeSceneCtrl::INSECT_LIST_MAX ? h.ctrl.insectObjList[obj]->GetComponent<InsectObjCtrl>()
                                                             : nullptr;
}

// Lets every insect of the board fly in to its cell and land.
void FlyInAndSettle(BoardHarness& h) {
    HomeSceneCtrl& c = h.ctrl;
    for (int i = 0; i < HomeSceneCtrl::INSECT_LIST_MAX; ++i) c.InstantiateInsectObj(i, 0.3f);
    Engine::FrameClock clock;
    Engine::Time::Use(&clock);
    for (int f = 0; f < 600; ++f) {
        clock.Advance(0.1f);
        h.scene.Update();
    }
    Engine::Time::Use(nullptr);
    for (int i = 0; i < HomeSceneCtrl::INSECT_LIST_MAX; ++i) {
        if (c.insectDataList[i].kind < 0) continue;
        ASSERT_TRUE(Actor(h, i)->IsStateOrder()) << "slot " << i;
    }
}

int HornetsOnGrid(const HomeSceneCtrl& c) {
    int n = 0;
    for (int i = 0; i < HomeSceneCtrl::INSECT_LIST_MAX; ++i) {
        const InsectData& d = c.insectDataList[i];
        if (d.kind != 200) continue;
        ++n;
        EXPECT_EQ(c.floorData[d.masuBase.x_idx][d.masuBase.y_idx], i);
        EXPECT_EQ(d.dir, 0);
    }
    return n;
}

int TallyOf(const HomeSceneCtrl& c, int kind) {
    for (int i = 0; i < c.catchCountCnt; ++i)
        if (c.catchCountList[i].insKind == kind) return c.catchCountList[i].addCnt;
    return 0;
}

// A board of edge n with `hornets` hornets and one rare beetle, blocked cell by
// cell (columns from the left) until exactly `empty` cells are empty.
void RoomyBoard(BoardHarness& h, int n, int empty, int hornets) {
    SetBoard(h, n);
    h.ctrl.floorScale = HomeSceneCtrl::FloorScaleForSize(n);
    Place(h, 0, 100, {n - 2, 1}, 0);
    for (int k = 0; k < hornets; ++k) Place(h, 1 + k, 200, {n - 1, 2 * k}, 0);
    int free = h.ctrl.InitEmptyFloorList();
    for (int x = 0; x < n && free > empty; ++x)
        for (int y = 0; y < n && free > empty; ++y)
            if (h.ctrl.floorData[x][y] == -1) {
                h.ctrl.floorData[x][y] = HomeSceneCtrl::FLOOR_KIND_BLOCK;
                --free;
            }
    ASSERT_EQ(h.ctrl.InitEmptyFloorList(), empty);
}

}  // namespace

TEST(BoardReshuffle, HornetCountsFollowTheEmptyRoom) {
    struct Case { int n; int empty; int hornets; int expected; };
    const std::vector<Case> cases = {
        {5, 8, 0, 0},    // t = -2
        {5, 11, 0, 0},   // t = 1, the least that counts, still below six
        {5, 15, 0, 0},   // t = 5
        {6, 16, 0, 1},   // t = 6
        {6, 20, 0, 1},   // t = 10
        {6, 17, 2, 1},   // t = 11: one of the two reused, the other flies away
        {6, 20, 2, 2},   // t = 14, both reused
        {9, 70, 0, 10},  // t = 60
        {9, 75, 0, 10},  // t = 65
        {10, 80, 0, 10}, // t = 70 gives 11, capped at ten
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("E " + std::to_string(k.empty) + " c " + std::to_string(k.hornets));
        BoardHarness h;
        RoomyBoard(h, k.n, k.empty, k.hornets);
        FlyInAndSettle(h);
        std::vector<int> oldObjects;
        for (int i = 1; i <= k.hornets; ++i) oldObjects.push_back(h.ctrl.insectDataList[i].objIdx);
        Engine::Random::InitState(11);
        h.ctrl.ReputInsectData();
        EXPECT_EQ(HornetsOnGrid(h.ctrl), k.expected);
        EXPECT_EQ(TallyOf(h.ctrl, 200), k.expected);
        // Reused hornets keep their slots and objects and take off again.
        for (int i = 1; i <= k.hornets && i <= k.expected; ++i) {
            EXPECT_EQ(h.ctrl.insectDataList[i].objIdx, oldObjects[i - 1]);
            EXPECT_EQ(Actor(h, i)->stateCtrl, 10);
        }
        // Neither hornets flying in nor insects moved count as put on the board.
        EXPECT_EQ(h.ctrl.putInsCnt, 1);
        EXPECT_EQ(h.ctrl.escInsCnt, 0);
    }
}

TEST(BoardReshuffle, SurplusHornetsFlyAwayAndTheTallyCountsEveryPlacement) {
    BoardHarness h;
    RoomyBoard(h, 7, 12, 3);  // t = 12 + 6 - 10 = 8: one hornet
    FlyInAndSettle(h);
    h.ctrl.comboTimer = 0;
    Engine::Log::Clear();
    Engine::Random::InitState(2);
    h.ctrl.ReputInsectData();

    EXPECT_EQ(HornetsOnGrid(h.ctrl), 1);
    EXPECT_EQ(h.ctrl.insectDataList[1].kind, 200);  // the first hornet met is the one moved
    for (int i : {2, 3}) {
        EXPECT_EQ(h.ctrl.insectDataList[i], h.ctrl.initInsectData);
    }
    int flying = 0;
    for (Engine::GameObject* obj : h.ctrl.insectObjList)
        if (auto* a = obj->GetComponent<InsectObjCtrl>(); obj->activeSelf() && a->stateCtrl == 60) {
            ++flying;
            EXPECT_EQ(a->toPos, (Engine::Vector3{0, 9, 0}));
            EXPECT_EQ(a->moveVec, (Engine::Vector3{0, 0.1f, 0}));  // hornets face up
        }
    EXPECT_EQ(flying, 2);
    EXPECT_EQ(h.ctrl.escInsCnt, 0);  // hornets leaving are no escapes

    // A second reshuffle (16 empty cells, one hornet: again one) counts it again.
    h.ctrl.ReputInsectData();
    EXPECT_EQ(TallyOf(h.ctrl, 200), 2);
    EXPECT_FLOAT_EQ(h.ctrl.comboTimer, 10);
    EXPECT_EQ(Engine::Log::Count("Start ReputInsectData...: "), 2);
    EXPECT_EQ(Engine::Log::Count("End ReputInsectData...: "), 2);
}

TEST(BoardReshuffle, InsectsThatNoLongerFitEscapeAndAreCounted) {
    // Only column 0 is open: a 1x2 insect there lies along the edge and can
    // never be picked up, so neither can be put down again.
    BoardHarness h;
    SetBoard(h, 5, {".BBBB", ".BBBB", ".BBBB", ".BBBB", ".BBBB"});
    Place(h, 4, 1, {0, 0}, 0);
    Place(h, 6, 1, {0, 3}, 0);
    FlyInAndSettle(h);
    const int obj4 = h.ctrl.insectDataList[4].objIdx, obj6 = h.ctrl.insectDataList[6].objIdx;
    Engine::Log::Clear();
    Engine::Random::InitState(1);
    h.ctrl.ReputInsectData();

    EXPECT_EQ(h.ctrl.escInsCnt, 2);
    // Without a rare insect the last one met (slot 6) seeds the board; it goes first.
    const auto lines = Engine::Log::Lines();
    std::vector<std::string> escapes;
    for (const auto& l : lines)
        if (l.find("Escape!!!") != std::string::npos || l.rfind("get: ", 0) == 0) escapes.push_back(l);
    ASSERT_EQ(escapes.size(), 4u);
    EXPECT_EQ(escapes[0], "get: 0 esc: 1 put: 2");
    EXPECT_EQ(escapes[1], "!!!!!!!!!!!Rare Escape!!!!!!!!!!: objIdx: " + std::to_string(obj6));
    EXPECT_EQ(escapes[2], "get: 0 esc: 2 put: 2");
    EXPECT_EQ(escapes[3], "!!!!!!!!!!!Normal Escape!!!!!!!!!!: objIdx: " + std::to_string(obj4));
    EXPECT_EQ(h.ctrl.insectDataList[4], h.ctrl.initInsectData);
    EXPECT_EQ(h.ctrl.insectDataList[6], h.ctrl.initInsectData);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_TRUE(h.ctrl.floorData[x][y] == -1 || h.ctrl.floorData[x][y] == 1000);
    for (int obj : {obj4, obj6}) EXPECT_EQ(h.ctrl.insectObjList[obj]->GetComponent<InsectObjCtrl>()->stateCtrl, 60);
}

TEST(BoardReshuffle, AGeneratedBoardIsRearrangedAndStaysClearable) {
    BoardHarness h;
    h.SetBoardParams(8, 3);
    Engine::Random::InitState(21);
    h.ctrl.CreatePuzzleData();
    const auto before = h.ctrl.insectDataList;
    FlyInAndSettle(h);
    const auto insects = BoardSolver::InsectsOnBoard(h.ctrl.board);
    const int putBefore = h.ctrl.putInsCnt;

    Engine::Random::InitState(4);
    h.ctrl.ReputInsectData();

    int moved = 0, kept = 0, escaped = 0;
    for (int idx : insects) {
        const InsectData& d = h.ctrl.insectDataList[idx];
        if (d.kind < 0) {
            ++escaped;
            continue;
        }
        ++kept;
        EXPECT_EQ(d.kind, before[idx].kind);
        EXPECT_EQ(d.objIdx, before[idx].objIdx);
        moved += !(d.masuBase == before[idx].masuBase && d.dir == before[idx].dir);
        EXPECT_EQ(Actor(h, idx)->stateCtrl, 10);  // taking off for its new cell
    }
    EXPECT_EQ(escaped, h.ctrl.escInsCnt);
    EXPECT_EQ(BoardSolver::InsectsOnBoard(h.ctrl.board).size(), static_cast<size_t>(kept));
    EXPECT_GT(moved, kept / 2);
    EXPECT_EQ(h.ctrl.putInsCnt, putBefore);
    HornetsOnGrid(h.ctrl);
    EXPECT_EQ(h.ctrl.normalListCnt, 0);
    EXPECT_TRUE(BoardSolver::Solve(h.ctrl.SyncBoard()).clearable);
}

TEST(BoardReshuffle, OnlyHornetsOnTheBoardSeedNothing) {
    BoardHarness h;
    SetBoard(h, 6);
    h.ctrl.floorScale = HomeSceneCtrl::FloorScaleForSize(6);
    Place(h, 0, 200, {1, 1}, 0);
    Place(h, 1, 200, {4, 2}, 0);
    for (int y = 0; y < 6; ++y)
        for (int x : {0, 5}) h.ctrl.floorData[x][y] = HomeSceneCtrl::FLOOR_KIND_BLOCK;
    FlyInAndSettle(h);
    ASSERT_EQ(h.ctrl.InitEmptyFloorList(), 20);  // t = 20 + 4 - 10 = 14: both stay
    Engine::Random::InitState(9);
    h.ctrl.ReputInsectData();
    EXPECT_EQ(HornetsOnGrid(h.ctrl), 2);
    EXPECT_EQ(h.ctrl.coreInsectCnt, 0);
    EXPECT_EQ(h.ctrl.escInsCnt, 0);
}

TEST(BoardReshuffle, FlyInStartsBeyondAScreenSideAndCountsOnlyInsects) {
    BoardHarness h;
    SetBoard(h, 5);
    h.ctrl.floorScale = 0.35f;
    Place(h, 0, 0, {2, 2}, 0);
    Place(h, 1, 200, {3, 2}, 0);
    h.ctrl.InstantiateInsectObj(5, 0.3f);  // an empty slot: nothing, no draws
    for (int i : {0, 1}) {
        h.ctrl.insectDataList[i].objIdx = -1;
        h.ctrl.BindInsectObj(i);
        h.ctrl.InstantiateInsectObj(i, 0.3f);
        const InsectObjCtrl* a = Actor(h, i);
        const Engine::Vector3 p = a->transform().position();
        EXPECT_NEAR(std::abs(p.x), 7.4f, 1e-5) << p.x;  // two units beyond either edge
        EXPECT_GE(p.y, -9.6f);
        EXPECT_LE(p.y, 9.6f);
        EXPECT_EQ(p.z, -0.5f);
        EXPECT_EQ(a->stateCtrl, 10);
        EXPECT_EQ(a->toPos, h.ctrl.GetInsectPosOnFloor(h.ctrl.insectDataList[i], 1));
        EXPECT_EQ(a->scaleBase, 0.35f);
    }
    EXPECT_EQ(Actor(h, 0)->insectName, "Kanabun");
    EXPECT_EQ(Actor(h, 1)->insectName, "BigBee");
    EXPECT_EQ(h.ctrl.putInsCnt, 1);  // the hornet is not counted
}

// The board alone: what a reshuffle reports names every insect that stood on the
// board once, hopping to the cell its slot now holds or escaping with its slot
// freed, and new hornets flying in from a screen side.
TEST(BoardReshuffle, TheBoardReportsEveryMoveForTheScene) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Board b;
        Engine::Random::InitState(seed);
        BoardRules::SetUpForRank(b, 10, 3);
        b.CreatePuzzleData();
        for (int idx = 1; idx < Board::INSECT_LIST_MAX; idx += 2) b.DeleteDataFloor(idx);
        std::vector<int> before = BoardSolver::InsectsOnBoard(b);
        int hornetsBefore = 0;
        for (const InsectData& d : b.insectDataList) hornetsBefore += d.kind == 200;

        Kivrel::ReshuffleCounts counts{4, 1, 9};
        Kivrel::ReshuffleResult moved;
        b.ReputInsectData(counts, -9.6f, moved);

        std::vector<int> seen(Board::INSECT_LIST_MAX, 0);
        int escapes = 0, hornetsPlaced = 0, flyIns = 0;
        for (int i = 0; i < moved.moveCnt; ++i) {
            const Kivrel::InsectMove& m = moved.moves[i];
            ++seen[m.dataIdx];
            hornetsPlaced += m.hornetPlaced;
            switch (m.kind) {
                case Kivrel::InsectMove::Kind::Hop:
                    EXPECT_EQ(m.data, b.insectDataList[m.dataIdx]);
                    EXPECT_GE(m.wait, 0.0f);
                    EXPECT_LE(m.wait, 1.0f);
                    break;
                case Kivrel::InsectMove::Kind::Escape:
                    EXPECT_GE(m.data.kind, 0);
                    EXPECT_EQ(b.insectDataList[m.dataIdx], b.initInsectData);
                    escapes += m.data.kind < 200;
                    break;
                case Kivrel::InsectMove::Kind::FlyIn:
                    ++flyIns;
                    EXPECT_EQ(m.data.kind, 200);
                    EXPECT_TRUE(m.side == 0 || m.side == 1);
                    EXPECT_GE(m.fromY, -9.6f);
                    EXPECT_LE(m.fromY, 9.6f);
                    EXPECT_GE(m.movePower, 0.7f);
                    EXPECT_LE(m.movePower, 0.85f);
                    EXPECT_TRUE(b.ownObjects.IsInUse(m.data.objIdx));
                    break;
            }
        }
        for (int idx : before) EXPECT_EQ(seen[idx], 1) << "slot " << idx;
        for (int idx = 0; idx < Board::INSECT_LIST_MAX; ++idx) EXPECT_LE(seen[idx], 1) << "slot " << idx;
        EXPECT_EQ(counts.escInsCnt, 1 + escapes);
        EXPECT_EQ(counts.getInsCnt, 4);
        EXPECT_EQ(counts.putInsCnt, 9);
        int hornetsAfter = 0;
        for (const InsectData& d : b.insectDataList) hornetsAfter += d.kind == 200;
        EXPECT_EQ(hornetsPlaced, hornetsAfter);
        EXPECT_EQ(flyIns, std::max(0, hornetsAfter - hornetsBefore));
        EXPECT_GT(hornetsAfter, 0);  // half the board lifted leaves room for hornets
    }
}
