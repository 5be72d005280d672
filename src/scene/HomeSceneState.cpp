/*
 * Publishes the running game as JSON under the name "homeScene", for a reader outside the scene.
 * AddHomeSceneStateProviders registers one callback, which finds the current controller and hands
 * it to the board and stage writers, while the save data comes from its own singleton. The writers
 * take their source by const reference and replace whatever the output held. Without a controller
 * the save data is still written, and the scene code, board and stage are left as empty values.
 */
#include "scene/HomeSceneState.h"

#include "actors/InsectObjCtrl.h"
#include "platform/App.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Json.h"
#include "save/SaveData.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneCtrl.h"

namespace {

// Copies the elements in order, so a position in the JSON array equals the index in the saved
// list.
template <class Array>
Engine::Json ToArray(const Array& values) {
    Engine::Json a = Engine::Json::Array();
    for (const auto& v : values) a.Push(v);
    return a;
}

// The providers look the controller up each time, so they outlive any one scene.
HomeSceneCtrl* CurrentCtrl() {
    // Gives null when there is no active scene or the scene holds no such controller, and the
    // provider must handle both. The pointer is meant for one call and is not kept.
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    return scene ? scene->FindComponent<HomeSceneCtrl>() : nullptr;
}

// Used for grid cells and screen points alike, so cell numbers go out as floats: cell (1, 2)
// becomes the pair 1, 2.
Engine::Json Pair(float x, float y) {
    Engine::Json a = Engine::Json::Array();
    a.Push(x);
    a.Push(y);
    return a;
}

}  // namespace

void WriteBoardState(const HomeSceneCtrl& c, Engine::Json& out) {
    out = Engine::Json::Object();
    // The floor size can change from stage to stage, so the loops below stop at n, and at
    // FLOOR_SIZE_MAX as well to stay inside the grid.
    const int n = c.GetFloorSize();
    out.Set("n", n);
    out.Set("floorScale", c.floorScale);
    Engine::Json insects = Engine::Json::Array();
    const Engine::Camera* cam = Engine::Camera::main();
    for (int k = 0; k < HomeSceneCtrl::INSECT_LIST_MAX; ++k) {
        const Kivrel::InsectData& d = c.insectDataList[k];
        // A negative kind marks an unused slot. Skipped slots leave gaps, so a reader has to use
        // "idx" and not the position in the array.
        if (d.kind < 0) continue;
        Engine::Json e = Engine::Json::Object();
        // The slot number is also what floorData stores in the insect's cells and what
        // "insectTimerCarrier" refers to in the stage state.
        e.Set("idx", k);
        e.Set("kind", d.kind);
        // The cells the grid holds for the insect, column by column.
        Engine::Json cells = Engine::Json::Array();
        for (int x = 0; x < n && x < HomeSceneCtrl::FLOOR_SIZE_MAX; ++x)
            for (int y = 0; y < n && y < HomeSceneCtrl::FLOOR_SIZE_MAX; ++y)
                if (c.floorData[x][y] == k) cells.Push(Pair(static_cast<float>(x), static_cast<float>(y)));
        e.Set("cells", std::move(cells));
        e.Set("dir", d.dir);
        // What a tap would do now, so an outside player can choose its taps.
        const bool hornet = d.kind == 200;  // the hornet is never caught nor pushed
        // Asks the controller's own rules about the board as it is now, so the answer can change
        // after any move and is good for this snapshot alone.
        e.Set("catchable", !hornet && c.IsEmptySideMasuNow(d.masuBase, d.size, d.dir));
        e.Set("pushable", !hornet && c.IsEmptyAdvanceFloor4PutNow(d, k));
        // An objIdx outside the list, such as 999, means that no object is bound. The insect is
        // still listed with its cells, but "state" and "screen" stay empty.
        const Engine::GameObject* obj =
            d.objIdx >= 0 && d.objIdx < HomeSceneCtrl::INSECT_LIST_MAX ? c.insectObjList[d.objIdx] : nullptr;
        const InsectObjCtrl* actor = obj ? obj->GetComponent<InsectObjCtrl>() : nullptr;
        e.Set("state", actor ? Engine::Json(actor->stateCtrl) : Engine::Json());
        if (obj && cam) {
            // The position comes from the object and not from its cell, so an insect in motion is
            // reported where it is drawn.
            const Engine::Vector3 p = cam->WorldToScreenPoint(obj->transform.position());
            e.Set("screen", Pair(p.x, p.y));
        } else {
            e.Set("screen", Engine::Json());
        }
        insects.Push(std::move(e));
    }
    out.Set("insects", std::move(insects));
    // Cells no insect can ever enter (the generator's blocks).
    Engine::Json blocked = Engine::Json::Array();
    for (int x = 0; x < n && x < HomeSceneCtrl::FLOOR_SIZE_MAX; ++x)
        for (int y = 0; y < n && y < HomeSceneCtrl::FLOOR_SIZE_MAX; ++y)
            if (c.floorData[x][y] == Kivrel::BoardConstants::FLOOR_KIND_BLOCK)
                blocked.Push(Pair(static_cast<float>(x), static_cast<float>(y)));
    out.Set("blocked", std::move(blocked));
}

void WriteStageState(const HomeSceneCtrl& c, Engine::Json& out) {
    out = Engine::Json::Object();
    out.Set("playTime", c.gamePlayTimer);
    out.Set("playTimeRunning", c.isActiveGamePlayTimer);
    // The score the stage would give if it ended now, worked out anew for each snapshot; it can
    // fall as time runs down or insects escape. "scoreResult" is the value StateCleared stored,
    // and StateStageSetUp does not reset it, so during play it can belong to an earlier stage.
    out.Set("score", c.CalcScoreResult());
    out.Set("scoreResult", c.scoreResult);
    out.Set("coins", c.puzzleCoin);
    out.Set("put", c.putInsCnt);
    out.Set("catches", c.getInsCnt);
    out.Set("escapes", c.escInsCnt);
    out.Set("combos", c.comboCount);
    out.Set("comboChain", c.comboChainCnt);
    out.Set("comboChainMax", c.comboChainMax);
    out.Set("comboTime", c.comboTimer);
    out.Set("insectTime", c.insectTimer);
    // -1 when no insect carries a timer; "insectTime" has no meaning then.
    out.Set("insectTimerCarrier", c.insectTimerDataIdx);
    out.Set("watchedReward", c.isWatchedReward);
    out.Set("countDown", c.countDown);
}

// Writes the values held in memory, which can be ahead of what was last saved. The keys repeat the
// field names, so renaming a key breaks whoever reads the JSON.
void WriteSaveDataState(const Quorbel::SaveData& s, Engine::Json& out) {
    out = Engine::Json::Object();
    out.Set("Language", s.Language);
    out.Set("beetleCoin", s.beetleCoin);
    out.Set("stageClearCount", s.stageClearCount);
    out.Set("getCoinMaxPerOnce", s.getCoinMaxPerOnce);
    out.Set("tutorialState", s.tutorialState);
    out.Set("updateTimeRefresh", s.updateTimeRefresh);
    out.Set("addCoinTime", s.addCoinTime);
    out.Set("isActiveDebug", s.isActiveDebug);
    out.Set("score", ToArray(s.score));
    out.Set("treeRank", s.treeRank);
    out.Set("floorSizeMax", s.floorSizeMax);
    out.Set("insectAppearSet", s.insectAppearSet);
    out.Set("rarePutMax", s.rarePutMax);
    out.Set("difficultyLevel", s.difficultyLevel);
    out.Set("floorSize", s.floorSize);
    out.Set("eventLevel", s.eventLevel);
    out.Set("playTimerMax", s.playTimerMax);
    out.Set("insectTimerMax", s.insectTimerMax);
    out.Set("floorData", ToArray(s.floorData));
    out.Set("istData_kind", ToArray(s.istData_kind));
    out.Set("istData_baseX", ToArray(s.istData_baseX));
    out.Set("istData_baseY", ToArray(s.istData_baseY));
    out.Set("istData_dir", ToArray(s.istData_dir));
    out.Set("bgmMasterVol", s.bgmMasterVol);
    out.Set("seMasterVol", s.seMasterVol);
    out.Set("flgPush", s.flgPush);
    out.Set("libCnt", s.libCnt);
    Engine::Json lib = Engine::Json::Array();
    // libCnt gives the number of entries in use, and LIB_MAX keeps a larger count from reading
    // past the array.
    for (int i = 0; i < s.libCnt && i < Quorbel::SaveData::LIB_MAX; ++i) {
        Engine::Json e = Engine::Json::Object();
        e.Set("kind", s.lib[i].kind);
        e.Set("isNotice", s.lib[i].isNotice);
        e.Set("catchCount", s.lib[i].catchCount);
        lib.Push(std::move(e));
    }
    out.Set("lib", std::move(lib));
}

void AddHomeSceneStateProviders(Engine::App& app) {
    // The callback captures nothing and looks up its sources on each run, so a scene change
    // between two snapshots leaves no stale pointer behind.
    app.AddStateProvider("homeScene", [](Engine::Json& state) {
        const HomeSceneCtrl* c = CurrentCtrl();
        state.Set("stateScene", c ? Engine::Json(c->stateScene) : Engine::Json());
        Engine::Json save;
        WriteSaveDataState(Quorbel::SaveDataCtrl::GetInstance().saveData, save);
        state.Set("saveData", std::move(save));
        // Stays an empty value without a controller. The key is set all the same, so a reader
        // finds the same keys in any scene.
        Engine::Json board;
        if (c) WriteBoardState(*c, board);
        state.Set("board", std::move(board));
        Engine::Json stage;
        if (c) WriteStageState(*c, stage);
        state.Set("stage", std::move(stage));
    });
}
