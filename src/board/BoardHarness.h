#pragma once
#include <memory>

#include "platform/engine/Scene.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"

// A home scene controller set up for off-screen board work (tests and the board
// tool): its own small scene with a PuzzleBoard and 121 inactive insect objects,
// and its own save record. Nothing of the real home scene is started.
class BoardHarness {
public:
    // With actors, every insect object carries an InsectObjCtrl, so the orders
    // of the board operations reach it.
    explicit BoardHarness(bool withActors = false);
    BoardHarness(const BoardHarness&) = delete;
    BoardHarness& operator=(const BoardHarness&) = delete;

    // The board parameters the home scene uses for a new board at a tree rank
    // and difficulty level: edge n, kind level, rare count, look-ahead and cell scale.
    void SetBoardParams(int treeRank, int difficultyLevel);
    // The tutorial's parameters: a 4 x 4 board.
    void SetTutorialParams();

    // Deactivates every insect object, as the home scene does before a new board.
    void ParkAllInsects();
    int ActiveInsectCount() const;

    Engine::Scene scene{"BoardHarness"};
    Quorbel::SaveData saveData;
    std::unique_ptr<HomeSceneCtrl> owner = std::make_unique<HomeSceneCtrl>();
    HomeSceneCtrl& ctrl = *owner;
};

