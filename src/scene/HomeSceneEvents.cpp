// What happens on the board without a touch: reshuffles when few insects are
// left, pushed insects walking on until they can be pinched or escape, and coins
// that have finished rising.
#include <string>

#include "actors/CoinObjCtrl.h"
#include "actors/InsectObjCtrl.h"
#include "actors/PenaltyTimeObjCtrl.h"
#include "audio/AudioCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "scene/HomeSceneCtrl.h"

using Engine::GameObject;

namespace {
const Engine::Vector3 ESCAPE_GOAL{0, 9, 0};
constexpr float SE_ESCAPE_VOLUME = 0.7f;

Engine::Vector3 EscapeDirection(int dir) {
    switch (dir) {
    case 0: return {0, 0.1f, 0};
    case 1: return {0.1f, 0, 0};
    case 2: return {0, -0.1f, 0};
    default: return {-0.1f, 0, 0};
    }
}
}  // namespace

void HomeSceneCtrl::DetectEvents() {
    nowRemainInsCnt = CountRemainInsect();
    for (int k = 0; k < eventRemainInsListCnt; ++k) {
        EventRemainIns& e = eventRemainInsList[k];
        if (e.eventId == -1 || lastRemainInsCnt < e.trg || nowRemainInsCnt >= e.trg) continue;
        ReputInsectData();
        Engine::Log::Write("!!!!!!!!!!!!EVENT ReputInsectData");
        e.eventId = -1;
    }
    lastRemainInsCnt = nowRemainInsCnt;

    for (int k = 0; k < INSECT_LIST_MAX; ++k) {
        GameObject* obj = insectObjList[k];
        if (!obj || !obj->activeSelf()) continue;
        int d = -1;
        for (int i = 0; i < INSECT_LIST_MAX && d < 0; ++i)
            if (insectDataList[i].objIdx == k) d = i;
        auto* actor = obj->GetComponent<InsectObjCtrl>();
        if (d < 0 || !actor || !actor->IsStateCompAdvance()) continue;
        InsectData& data = insectDataList[d];

        if (IsEmptySideMasuNow(data.masuBase, data.size, data.dir)) {
            actor->orderEndOfAdvance();
        } else if (IsEmptyAdvanceFloor4PutNow(data, d)) {
            // The cells move at the start of the hop, so other touches see where it is heading.
            DeleteDataFloor(d);
            data.masuBase = GetAdvanceMasu(data.masuBase, data.dir);
            PutDataFloor(d, data.masuBase, data.size, data.dir);
            actor->orderAdvance(GetInsectPosOnFloor(data, 1.0f));
        } else {
            if (audioCtrl) audioCtrl->PlayOneShot("SeEscape", SE_ESCAPE_VOLUME);
            actor->orderEscape(ESCAPE_GOAL, EscapeDirection(data.dir));
            HandOverInsectTimer(d);
            // A relaxed stage's timer stands full: no time to take, no "−3" to show.
            if (!isRelaxStage) {
                gamePlayTimer -= ESCAPE_PENALTY_TIME;
                if (gamePlayTimer <= 0) gamePlayTimer = 0;
                for (GameObject* icon : penaltyObjList)
                    if (icon && !icon->activeSelf()) {
                        icon->SetActive(true);
                        if (auto* p = icon->GetComponent<PenaltyTimeObjCtrl>())
                            p->orderActivate(obj->transform.position(), floorScale);
                        break;
                    }
            }
            comboTimer = 0;
            DeleteDataFloor(d);
            insectDataList[d] = initInsectData;
            ++escInsCnt;
            Engine::Log::Write("get: " + std::to_string(getInsCnt) + " esc: " + std::to_string(escInsCnt) +
                               " put: " + std::to_string(putInsCnt));
        }
    }

    for (GameObject* obj : coinObjList) {
        auto* coin = obj ? obj->GetComponent<CoinObjCtrl>() : nullptr;
        if (coin && coin->IsWaitCount()) coin->orderDeactivate();
    }
}
