#pragma once
#include "actors/InsectObjCtrl.h"
#include "data/BoardRecords.h"
#include "platform/engine/GameObject.h"
#include "scene/HomeSceneCtrl.h"

namespace testsupport {

// The actor of the insect object bound to a board slot.
inline InsectObjCtrl* ActorOf(const HomeSceneCtrl& c, const Kivrel::InsectData& d) {
    return c.insectObjList[d.objIdx]->GetComponent<InsectObjCtrl>();
}

// Every insect of the board has landed and rests on its cell.
inline bool AllResting(const HomeSceneCtrl& c) {
    for (const auto& d : c.insectDataList)
        if (d.kind >= 0 && ActorOf(c, d)->stateCtrl != 20) return false;
    return true;
}

}  // namespace testsupport
