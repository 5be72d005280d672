#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/InsectObjCtrl.h"
#include "board/BoardFixture.h"
#include "board/BoardRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"

// A home scene controller for the scene's side of the board: its own small scene
// with a PuzzleBoard and 121 inactive insect objects carrying their actors, and
// its own save record, so the board's moves reach real insect actors. Nothing of
// the real home scene is started. Board rules alone are tested on a Board.
class BoardHarness {
    using Board = Kivrel::Board;
    using BoardRules = Kivrel::BoardRules;

public:
    BoardHarness() {
        ctrl.saveData = &saveData;
        ctrl.PuzzleBoard = scene.CreateObject("PuzzleBoard");
        for (int i = 0; i < HomeSceneCtrl::INSECT_LIST_MAX; ++i) {
            Engine::GameObject* obj = scene.CreateObject("Insect" + std::to_string(i), &ctrl.PuzzleBoard->transform);
            obj->AddComponent<InsectObjCtrl>();
            obj->SetActive(false);
            ctrl.insectObjList[i] = obj;
        }
        // The bottom-left corner of a 1080 x 1920 screen seen by a camera of size 9.6.
        ctrl.cornerPos = {-5.4f, -9.6f, 0};
    }
    BoardHarness(const BoardHarness&) = delete;
    BoardHarness& operator=(const BoardHarness&) = delete;

    // The save values and look-ahead of a new board at a tree rank and difficulty.
    void SetBoardParams(int treeRank, int difficultyLevel) {
        Board rules;
        BoardRules::SetUpForRank(rules, treeRank, difficultyLevel);
        saveData.treeRank = treeRank;
        saveData.difficultyLevel = difficultyLevel;
        saveData.floorSize = rules.floorSize;
        saveData.insectAppearSet = rules.insectAppearSet;
        saveData.rarePutMax = rules.rarePutMax;
        saveData.eventLevel = rules.eventLevel;
        ctrl.advanceMax = rules.advanceMax;
        ctrl.floorScale = BoardRules::FloorScaleForSize(rules.floorSize);
    }

    Engine::Scene scene{"BoardHarness"};
    Quorbel::SaveData saveData;
    std::unique_ptr<HomeSceneCtrl> owner = std::make_unique<HomeSceneCtrl>();
    HomeSceneCtrl& ctrl = *owner;
};

namespace boardtest {
// The hand-built boards of BoardFixture.h on the controller's board; the edge
// goes into the save record, where the controller reads it.
inline void SetBoard(BoardHarness& h, int n, const std::vector<std::string>& rowsTopFirst = {}) {
    h.saveData.floorSize = n;
    SetBoard(h.ctrl.SyncBoard(), n, rowsTopFirst);
}
inline void Place(BoardHarness& h, int idx, int kind, Masu base, int dir) {
    Place(h.ctrl.SyncBoard(), idx, kind, base, dir);
}
}  // namespace boardtest
