#pragma once
#include "actors/InsectObjCtrl.h"
#include "platform/engine/GameObject.h"
#include "scene/HomeSceneCtrl.h"

namespace testsupport {

// A resting insect that a tap would catch now, else one it would push on
// (nullptr if none): what a player taps next in a stage.
inline const Engine::GameObject* InsectToTap(const HomeSceneCtrl& c) {
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < HomeSceneCtrl::INSECT_LIST_MAX; ++k) {
            const auto& d = c.insectDataList[k];
            if (d.kind < 0 || d.kind == 200 || d.objIdx < 0) continue;  // 200: the hornet, never caught
            const Engine::GameObject* obj = c.insectObjList[d.objIdx];
            const InsectObjCtrl* actor = obj ? obj->GetComponent<InsectObjCtrl>() : nullptr;
            if (!actor || actor->stateCtrl != 20) continue;
            if (pass == 0 ? c.IsEmptySideMasuNow(d.masuBase, d.size, d.dir) : c.IsEmptyAdvanceFloor4PutNow(d, k))
                return obj;
        }
    return nullptr;
}

}  // namespace testsupport
