#include "board/BoardHarness.h"

#include <string>

#include "actors/InsectObjCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/Random.h"

using Kivrel::KivrelSystem;

BoardHarness::BoardHarness(bool withActors) {
    ctrl.saveData = &saveData;
    ctrl.PuzzleBoard = scene.CreateObject("PuzzleBoard");
    for (int i = 0; i < HomeSceneCtrl::INSECT_LIST_MAX; ++i) {
        Engine::GameObject* obj = scene.CreateObject("Insect" + std::to_string(i), &ctrl.PuzzleBoard->transform);
        if (withActors) obj->AddComponent<InsectObjCtrl>();
        obj->SetActive(false);
        ctrl.insectObjList[i] = obj;
    }
    // The bottom-left corner of a 1080 x 1920 screen seen by a camera of size 9.6.
    ctrl.cornerPos = {-5.4f, -9.6f, 0};
}

void BoardHarness::SetBoardParams(int treeRank, int difficultyLevel) {
    const Kivrel::TreeRankMaster rank = KivrelSystem::GetTreeRankMaster(treeRank);
    saveData.treeRank = treeRank;
    saveData.difficultyLevel = difficultyLevel;
    saveData.floorSizeMax = rank.size;
    saveData.insectAppearSet = rank.kindLv;
    // Before the first rank-up the save keeps its default of no rare insect; each
    // rank-up copies the new rank's row.
    saveData.rarePutMax = treeRank == 0 ? 0 : rank.rareCnt;
    saveData.floorSize = HomeSceneCtrl::FloorSizeFor(rank.size, difficultyLevel);
    ctrl.advanceMax = HomeSceneCtrl::AdvanceMaxForRank(treeRank);
    ctrl.floorScale = HomeSceneCtrl::FloorScaleForSize(saveData.floorSize);
    // The home scene draws the board's event level just before it generates the
    // board (from rank 6 up, at random below difficulty 4); the same draw here
    // keeps the generator on the same random numbers.
    if (treeRank < 6) saveData.eventLevel = 0;
    else if (difficultyLevel == 4) saveData.eventLevel = treeRank < 8 ? 1 : 2;
    else saveData.eventLevel = Engine::Random::Range(0, 2);
}

void BoardHarness::SetTutorialParams() {
    saveData.difficultyLevel = 0;
    saveData.floorSize = 4;
    saveData.eventLevel = 0;
    ctrl.advanceMax = 3;
    ctrl.floorScale = HomeSceneCtrl::FloorScaleForSize(4);
}

void BoardHarness::ParkAllInsects() {
    for (Engine::GameObject* obj : ctrl.insectObjList)
        if (obj) obj->SetActive(false);
}

int BoardHarness::ActiveInsectCount() const {
    int n = 0;
    for (Engine::GameObject* obj : ctrl.insectObjList) n += obj && obj->activeSelf();
    return n;
}
