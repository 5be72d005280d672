#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/BoardConstants.h"
#include "data/BoardRecords.h"
#include "data/Masu.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Quorbel {
class UpdateCtrl;
class InputCtrl;
class AudioCtrl;
class SaveDataCtrl;
class SaveData;
class LocalizeCtrl;
class NotificationCtrl;
}  // namespace Quorbel

class ContactMailCtrl;
class ScreenShotCtrl;

// The controller of the home scene: the home screen with the tree and the puzzle
// stages played on the board in front of it. It owns the board's working arrays
// and the pools of board objects; the board operations live in src/board/.
class HomeSceneCtrl : public Engine::Behaviour, public Kivrel::BoardConstants {
public:
    using Masu = Kivrel::Masu;
    using InsectData = Kivrel::InsectData;
    using EventRemainIns = Kivrel::EventRemainIns;
    using CatchCounts = Kivrel::CatchCounts;
    using GameObject = Engine::GameObject;
    using Vector3 = Engine::Vector3;

    static constexpr int CATCH_COUNT_LIST_MAX = 50;

    HomeSceneCtrl();
    ~HomeSceneCtrl() override;

    void Bind(Engine::Binder& b) override;
    void Start() override;
    void Update() override;

    void SaveTheData();

    // ---- Scene links ----
    GameObject* ObjHomeUI = nullptr;
    GameObject* HomeHeader = nullptr;
    GameObject* ObjGameUI = nullptr;
    GameObject* PuzzleHeader = nullptr;
    GameObject* PuzzleBoard = nullptr;
    GameObject* Canvas = nullptr;
    GameObject* PanelSafeArea = nullptr;
    GameObject* Loading = nullptr;
    GameObject* Cage = nullptr;
    GameObject* ImageHandTap = nullptr;
    GameObject* ImageHikari1 = nullptr;
    GameObject* ImageHikari2 = nullptr;
    GameObject* IconUpgrade = nullptr;
    GameObject* IconLibraly = nullptr;
    GameObject* ReviewRequest = nullptr;

    // ---- Services ----
    std::unique_ptr<Quorbel::UpdateCtrl> updateCtrl;
    std::unique_ptr<Quorbel::InputCtrl> inputCtrl;
    Quorbel::AudioCtrl* audioCtrl = nullptr;
    std::unique_ptr<ContactMailCtrl> contactMailCtrl;
    Quorbel::SaveDataCtrl* saveDataCtrl = nullptr;
    Quorbel::SaveData* saveData = nullptr;
    Quorbel::LocalizeCtrl* localizeCtrl = nullptr;
    Quorbel::NotificationCtrl* notificationCtrl = nullptr;
    std::unique_ptr<ScreenShotCtrl> screenShotCtrl;

    // ---- Scene and play state ----
    int stateScene = 0;
    int stateGamePlayable = 0;
    std::array<Vector3, 4> canvasCorners{};
    Vector3 cornerPos;
    Masu initMasu{0, 0};
    InsectData initInsectData{};
    float floorScale = 1;
    int advanceMax = 3;
    bool isBombActivate = true;
    bool isActiveGamePlayTimer = false;
    float gamePlayTimer = 0, comboTimer = 0, insectTimer = 0;
    int insectTimerDataIdx = -1;
    int comboCount = 0, comboChainCnt = 0, comboChainMax = 0;
    int lastRemainInsCnt = 0, nowRemainInsCnt = 0;
    EventRemainIns initEventRemainIns{};
    int useHandObjIdx = -1;
    Vector3 coinCounterPos{0, 6, 0};
    int putInsCnt = 0, getInsCnt = 0, escInsCnt = 0, puzzleCoin = 0;
    bool isWatchedReward = false, isFinishedScalePuzzleBoard = false;
    int countDown = 3;
    int catchCountCnt = 0, stateLibraly = 0, stateRefresh = 0, stateAddCoin = 0, stateTutorialSub = 0;
    GameObject* selectLibObj = nullptr;  // the selected book entry
    int bgmNo = 0;
    int idxSeLoopBell = -1, idxJingle = -1;
    bool isFirstDiscoveryInsect = false;
    int rewardCoinRate = 0, scoreResult = 0;

    static int saveCount;

    // ---- Working arrays (fixed length for the life of the scene) ----
    std::array<InsectData, INSECT_LIST_MAX> insectDataList{};
    int floorData[FLOOR_SIZE_MAX][FLOOR_SIZE_MAX]{};  // [x][y]
    std::array<Masu, FLOOR_LIST_MAX> floorList{};
    int floorListCnt = 0;
    std::array<int, DIR_LIST_MAX> dirList{};
    int dirListCnt = 0;
    std::array<Masu, SIZE_LIST_MAX> sizeList{};
    std::array<int, SIZE_LIST_MAX> sizeRatioList{};
    int sizeListCnt = 0;
    std::array<int, INSECT_LIST_MAX> tempInsectList{};
    std::array<int, INSECT_LIST_MAX> ruteInsectList{};
    int ruteInsectListCnt = 0;
    std::array<int, INSECT_LIST_MAX> pickupOkList{};
    int pickupOkListCnt = 0;
    std::array<int, INSECT_LIST_MAX> coreInsectList{};
    int coreInsectListCnt = 0;
    std::array<Masu, PERIMETER_LIST_MAX> perimeterMasuList{};
    int perimeterMasuCnt = 0;
    std::array<int, INSECT_LIST_MAX> normalList{};
    int normalListCnt = 0;
    std::array<EventRemainIns, EVENT_REMAIN_INS_LIST_MAX> eventRemainInsList{};
    int eventRemainInsListCnt = 0;
    std::array<CatchCounts, CATCH_COUNT_LIST_MAX> catchCountList{};

    // ---- Pools of board objects (made once, reused) ----
    std::array<GameObject*, INSECT_LIST_MAX> insectObjList{};
    std::array<GameObject*, FLOOR_LIST_MAX> floorObjList{};
    std::array<GameObject*, HAND_OBJ_LIST_MAX> handObjList{};
    std::array<GameObject*, 5> efcGetObjList{};
    std::array<GameObject*, COIN_OBJ_LIST_MAX> coinObjList{};
    std::array<GameObject*, PENALTY_OBJ_LIST_MAX> penaltyObjList{};

    // ---- Board operations (defined in src/board/) ----
    // BEGIN board operations
    // END board operations
};
