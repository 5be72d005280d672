#include "board/BoardHarness.h"

#include <string>

#include "actors/InsectObjCtrl.h"
#include "data/KivrelSystem.h"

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
    saveData.rarePutMax = rank.rareCnt;
    saveData.floorSize = HomeSceneCtrl::FloorSizeFor(rank.size, difficultyLevel);
    ctrl.advanceMax = HomeSceneCtrl::AdvanceMaxForRank(treeRank);
    ctrl.floorScale = HomeSceneCtrl::FloorScaleForSize(saveData.floorSize);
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
