#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/BoardRules.h"
#include "board/BoardFixture.h"

using namespace boardtest;

namespace {

std::vector<Masu> Footprint(Masu base, Masu size, int dir) {
    Masu o, e;
    Board::GetFootprint(base, size, dir, o, e);
    std::vector<Masu> out;
    for (int i = 0; i < e.x_idx; ++i)
        for (int j = 0; j < e.y_idx; ++j) out.push_back({o.x_idx + i, o.y_idx + j});
    return out;
}

struct GeometryCase {
    const char* what;
    Masu base;
    Masu size;
    int dir;
    std::vector<Masu> covers;
    std::vector<Masu> sides;  // first, second of each segment from the rear
    std::vector<Masu> fronts;
    float z;
};

}  // namespace

TEST(BoardGrid, FootprintsSidesFrontsAndDepthOfTheWorkedExamples) {
    const std::vector<GeometryCase> cases = {
        {"1x2 up at (2,0)", {2, 0}, {1, 2}, 0, {{2, 0}, {2, 1}}, {{1, 0}, {3, 0}, {1, 1}, {3, 1}}, {{2, 2}}, 0.005f},
        {"1x2 right at (2,3)", {2, 3}, {1, 2}, 1, {{2, 3}, {3, 3}}, {{2, 4}, {2, 2}, {3, 4}, {3, 2}}, {{4, 3}}, 0.02f},
        {"1x2 down at (2,3)", {2, 3}, {1, 2}, 2, {{2, 2}, {2, 3}}, {{3, 3}, {1, 3}, {3, 2}, {1, 2}}, {{2, 1}}, 0.015f},
        {"1x2 left at (2,3)", {2, 3}, {1, 2}, 3, {{1, 3}, {2, 3}}, {{2, 2}, {2, 4}, {1, 2}, {1, 4}}, {{0, 3}}, 0.02f},
        {"1x2 down at (3,4)", {3, 4}, {1, 2}, 2, {{3, 3}, {3, 4}}, {{4, 4}, {2, 4}, {4, 3}, {2, 3}}, {{3, 2}}, 0.02f},
        {"1x2 up at (3,4)", {3, 4}, {1, 2}, 0, {{3, 4}, {3, 5}}, {{2, 4}, {4, 4}, {2, 5}, {4, 5}}, {{3, 6}}, 0.025f},
        {"1x3 right at (0,5)", {0, 5}, {1, 3}, 1, {{0, 5}, {1, 5}, {2, 5}},
         {{0, 6}, {0, 4}, {1, 6}, {1, 4}, {2, 6}, {2, 4}}, {{3, 5}}, 0.03f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto covers = Footprint(c.base, c.size, c.dir);
        auto expected = c.covers;
        auto less = [](Masu a, Masu b) { return a.x_idx != b.x_idx ? a.x_idx < b.x_idx : a.y_idx < b.y_idx; };
        std::sort(covers.begin(), covers.end(), less);
        std::sort(expected.begin(), expected.end(), less);
        EXPECT_EQ(covers, expected);

        std::vector<Masu> sides;
        for (int j = 0; j < c.size.y_idx; ++j) {
            Masu a, b;
            Board::GetSideMasu(c.base, c.size, c.dir, j, a, b);
            sides.push_back(a);
            sides.push_back(b);
        }
        EXPECT_EQ(sides, c.sides);
        std::vector<Masu> fronts;
        for (int i = 0; i < c.size.x_idx; ++i) fronts.push_back(Board::GetFrontMasu(c.base, c.size, c.dir, i));
        EXPECT_EQ(fronts, c.fronts);

        Board board;
        EXPECT_FLOAT_EQ(board.GetZvalueInsectOnFloor(c.base, c.size, c.dir), c.z);
    }
}

TEST(BoardGrid, PutWritesTheFootprintOrNothingAndDeleteClearsByIndex) {
    Board board;
    SetBoard(board, 5);
    Board& c = board;

    // Facing down from row 0 needs row -1.
    EXPECT_FALSE(c.IsEmptyFloor4PutNow(-1, {2, 0}, {1, 2}, 2));
    EXPECT_FALSE(c.PutDataFloor(4, {2, 0}, {1, 2}, 2));
    EXPECT_EQ(c.floorData[2][0], -1);

    // Column 5 is outside a 5 x 5 board although the grid is 11 x 11.
    EXPECT_FALSE(c.PutDataFloor(4, {4, 2}, {1, 2}, 1));
    EXPECT_EQ(c.floorData[4][2], -1);

    EXPECT_TRUE(c.PutDataFloor(4, {3, 2}, {1, 2}, 1));
    EXPECT_EQ(c.floorData[3][2], 4);
    EXPECT_EQ(c.floorData[4][2], 4);
    c.floorData[0][0] = 9;
    c.DeleteDataFloor(4);
    EXPECT_EQ(c.floorData[3][2], -1);
    EXPECT_EQ(c.floorData[4][2], -1);
    EXPECT_EQ(c.floorData[0][0], 9);
}

TEST(BoardGrid, NowTests) {
    Board board;
    SetBoard(board, 5);
    Board& c = board;
    Place(board, 7, 1, {2, 0}, 0);  // (2,0)-(2,1) facing up

    // Its own cells count as free: stepping up depends on (2,2) alone.
    EXPECT_TRUE(c.IsEmptyAdvanceFloor4PutNow(c.insectDataList[7], 7));
    EXPECT_FALSE(c.IsEmptyAdvanceFloor4PutNow(c.insectDataList[7], -1));
    c.floorData[2][2] = Board::FLOOR_KIND_BLOCK;
    EXPECT_FALSE(c.IsEmptyAdvanceFloor4PutNow(c.insectDataList[7], 7));
    c.floorData[2][2] = 3;
    EXPECT_FALSE(c.IsEmptyAdvanceFloor4PutNow(c.insectDataList[7], 7));

    // Side test: one segment with both sides empty is enough.
    EXPECT_TRUE(c.IsEmptySideMasuNow({2, 0}, {1, 2}, 0));
    c.floorData[1][0] = Board::FLOOR_KIND_BLOCK;  // blocks segment 0
    EXPECT_TRUE(c.IsEmptySideMasuNow({2, 0}, {1, 2}, 0));
    c.floorData[3][1] = 5;                                 // an insect beside segment 1
    EXPECT_FALSE(c.IsEmptySideMasuNow({2, 0}, {1, 2}, 0));
    c.floorData[3][1] = Board::FLOOR_KIND_BLOCK;   // a block fails like an insect
    EXPECT_FALSE(c.IsEmptySideMasuNow({2, 0}, {1, 2}, 0));
}

TEST(BoardGrid, AnInsectAlongAnEdgeNeverPassesTheSideTestWhereverItSteps) {
    Board board;
    SetBoard(board, 6);
    struct Case { Masu base; int dir; };
    // Up in column 0, right in the top row, down in the last column, left in row 0.
    for (Case k : {Case{{0, 0}, 0}, Case{{0, 5}, 1}, Case{{5, 5}, 2}, Case{{5, 0}, 3}}) {
        for (Masu b = k.base; board.IsEmptyFloor4PutNow(-1, b, {1, 2}, k.dir);
             b = Board::GetAdvanceMasu(b, k.dir))
            EXPECT_FALSE(board.IsEmptySideMasuNow(b, {1, 2}, k.dir)) << b.x_idx << "," << b.y_idx;
    }
}

TEST(BoardGrid, ScenePoseOfAnInsect) {
    Board board;
    SetBoard(board, 5);
    // Cell scale 0.35 gives the pitch 1.792: cell (0,0) lies 3.584 left of and below the board.
    const float pitch1 = 5.12f * 0.35f;
    Kivrel::InsectData small{0, 0, {1, 1}, {0, 0}, 0};
    Engine::Vector3 p = Board::GetInsectPosOnFloor(small, board.floorSize, pitch1, {});
    EXPECT_NEAR(p.x, -3.584f, 1e-5);
    EXPECT_NEAR(p.y, -3.584f, 1e-5);
    EXPECT_NEAR(p.z, 0.005f, 1e-6);

    // A 1x2 insect sits half a cell further along its facing, and the board's
    // own position and scale carry over.
    const float pitch = 5.12f * 0.35f * 0.7f;
    Kivrel::InsectData right{0, 1, {1, 2}, {1, 2}, 1};
    p = Board::GetInsectPosOnFloor(right, board.floorSize, pitch, {0, 2.5f, 0});
    EXPECT_NEAR(p.x, (1 - 2) * pitch + 0.5f * pitch, 1e-5);
    EXPECT_NEAR(p.y, (2 - 2) * pitch + 2.5f, 1e-5);

    struct Euler { int kind; int dir; float x; float z; };
    // kind 1 (imageType 1) mirrors facing right, kind 0 (imageType 2) facing left,
    // the hornet (imageType 0) never; an unknown direction is drawn as left.
    for (Euler e : {Euler{1, 0, 0, 0}, Euler{1, 1, -180, -90}, Euler{1, 2, 0, 180}, Euler{1, 3, 0, 90},
                    Euler{0, 1, 0, -90}, Euler{0, 3, -180, 90}, Euler{200, 1, 0, -90}, Euler{0, 7, -180, 90}}) {
        const Engine::Vector3 a = board.GetInsectEulerOnFloor({0, e.kind, {1, 1}, {1, 1}, e.dir});
        EXPECT_EQ(a.x, e.x) << e.kind << " dir " << e.dir;
        EXPECT_EQ(a.y, 0);
        EXPECT_EQ(a.z, e.z) << e.kind << " dir " << e.dir;
    }
}
