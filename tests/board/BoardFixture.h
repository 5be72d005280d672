#pragma once
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardRules.h"
#include "data/KivrelSystem.h"

// Small hand-built boards for the board tests.
namespace boardtest {

using Kivrel::Board;
using Kivrel::BoardRules;
using Kivrel::Masu;

// An empty board of edge n; rows are given top row first, 'B' a block, '.' empty.
inline void SetBoard(Board& board, int n, const std::vector<std::string>& rowsTopFirst = {}) {
    board.floorSize = n;
    for (auto& column : board.floorData)
        for (int& cell : column) cell = -1;
    board.insectDataList.fill(board.initInsectData);
    for (size_t r = 0; r < rowsTopFirst.size(); ++r)
        for (size_t x = 0; x < rowsTopFirst[r].size(); ++x)
            if (rowsTopFirst[r][x] == 'B') board.floorData[x][n - 1 - r] = Board::FLOOR_KIND_BLOCK;
}

// Puts an insect of `kind` (its master size) into slot idx and onto the grid.
inline void Place(Board& board, int idx, int kind, Masu base, int dir) {
    Kivrel::InsectData& d = board.insectDataList[idx];
    d = {idx, kind, Kivrel::KivrelSystem::GetInsectMaster(kind).size, base, dir};
    board.PutDataFloor(idx, base, d.size, d.dir);
}

inline void ClearProof(Board& c) {
    c.ruteInsectList.fill(-1);
    c.pickupOkList.fill(-1);
    c.ruteInsectCnt = 0;
    c.pickupOkCnt = 0;
}

// Insect objects the board has bound and not released.
inline int ActiveInsectCount(const Board& b) {
    int n = 0;
    for (int k = 0; k < Board::INSECT_LIST_MAX; ++k) n += b.ownObjects.IsInUse(k);
    return n;
}

inline bool Proved(const Board& c, int idx) {
    for (int i = 0; i < c.pickupOkCnt; ++i)
        if (c.pickupOkList[i] == idx) return true;
    return false;
}

}  // namespace boardtest
