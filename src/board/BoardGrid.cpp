// The board's geometry: footprints, side and front cells, the occupancy grid and
// the tests that look at the board as it stands now.
#include <utility>

#include "board/Board.h"
#include "data/KivrelSystem.h"

using Kivrel::Board;

using Kivrel::Masu;

namespace {
// Drawing depth from the lowest row of the footprint: lower rows stand in front.
float ZValue(Masu base, Masu size, int dir) {
    // Facing up or left, the base cell already lies in the lowest row.
    int r = base.y_idx;
    // Facing right, the footprint hangs down by its width; facing down, by its length. Size 1 x 3,
    // dir 2, base row 5: r = 3, so the depth is 4 * 0.005 = 0.02.
    if (dir == 1) r = base.y_idx + 1 - size.x_idx;
    else if (dir == 2) r = base.y_idx + 1 - size.y_idx;
    return (r + 1) * 0.005f;
}
}  // namespace

// The first pass checks the whole footprint before the second writes, so a false return leaves the
// grid as it was. Occupants are overwritten without a test and the insect's old cells stay marked,
// so test with IsEmptyFloor4PutNow and clear with DeleteDataFloor beforehand.
bool Board::PutDataFloor(int data, Masu base, Masu size, int dir) {
    Masu o, e;
    GetFootprint(base, size, dir, o, e);
    for (int i = 0; i < e.x_idx; ++i)
        for (int j = 0; j < e.y_idx; ++j)
            if (!IsInsideFloor({o.x_idx + i, o.y_idx + j})) return false;
    for (int i = 0; i < e.x_idx; ++i)
        for (int j = 0; j < e.y_idx; ++j) floorData[o.x_idx + i][o.y_idx + j] = data;
    return true;
}

void Board::DeleteDataFloor(int data) {
    for (auto& column : floorData)
        for (int& cell : column)
            if (cell == data) cell = -1;
}

bool Board::IsEmptyFloor4PutNow(int dataIdx, Masu base, Masu size, int dir) const {
    Masu o, e;
    GetFootprint(base, size, dir, o, e);
    for (int i = 0; i < e.x_idx; ++i)
        for (int j = 0; j < e.y_idx; ++j) {
            const Masu m{o.x_idx + i, o.y_idx + j};
            if (!IsInsideFloor(m)) return false;
            const int v = floorData[m.x_idx][m.y_idx];
            // The insect's own cells count as free, so a long insect can step forward into cells
            // it still covers.
            if (v >= 0 && v != dataIdx) return false;
        }
    return true;
}

bool Board::IsEmptyAdvanceFloor4PutNow(const InsectData& d, int dataIdx) const {
    return IsEmptyFloor4PutNow(dataIdx, GetAdvanceMasu(d.masuBase, d.dir), d.size, d.dir);
}

// One row along the length is enough, but both its side cells must be on the board and exactly -1.
// A row with a side cell off the board never counts, however empty the rest is.
bool Board::IsEmptySideMasuNow(Masu base, Masu size, int dir) const {
    for (int j = 0; j < size.y_idx; ++j) {
        Masu a, b;
        GetSideMasu(base, size, dir, j, a, b);
        if (!IsInsideFloor(a) || !IsInsideFloor(b)) continue;
        if (floorData[a.x_idx][a.y_idx] == -1 && floorData[b.x_idx][b.y_idx] == -1) return true;
    }
    return false;
}

float Board::GetZvalueInsectOnFloor(Masu base, Masu size, int dir) const { return ZValue(base, size, dir); }

Engine::Vector3 Board::GetInsectPosOnFloor(const InsectData& d, int n, float p, Engine::Vector3 board) {
    // Index of the board's centre: with n = 5 it is 2, so cell 2 lands on board.x and cell 0 lies
    // 2 * p to its left.
    const float c = n * 0.5f - 0.5f;
    const float a = (d.size.x_idx * 0.5f - 0.5f) * p;  // half the extra width
    const float b = (d.size.y_idx * 0.5f - 0.5f) * p;  // half the extra length
    float ox = -b, oy = a;  // facing left
    if (d.dir == 0) { ox = a; oy = b; }
    else if (d.dir == 1) { ox = b; oy = -a; }
    else if (d.dir == 2) { ox = -a; oy = -b; }
    return {(d.masuBase.x_idx - c) * p + board.x + ox, (d.masuBase.y_idx - c) * p + board.y + oy,
            ZValue(d.masuBase, d.size, d.dir)};
}

Engine::Vector3 Board::GetInsectEulerOnFloor(const InsectData& d) {
    const int idx = Kivrel::KivrelSystem::FindInsectMasterIdx(d.kind);
    const int imageType = Kivrel::KivrelSystem::InsectMasterList[idx].imageType;
    const int dir = (d.dir == 0 || d.dir == 1 || d.dir == 2) ? d.dir : 3;
    const float z = dir == 0 ? 0.0f : dir == 1 ? -90.0f : dir == 2 ? 180.0f : 90.0f;
    // The half turn about x flips the picture for the one sideways direction that its image type
    // names.
    const bool mirrored = (dir == 1 && imageType == 1) || (dir == 3 && imageType == 2);
    return {mirrored ? -180.0f : 0.0f, 0.0f, z};
}
