#pragma once
#include <string>
#include <vector>

#include "board/BoardHarness.h"
#include "data/KivrelSystem.h"

// Small hand-built boards for the board tests.
namespace boardtest {

using Kivrel::Masu;

// An empty board of edge n; rows are given top row first, 'B' a block, '.' empty.
inline void SetBoard(BoardHarness& h, int n, const std::vector<std::string>& rowsTopFirst = {}) {
    h.saveData.floorSize = n;
    for (auto& column : h.ctrl.floorData)
        for (int& cell : column) cell = -1;
    h.ctrl.insectDataList.fill(h.ctrl.initInsectData);
    for (size_t r = 0; r < rowsTopFirst.size(); ++r)
        for (size_t x = 0; x < rowsTopFirst[r].size(); ++x)
            if (rowsTopFirst[r][x] == 'B') h.ctrl.floorData[x][n - 1 - r] = HomeSceneCtrl::FLOOR_KIND_BLOCK;
}

// Puts an insect of `kind` (its master size) into slot idx and onto the grid.
inline void Place(BoardHarness& h, int idx, int kind, Masu base, int dir) {
    Kivrel::InsectData& d = h.ctrl.insectDataList[idx];
    d = {idx, kind, Kivrel::KivrelSystem::GetInsectMaster(kind).size, base, dir};
    h.ctrl.PutDataFloor(idx, base, d.size, d.dir);
}

inline void ClearProof(HomeSceneCtrl& c) {
    c.ruteInsectList.fill(-1);
    c.pickupOkList.fill(-1);
    c.ruteInsectCnt = 0;
    c.pickupOkCnt = 0;
}

inline bool Proved(const HomeSceneCtrl& c, int idx) {
    for (int i = 0; i < c.pickupOkCnt; ++i)
        if (c.pickupOkList[i] == idx) return true;
    return false;
}

}  // namespace boardtest
