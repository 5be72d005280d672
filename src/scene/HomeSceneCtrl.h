#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/BoardConstants.h"
#include "data/BoardRecords.h"
#include "data/Masu.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/services/TaskHandle.h"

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
class ContactMailCtrl;
class ScreenShotCtrl;
struct ScreenImage;
}  // namespace Quorbel
class HomeUICtrl;
class PuzzleUICtrl;
class HandTapCtrl;
class ReviewRequestCtrl;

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

    // The per-frame state machine; switches on stateScene.
    void StateUpdate();
    // The home screen's start button: from the idle home screen to a stage.
    void ClickButtonPuzzleStart();
    // Replaces every scheduled reminder (none when the push setting is off).
    void SetSchedulePush();
    // Home idle steps, run each frame of state 100: book selection, and the
    // granted board refresh and coin gift.
    void LibralyUpdate();
    void RefreshUpdate();
    void AddCoinUpdate();
    void ClickBtnClosePuzzleRefresh();
    void ClickBtnCloseAddCoin();

    // Home actions (src/scene/HomeSceneHomeActions.cpp). The open actions of the
    // home windows work only once the tutorial is over; the upgrade window opens
    // from the tutorial's second step on.
    static constexpr int COIN_GIFT = 1000;
    static constexpr float COIN_COUNT_RATIO = 0.05f;  // the counter's pace after a payment or gift
    void ClickBtnUpgrade();
    // Ranks the tree up when the coins suffice; else the shortfall panel with its gift.
    void ClickBtnRankup();
    void ClickBtnCloseRankupNg();
    void ClickBtnOpenScore();
    void ClickBtnCloseScore();
    void ClickBtnOpenHowToPlay();
    void ClickBtnCloseHowToPlay();
    void ClickBtnOpenSettings();
    void ClickBtnCloseSettings();  // saves the volumes and the push setting
    void pushToggleChanged();
    void ClickBtnOpenPuzzleRefresh();
    void ClickBtnRefreshReward();
    void ClickBtnOpenAddCoin();
    void ClickBtnAddCoin();
    // The tree behind the board shows the current rank (the top rank's for a
    // rank the table does not hold).
    void SetTreeSprite();
    // End of home actions
    // Chooses and shows the boy's line on the home screen (after the tutorial).
    void SetHomeKenTalk();
    void SaveTheData();
    // Adds coins (may be negative) and refreshes the upgrade icon's notice.
    void AddBeetleCoin(int coin);
    // Shows the book icon's notice exactly when some book entry is unread.
    void ResetLibralyNotice();
    // The book's buttons (src/scene/HomeSceneBook.cpp): the home screen's book
    // icon (after the tutorial) and the book's close control.
    void ClickBtnOpenLibraly();
    void ClickBtnCloseLibraly();
    // Completion callback of the screen capture: a share waiting for the
    // picture of the current frame is opened with it.
    void OnCompScrnShot(const Quorbel::ScreenImage& texture);

    // Links to the world outside the game (src/scene/HomeSceneShell.cpp): each
    // hands the work to a device service and returns at once.
    static constexpr const char* SHARE_IMAGE = "Sprites/kvl_HPFeature";
    static constexpr const char* SHARE_IMAGE_NAME = "kvl_feature.png";
    static constexpr const char* SHARE_SCREEN_NAME = "kvl_screen.png";
    // Captures the current frame, then opens the share sheet with the feature
    // picture, the capture and the text (at the end of this frame).
    void ClickSnsShare();
    void ButtonReviewRequest();
    void ClickContactMail();
    // The maker's page of games, once the tutorial is over; before, nothing.
    void ClickRecomendApp();
    // Captures the whole screen into the capture's texScreen.
    void ClickButtonScreenshot();

    // The back key (src/scene/HomeSceneEscape.cpp): closes the topmost window as
    // its close control would; false when none is open (then nothing happens).
    bool CloseTopmostWindow();
    void BackKeyUpdate();  // each frame, before the state machine
    // Closes the rank-up result (a tap or the back key); ranks 5 and 9 ask for a review.
    void CloseRankupResult();

    // Play loop and board events (src/scene/HomeScenePlay.cpp, HomeSceneEvents.cpp)
    static constexpr float COMBO_CHAIN_TIME = 1.7f;
    static constexpr float ESCAPE_PENALTY_TIME = 3.0f;
    // One frame of play: the play, insect and combo timers, their displays, and
    // the touches that catch, push or fail on insects. Run by state 1100 only.
    void GamePlayableUpdate();
    // The board is at rest: no coin and no penalty or combo icon is active.
    bool IsFinishAllCoin() const;
    // Every active insect is a hornet or has completed its catch.
    bool IsFinishAllObj() const;
    // One frame of board events: reshuffles at their remaining counts, the
    // follow-up of pushed insects (stop, hop on or escape), finished coins off.
    void DetectEvents();
    // The insect timer passes from dataIdx to the rare insect of lowest data index
    // at full time, or is removed when there is none.
    void HandOverInsectTimer(int dataIdx);
    // World position of the floor panel under a cell of the current board.
    Vector3 GetFloorPanelPos(Masu masu) const;
    // Canvas point of a world point (main camera, then the Canvas rectangle).
    Vector3 WorldToCanvasPoint(const Vector3& world) const;
    // The three outcomes of a release and the hints of the tutorial stage.
    void CatchInsect(int dataIdx);
    void AdvanceInsect(int dataIdx);
    void ShowTutorialHand(int panel, float dx, float dy, float angle, bool mirrored);
    void ShowTutorialFlashes(int panel1, int panel2);
    // The scene's puzzle screen controller, taken in the first-frame step.
    PuzzleUICtrl* puzzleUICtrl = nullptr;
    // End of play loop and board events

    // Stage flow (src/scene/HomeSceneStage.cpp)
    // The puzzle screen's buttons; each acts only in the states it belongs to.
    void ClickButtonReward();        // continue after a time-out (1150)
    void ClickButtonRewardCancel();  // give up after a time-out (1150)
    void ClickBtnCloseScoreRank();   // ranking shown (1355)
    void ClickButtonResultReward();  // more coins on the success result (1410)
    void ClickButtonBackHome();      // either result (1310, 1410)
    void ClickBtnOpenPzlHowToPlay(); // pauses the timers (after the tutorial only)
    void ClickBtnClosePzlHowToPlay();
    // The stage's score from the catches, time left, combos and escapes; never negative.
    int CalcScoreResult() const;
    // End of stage flow
    // The rules a new board is made by (the board tool uses them too): the edge
    // for a rank's largest edge and a difficulty level, the look-ahead of the
    // pick-up test by tree rank, and the cell scale by edge.
    static int FloorSizeFor(int floorSizeMax, int difficultyLevel);
    static int AdvanceMaxForRank(int treeRank);
    static float FloorScaleForSize(int n);

private:
    // Steps of the first-frame set-up.
    void InitSceneValues();
    void CreateWorkingArraysAndPools();
    void SizeHeaders();
    // Steps of the home states (src/scene/HomeSceneStates.cpp).
    void StateEnterHome();
    void StateHideAll();
    void StateObtainBoard();
    void StateLayOutBoard();
    void StateShowHome();
    void StateHomeIdle();
    void RestoreSavedBoard();
    void GenerateBoard();
    void StoreBoard();
    void SetBoardRulesByRank();
    void StartNewBoardPeriod();
    bool IsRefreshDue() const;
    void DeactivateAllInsects();
    // Steps of the stage states (src/scene/HomeSceneStage.cpp).
    void ScalePuzzleBoardUpdate();
    void StateStageSetUp();         // 1000
    void StateCountDownStart();     // 1010
    void StateCountDown();          // 1020
    void StartStagePlay();
    void ShowTutorialHints();
    void StatePlay();               // 1100
    void TimeOutSteps();
    void StateSettleInsectTimer();  // 1130
    void StateSettlePlayTimer();    // 1140
    void OpenContinueOffer();
    void StateContinue();           // 1154
    void StateCleared();            // 1200
    void StateScoreOpen();          // 1350
    void StateScoreCounting();      // 1351
    void StateScoreWait();          // 1352
    void StateScoreRank();          // 1353
    void StateResultSuccess();      // 1400
    void StateMoreCoins();          // 1414
    void StateResultFailure();      // 1300
    void StateBackHome();           // 1500
    void LeavePuzzleScreen();

public:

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
    GameObject* HomeTree = nullptr;  // the tree behind the board
    // The controllers carried by the linked objects, taken in the first-frame step.
    HomeUICtrl* homeUICtrl = nullptr;
    HandTapCtrl* handTapCtrl = nullptr;
    ReviewRequestCtrl* reviewRequestCtrl = nullptr;

    // ---- Services ----
    std::unique_ptr<Quorbel::UpdateCtrl> updateCtrl;
    std::unique_ptr<Quorbel::InputCtrl> inputCtrl;
    Quorbel::AudioCtrl* audioCtrl = nullptr;
    std::unique_ptr<Quorbel::ContactMailCtrl> contactMailCtrl;
    Quorbel::SaveDataCtrl* saveDataCtrl = nullptr;
    Quorbel::SaveData* saveData = nullptr;
    std::vector<Engine::TaskHandle> saveTaskList;  // every save started, in order
    Quorbel::LocalizeCtrl* localizeCtrl = nullptr;
    Quorbel::NotificationCtrl* notificationCtrl = nullptr;
    std::unique_ptr<Quorbel::ScreenShotCtrl> screenShotCtrl;
    bool isSharePending = false;  // a share waits for the capture of this frame
    void OpenShareSheet(const Quorbel::ScreenImage& screen);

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
    std::array<int, INSECT_LIST_MAX> pickupOkList{};
    std::array<int, INSECT_LIST_MAX> coreInsectList{};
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
    // Counts of the generator's and the pick-up test's lists.
    int ruteInsectCnt = 0;
    int pickupOkCnt = 0;
    int coreInsectCnt = 0;

    // Grid and placement rules (src/board/BoardGrid.cpp). Cells are (x, y), sizes
    // (width, length); directions 0 up, 1 right, 2 down, 3 left.
    bool PutDataFloor(int data, Masu masuBase, Masu size, int dir);
    void DeleteDataFloor(int data);
    bool IsEmptyFloor4PutNow(int dataIdx, Masu masuBase, Masu size, int dir) const;
    bool IsEmptyAdvanceFloor4PutNow(const InsectData& insectData, int dataIdx) const;
    bool IsEmptySideMasuNow(Masu masuBase, Masu size, int dir) const;
    float GetZvalueInsectOnFloor(Masu masuBase, Masu size, int dir) const;
    int GetFloorSize() const;  // the board edge n of the save record
    bool IsInsideFloor(Masu masu) const;
    static Masu GetAdvanceMasu(Masu masu, int dir);  // one step forward
    // Lowest column and row of the footprint, and its extent across x and y.
    static void GetFootprint(Masu masuBase, Masu size, int dir, Masu& origin, Masu& extent);
    static void GetSideMasu(Masu masuBase, Masu size, int dir, int segment, Masu& first, Masu& second);
    static Masu GetFrontMasu(Masu masuBase, Masu size, int dir, int column);
    // Scene pose of a slot: world position (z the drawing depth) and Euler angles.
    Vector3 GetInsectPosOnFloor(const InsectData& insectData, float boardScale) const;
    Vector3 GetInsectEulerOnFloor(const InsectData& insectData) const;

    // Pick-up reachability (src/board/BoardReachability.cpp).
    bool IsPickupFinaly(const InsectData& insectData, int dataIdx);
    bool IsEmptyFloor4PutFinaly(int dataIdx, Masu masuBase, Masu size, int dir);
    bool IsEmptySideMasuFinaly(Masu masuBase, Masu size, int dir);

    // Generation (src/board/BoardGeneration.cpp).
    void CreatePuzzleData();
    void CreateTutorialPuzzleData();
    bool PutInsect(const InsectData& insectData, int insectDataIdx);
    int InitEmptyFloorList();
    bool getEmptyFloor4List(Masu& emptyMasu);
    void initDirList();
    int getDir4List();
    void AddPerimeterMasuList(Masu masu);
    int InitPerimeterMasuList(const InsectData& insectData);
    bool GetPerimeterMasu(Masu& perimeterMasu);
    void initInsectSizeList();
    bool getInsectData4Size(InsectData& insectData, bool flgRare);
    static int GetInsectSizeRatio(Masu size);
    int DrawSizeClass();  // a size class of sizeList drawn by its weight; -1 when the bag is empty
    void RemoveSizeClass(int cls);  // takes it out of the bag, the later ones moving up
    int ReserveInsectData();                   // lowest free slot, marked 999; -1 if none
    void BindInsectObj(int insectDataIdx);     // activates the lowest inactive insect object
    void ReleaseInsectData(int insectDataIdx); // deactivates its object, frees the slot
    bool PutInsectAnyDir(int insectDataIdx, Masu masu);     // kind and size already in the slot
    bool PutNormalInsectAnyKind(int insectDataIdx, Masu masu);

    // Reshuffle and on-screen placement (src/board/BoardReshuffle.cpp).
    void InstantiateInsectObj(int insectDataIdx, float move_pwr);
    void ReputInsectObj(int insectDataIdx);
    void ReputInsectData();
    void initInsectSizeList4NormalList();
    int getNormalListIdx4InsectSizeList();
    void EscapeInsectObj(int insectDataIdx);  // escape order in the slot's direction
    void AddCatchCount(int kind);             // one more of the kind in the stage's tally

    // Board events armed per board (src/board/BoardEvents.cpp).
    void CreateEventRemainInsList();
    int CountRemainInsect();  // distinct non-hornet insects on the n x n board
    // END board operations
};
