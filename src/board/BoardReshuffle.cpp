// Bringing insects of the board data onto the screen, and the mid-stage
// reshuffle that lifts every insect, brings in hornets and puts the insects down
// again by the generator's rules; insects that no longer fit escape.
#include <array>
#include <string>

#include "actors/InsectObjCtrl.h"
#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "scene/HomeSceneCtrl.h"

using Kivrel::KivrelSystem;
using Kivrel::Masu;

namespace {
constexpr int HORNET_KIND = 200;
constexpr int RARE_LIST_MAX = 3;
constexpr int HORNET_LIST_MAX = 10;
const Engine::Vector3 ESCAPE_GOAL{0, 9, 0};

InsectObjCtrl* ActorOf(const HomeSceneCtrl& c, int objIdx) {
    if (objIdx < 0 || objIdx >= HomeSceneCtrl::INSECT_LIST_MAX || !c.insectObjList[objIdx]) return nullptr;
    return c.insectObjList[objIdx]->GetComponent<InsectObjCtrl>();
}

std::string Now() { return std::to_string(Engine::Time::realtimeSinceStartup()); }
}  // namespace

void HomeSceneCtrl::InstantiateInsectObj(int idx, float move_pwr) {
    const InsectData& d = insectDataList[idx];
    if (d.kind < 0) return;
    if (d.kind < HORNET_KIND) ++putInsCnt;
    if (d.objIdx >= 0 && d.objIdx < INSECT_LIST_MAX && insectObjList[d.objIdx])
        insectObjList[d.objIdx]->SetActive(true);

    const Kivrel::InsectMaster& row = KivrelSystem::InsectMasterList[KivrelSystem::FindInsectMasterIdx(d.kind)];
    const float boardScale = PuzzleBoard ? PuzzleBoard->transform.localScale.x : 1.0f;
    const Vector3 to = GetInsectPosOnFloor(d, boardScale);
    const Vector3 euler = GetInsectEulerOnFloor(d);

    // Start two units beyond the left or right edge, anywhere in the screen's height.
    const int side = Engine::Random::Range(0, 2);
    Vector3 from;
    from.x = side == 0 ? cornerPos.x - 2 : -(cornerPos.x - 2);
    from.y = Engine::Random::Range(cornerPos.y, -cornerPos.y);
    from.z = -0.5f;

    if (InsectObjCtrl* actor = ActorOf(*this, d.objIdx))
        actor->orderInstantiate(from, to, move_pwr, euler, floorScale, std::string(row.filename));
}

void HomeSceneCtrl::ReputInsectObj(int idx) {
    const InsectData& d = insectDataList[idx];
    if (d.kind < 0) return;
    // Reshuffles happen during a stage, where the board stands at scale 1.
    const Vector3 to = GetInsectPosOnFloor(d, 1.0f);
    const Vector3 euler = GetInsectEulerOnFloor(d);
    const float wait = Engine::Random::Range(0.0f, 1.0f);
    if (InsectObjCtrl* actor = ActorOf(*this, d.objIdx)) actor->orderReput(to, euler, wait);
}

void HomeSceneCtrl::EscapeInsectObj(int idx) {
    const InsectData& d = insectDataList[idx];
    Vector3 v{-0.1f, 0, 0};
    if (d.dir == 0) v = {0, 0.1f, 0};
    else if (d.dir == 1) v = {0.1f, 0, 0};
    else if (d.dir == 2) v = {0, -0.1f, 0};
    if (InsectObjCtrl* actor = ActorOf(*this, d.objIdx)) actor->orderEscape(ESCAPE_GOAL, v);
}

void HomeSceneCtrl::AddCatchCount(int kind) {
    for (int i = 0; i < catchCountCnt; ++i)
        if (catchCountList[i].insKind == kind) {
            ++catchCountList[i].addCnt;
            return;
        }
    if (catchCountCnt >= CATCH_COUNT_LIST_MAX) return;
    catchCountList[catchCountCnt++] = {kind, 1};
}

void HomeSceneCtrl::initInsectSizeList4NormalList() {
    sizeList.fill(initMasu);
    sizeRatioList.fill(0);
    sizeListCnt = 0;
    for (int i = 0; i < normalListCnt; ++i) {
        const Masu size = insectDataList[normalList[i]].size;
        bool known = false;
        for (int k = 0; k < sizeListCnt; ++k) known = known || sizeList[k] == size;
        if (known || sizeListCnt >= SIZE_LIST_MAX) continue;
        sizeList[sizeListCnt] = size;
        sizeRatioList[sizeListCnt] = GetInsectSizeRatio(size);
        ++sizeListCnt;
    }
}

int HomeSceneCtrl::getNormalListIdx4InsectSizeList() {
    const int cls = DrawSizeClass();
    if (cls < 0) return -1;

    int cnt = 0;
    for (int i = 0; i < normalListCnt; ++i)
        if (insectDataList[normalList[i]].size == sizeList[cls]) tempInsectList[cnt++] = i;
    const int pos = tempInsectList[Engine::Random::Range(0, cnt)];

    RemoveSizeClass(cls);
    return pos;
}

void HomeSceneCtrl::ReputInsectData() {
    Engine::Log::Write("Start ReputInsectData...: " + Now());
    comboTimer += COMBO_REPLACE_TIME;
    const int n = GetFloorSize();

    // Sort the insects on the grid, in the order first met, into three groups.
    std::array<int, RARE_LIST_MAX> rareList;
    std::array<int, HORNET_LIST_MAX> hornetList;
    rareList.fill(-1);
    hornetList.fill(-1);
    int rareCnt = 0, hornetCnt = 0;
    normalList.fill(-1);
    normalListCnt = 0;
    std::array<bool, INSECT_LIST_MAX> seen{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int v = floorData[x][y];
            if (v < 0 || v > 999 || seen[v]) continue;
            seen[v] = true;
            const int kind = insectDataList[v].kind;
            if (kind < 100) normalList[normalListCnt++] = v;
            else if (kind < HORNET_KIND) {
                if (rareCnt < RARE_LIST_MAX) rareList[rareCnt++] = v;
            } else if (hornetCnt < HORNET_LIST_MAX) {
                hornetList[hornetCnt++] = v;
            }
        }
    if (rareCnt == 0 && normalListCnt > 0) {
        rareList[rareCnt++] = normalList[--normalListCnt];
        normalList[normalListCnt] = -1;
    }

    // More empty room brings more hornets.
    const int c = hornetCnt;
    const int t = InitEmptyFloorList() + 2 * c - 10;
    int h = t < 1 ? 0 : t / 6;
    if (h > HORNET_LIST_MAX) h = HORNET_LIST_MAX;

    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (floorData[x][y] >= 0 && floorData[x][y] <= 999) floorData[x][y] = -1;

    const Kivrel::InsectMaster& hornetRow =
        KivrelSystem::InsectMasterList[KivrelSystem::FindInsectMasterIdx(HORNET_KIND)];
    int reused = 0;
    for (int i = 0; i < h; ++i) {
        const bool reuse = i < c;
        int idx;
        if (reuse) {
            idx = hornetList[i];
            ++reused;
        } else {
            idx = ReserveInsectData();
            if (idx < 0) break;
            BindInsectObj(idx);
        }
        InitEmptyFloorList();
        bool fits = false;
        Masu m;
        while (!fits && getEmptyFloor4List(m)) {
            InsectData& d = insectDataList[idx];
            d.kind = hornetRow.kind;
            d.size = hornetRow.size;
            d.masuBase = m;
            d.dir = 0;
            fits = IsEmptyFloor4PutNow(idx, m, d.size, d.dir);
        }
        if (!fits) {
            if (reuse) {
                EscapeInsectObj(idx);
                insectDataList[idx] = initInsectData;
            } else {
                ReleaseInsectData(idx);
            }
            break;
        }
        const InsectData& d = insectDataList[idx];
        PutDataFloor(idx, d.masuBase, d.size, d.dir);
        if (reuse) ReputInsectObj(idx);
        else InstantiateInsectObj(idx, Engine::Random::Range(0.7f, 0.85f) * floorScale);
        AddCatchCount(HORNET_KIND);
    }
    for (int i = reused; i < c; ++i) {
        EscapeInsectObj(hornetList[i]);
        insectDataList[hornetList[i]] = initInsectData;
    }

    coreInsectList.fill(-1);
    coreInsectCnt = 0;

    auto countsLine = [&] {
        Engine::Log::Write("get: " + std::to_string(getInsCnt) + " esc: " + std::to_string(escInsCnt) +
                           " put: " + std::to_string(putInsCnt));
    };
    auto putAnywhere = [&](int idx) {
        InitEmptyFloorList();
        Masu m;
        while (getEmptyFloor4List(m))
            if (PutInsectAnyDir(idx, m)) return true;
        return false;
    };

    // Seeds, in random order.
    while (rareCnt > 0) {
        const int p = Engine::Random::Range(0, rareCnt);
        const int idx = rareList[p];
        for (int k = p; k + 1 < rareCnt; ++k) rareList[k] = rareList[k + 1];
        rareList[--rareCnt] = -1;
        if (putAnywhere(idx)) {
            coreInsectList[coreInsectCnt++] = idx;
            ReputInsectObj(idx);
            continue;
        }
        EscapeInsectObj(idx);
        ++escInsCnt;
        countsLine();
        Engine::Log::Write("!!!!!!!!!!!Rare Escape!!!!!!!!!!: objIdx: " + std::to_string(insectDataList[idx].objIdx));
        insectDataList[idx] = initInsectData;
    }

    // Growth from the seeds with the ordinary insects.
    for (int i = 0; i < coreInsectCnt;) {
        InitPerimeterMasuList(insectDataList[coreInsectList[i]]);
        bool placed = false;
        Masu m;
        while (!placed && GetPerimeterMasu(m)) {
            initInsectSizeList4NormalList();
            for (int pos = getNormalListIdx4InsectSizeList(); pos >= 0; pos = getNormalListIdx4InsectSizeList()) {
                const int idx = normalList[pos];
                if (!PutInsectAnyDir(idx, m)) continue;
                coreInsectList[coreInsectCnt++] = idx;
                ReputInsectObj(idx);
                for (int k = pos; k + 1 < normalListCnt; ++k) normalList[k] = normalList[k + 1];
                normalList[--normalListCnt] = -1;
                placed = true;
                break;
            }
        }
        if (!placed) ++i;
    }

    // The rest at random cells; what no longer fits escapes.
    while (normalListCnt > 0) {
        const int p = Engine::Random::Range(0, normalListCnt);
        const int idx = normalList[p];
        for (int k = p; k + 1 < normalListCnt; ++k) normalList[k] = normalList[k + 1];
        normalList[--normalListCnt] = -1;
        if (putAnywhere(idx)) {
            ReputInsectObj(idx);
            continue;
        }
        EscapeInsectObj(idx);
        const int objIdx = insectDataList[idx].objIdx;
        insectDataList[idx] = initInsectData;
        ++escInsCnt;
        countsLine();
        Engine::Log::Write("!!!!!!!!!!!Normal Escape!!!!!!!!!!: objIdx: " + std::to_string(objIdx));
    }

    Engine::Log::Write("End ReputInsectData...: " + Now());
}
