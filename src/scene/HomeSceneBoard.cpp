// The scene's side of the board: the board's parameters from the save record,
// its insect objects from the scene's pool, and the orders that bring the
// board's insects onto the screen, including what a reshuffle moved.
#include <string>

#include "actors/InsectObjCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"

using Kivrel::KivrelSystem;

namespace {
// The one goal handed to every escape order, whichever way the insect faces; only the step vector
// beside it depends on the direction.
const Engine::Vector3 ESCAPE_GOAL{0, 9, 0};

// Gives nullptr for an index outside the pool, such as the -1 of an insect without an object, and
// for an empty slot. The order methods below then skip the order.
InsectObjCtrl* ActorOf(const HomeSceneCtrl& c, int objIdx) {
    if (objIdx < 0 || objIdx >= HomeSceneCtrl::INSECT_LIST_MAX || !c.insectObjList[objIdx]) return nullptr;
    return c.insectObjList[objIdx]->GetComponent<InsectObjCtrl>();
}
}  // namespace

int HomeSceneCtrl::GetFloorSize() const { return saveData ? saveData->floorSize : 0; }

// Call this before using the board: it copies the record's current values in each time, so a
// change in the record reaches the board only through here. Without a record those values are 0.
Kivrel::Board& HomeSceneCtrl::SyncBoard() const {
    board.floorSize = GetFloorSize();
    board.insectAppearSet = saveData ? saveData->insectAppearSet : 0;
    board.rarePutMax = saveData ? saveData->rarePutMax : 0;
    board.eventLevel = saveData ? saveData->eventLevel : 0;
    board.advanceMax = advanceMax;
    board.objects = &insectObjPool;
    return board;
}

// The active flag is the only mark of a slot in use. Switching the object on claims it at once, so
// a second call finds another slot; -1 means none is free.
int HomeSceneCtrl::InsectObjPool::BindFree() {
    for (int k = 0; k < INSECT_LIST_MAX; ++k) {
        GameObject* obj = list[k];
        if (!obj || obj->activeSelf()) continue;
        obj->SetActive(true);
        return k;
    }
    return -1;
}

// Makes the slot available to BindFree again. An index of -1 is ignored, so a failed BindFree
// needs no special case.
void HomeSceneCtrl::InsectObjPool::Release(int objIdx) {
    if (objIdx >= 0 && objIdx < INSECT_LIST_MAX && list[objIdx]) list[objIdx]->SetActive(false);
}

Engine::Vector3 HomeSceneCtrl::GetInsectPosOnFloor(const InsectData& d, float boardScale) const {
    // Both scales shrink the distance between cells: 0.5 and 0.5 give a quarter of the panel size.
    const float pitch = FLOOR_PANEL_SIZE * floorScale * boardScale;
    const Vector3 boardPos = PuzzleBoard ? PuzzleBoard->transform.position() : Vector3{};
    return Kivrel::Board::GetInsectPosOnFloor(d, GetFloorSize(), pitch, boardPos);
}

void HomeSceneCtrl::InstantiateInsectObj(int idx, float move_pwr) {
    const InsectData& d = insectDataList[idx];
    if (d.kind < 0) return;
    // Kinds from HORNET_KIND up fly in too but are left out of this count.
    if (d.kind < Kivrel::Board::HORNET_KIND) ++putInsCnt;
    // Start two units beyond the left or right edge, anywhere in the screen's height.
    const int side = Engine::Random::Range(0, 2);
    const float fromY = Engine::Random::Range(cornerPos.y, -cornerPos.y);
    OrderInsectFlyIn(d, move_pwr, side, fromY);
}

void HomeSceneCtrl::OrderInsectFlyIn(const InsectData& d, float move_pwr, int side, float fromY) {
    if (d.objIdx >= 0 && d.objIdx < INSECT_LIST_MAX && insectObjList[d.objIdx])
        insectObjList[d.objIdx]->SetActive(true);
    // The index found is used unchecked, so the kind must have a row in the master list.
    const Kivrel::InsectMaster& row = KivrelSystem::InsectMasterList[KivrelSystem::FindInsectMasterIdx(d.kind)];
    const float boardScale = PuzzleBoard ? PuzzleBoard->transform.localScale.x : 1.0f;
    const Vector3 to = GetInsectPosOnFloor(d, boardScale);
    // With cornerPos.x at -5, side 0 starts at x = -7 and the other side at 7.
    const Vector3 from{side == 0 ? cornerPos.x - 2 : -(cornerPos.x - 2), fromY, -0.5f};
    if (InsectObjCtrl* actor = ActorOf(*this, d.objIdx))
        actor->orderInstantiate(from, to, move_pwr, GetInsectEulerOnFloor(d), floorScale, std::string(row.filename));
}

void HomeSceneCtrl::ReputInsectObj(int idx) {
    const InsectData& d = insectDataList[idx];
    if (d.kind < 0) return;
    OrderInsectHop(d, Engine::Random::Range(0.0f, 1.0f));
}

void HomeSceneCtrl::OrderInsectHop(const InsectData& d, float wait) {
    // Reshuffles happen during a stage, where the board stands at scale 1.
    const Vector3 to = GetInsectPosOnFloor(d, 1.0f);
    if (InsectObjCtrl* actor = ActorOf(*this, d.objIdx)) actor->orderReput(to, GetInsectEulerOnFloor(d), wait);
}

void HomeSceneCtrl::EscapeInsectObj(int idx) { OrderInsectEscape(insectDataList[idx]); }

void HomeSceneCtrl::OrderInsectEscape(const InsectData& d) {
    // Left is the default, so 3 and any value outside 0 to 2 take it.
    Vector3 v{-0.1f, 0, 0};
    if (d.dir == 0) v = {0, 0.1f, 0};
    else if (d.dir == 1) v = {0.1f, 0, 0};
    else if (d.dir == 2) v = {0, -0.1f, 0};
    if (InsectObjCtrl* actor = ActorOf(*this, d.objIdx)) actor->orderEscape(ESCAPE_GOAL, v);
}

// Keeps one entry per kind, in order of first catch: kinds 3, 5, 3 give {3, 2} and {5, 1}.
void HomeSceneCtrl::AddCatchCount(int kind) {
    for (int i = 0; i < catchCountCnt; ++i)
        if (catchCountList[i].insKind == kind) {
            ++catchCountList[i].addCnt;
            return;
        }
    // When the list is full a new kind is dropped, while kinds already listed still count, as the
    // loop above runs first.
    if (catchCountCnt >= CATCH_COUNT_LIST_MAX) return;
    catchCountList[catchCountCnt++] = {kind, 1};
}

// The board reshuffles the data first and records each change in reshuffleMoves; the loop then
// replays them in that order on the objects.
void HomeSceneCtrl::ReputInsectData() {
    comboTimer += COMBO_REPLACE_TIME;
    Kivrel::ReshuffleCounts counts{getInsCnt, escInsCnt, putInsCnt};
    SyncBoard().ReputInsectData(counts, cornerPos.y, reshuffleMoves);
    escInsCnt = counts.escInsCnt;
    for (int i = 0; i < reshuffleMoves.moveCnt; ++i) {
        const InsectMove& m = reshuffleMoves.moves[i];
        switch (m.kind) {
            // Side and start height come from the move, so nothing is drawn again here and
            // putInsCnt is not raised, unlike in InstantiateInsectObj.
            case InsectMove::Kind::FlyIn: OrderInsectFlyIn(m.data, m.movePower * floorScale, m.side, m.fromY); break;
            case InsectMove::Kind::Hop: OrderInsectHop(m.data, m.wait); break;
            case InsectMove::Kind::Escape: OrderInsectEscape(m.data); break;
        }
        // Tested apart from the switch, so a placed hornet is counted whatever kind of move
        // carries it.
        if (m.hornetPlaced) AddCatchCount(Kivrel::Board::HORNET_KIND);
    }
}
