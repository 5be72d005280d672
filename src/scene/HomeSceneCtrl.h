#pragma once
#include <array>
#include <memory>
#include <vector>

#include "board/Board.h"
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
class OptionsUICtrl;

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
    // Options (src/scene/HomeSceneOptions.cpp): the language, the hint and the
    // relaxed mode of the settings window, and the player's record.
    static constexpr float HINT_IDLE_TIME = 10;  // seconds without a catch before the hint shows
    void ClickBtnLanguageJp();
    void ClickBtnLanguageEn();
    // Switches the texts and fonts at once and saves; the same language does nothing.
    void ChangeLanguage(const char* language);
    void hintToggleChanged();
    void relaxToggleChanged();
    void ClickBtnOpenRecord();
    void ClickBtnCloseRecord();
    // Ends a relaxed stage at once, paid for the insects caught so far.
    void ClickBtnRelaxFinish();
    // An insect that a tap catches now: resting, not a hornet, both sides of
    // some body segment free.
    bool IsPickupOk(int dataIdx) const;
    // A resting insect whose push walks it to a cell where it can be caught.
    bool IsPushToPickupOk(int dataIdx) const;
    // The insect the hint marks: the first (by data index) that can be caught
    // now, else the first whose push leads to a catch; -1 when there is none.
    int FindHintInsect() const;
    // One frame of the hint in play; it never touches the score, coins or timers.
    void HintUpdate();
    void HideHint();
    // The relaxed stage's frame: no play timer and no insect timer run.
    void RelaxUpdate();
    // Adds a finished stage to the player's record.
    void RecordStage(bool cleared);
    OptionsUICtrl* optionsUICtrl = nullptr;
    bool isRelaxStage = false;     // this stage is played in the relaxed mode
    bool isRelaxFinished = false;  // the finish button ended it
    float hintIdleTimer = 0;       // play time since the last catch or the last hint
    int hintDataIdx = -1;          // the insect the hint marks, -1 none
    int hintLastGetInsCnt = 0;
    float stagePlayTime = 0;       // seconds of play in this stage, for the record
    // End of options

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
    void StateMoreCoinsShown();     // 1415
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
    // Covers the screen in the title's colour until the first hide-all, so the
    // screens switched on for their set-up never show.
    GameObject* LoadingCover = nullptr;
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
    // The board's own arrays under the names the scene has always used for them.
    // `board` stays mutable so that const queries can bring its parameters up to date.
    using Board = Kivrel::Board;
    using BoardObjectPool = Kivrel::BoardObjectPool;
    using InsectMove = Kivrel::InsectMove;
    using ReshuffleResult = Kivrel::ReshuffleResult;
    mutable Board board;
    std::array<InsectData, INSECT_LIST_MAX>& insectDataList = board.insectDataList;
    int (&floorData)[FLOOR_SIZE_MAX][FLOOR_SIZE_MAX] = board.floorData;  // [x][y]
    std::array<Masu, FLOOR_LIST_MAX>& floorList = board.floorList;
    int& floorListCnt = board.floorListCnt;
    std::array<int, DIR_LIST_MAX>& dirList = board.dirList;
    int& dirListCnt = board.dirListCnt;
    std::array<Masu, SIZE_LIST_MAX>& sizeList = board.sizeList;
    std::array<int, SIZE_LIST_MAX>& sizeRatioList = board.sizeRatioList;
    int& sizeListCnt = board.sizeListCnt;
    std::array<int, INSECT_LIST_MAX>& tempInsectList = board.tempInsectList;
    std::array<int, INSECT_LIST_MAX>& ruteInsectList = board.ruteInsectList;
    std::array<int, INSECT_LIST_MAX>& pickupOkList = board.pickupOkList;
    std::array<int, INSECT_LIST_MAX>& coreInsectList = board.coreInsectList;
    std::array<Masu, PERIMETER_LIST_MAX>& perimeterMasuList = board.perimeterMasuList;
    int& perimeterMasuCnt = board.perimeterMasuCnt;
    std::array<int, INSECT_LIST_MAX>& normalList = board.normalList;
    int& normalListCnt = board.normalListCnt;
    std::array<EventRemainIns, EVENT_REMAIN_INS_LIST_MAX>& eventRemainInsList = board.eventRemainInsList;
    int& eventRemainInsListCnt = board.eventRemainInsListCnt;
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
    // The board (src/board/Board.h) does the work; these members hand over to it
    // after bringing its parameters up to date from the save record and advanceMax.
    Board& SyncBoard() const;
    // Binds the board's slots to the scene's insect objects.
    class InsectObjPool : public BoardObjectPool {
    public:
        explicit InsectObjPool(std::array<GameObject*, INSECT_LIST_MAX>& objs) : list(objs) {}
        int BindFree() override;
        void Release(int objIdx) override;

    private:
        std::array<GameObject*, INSECT_LIST_MAX>& list;
    };
    mutable InsectObjPool insectObjPool{insectObjList};

    // Counts of the generator's and the pick-up test's lists.
    int& ruteInsectCnt = board.ruteInsectCnt;
    int& pickupOkCnt = board.pickupOkCnt;
    int& coreInsectCnt = board.coreInsectCnt;

    // Grid and placement rules. Cells are (x, y), sizes (width, length);
    // directions 0 up, 1 right, 2 down, 3 left.
    bool PutDataFloor(int data, Masu masuBase, Masu size, int dir) {
        return SyncBoard().PutDataFloor(data, masuBase, size, dir);
    }
    void DeleteDataFloor(int data) { board.DeleteDataFloor(data); }
    bool IsEmptyFloor4PutNow(int dataIdx, Masu masuBase, Masu size, int dir) const {
        return SyncBoard().IsEmptyFloor4PutNow(dataIdx, masuBase, size, dir);
    }
    bool IsEmptyAdvanceFloor4PutNow(const InsectData& insectData, int dataIdx) const {
        return SyncBoard().IsEmptyAdvanceFloor4PutNow(insectData, dataIdx);
    }
    bool IsEmptySideMasuNow(Masu masuBase, Masu size, int dir) const {
        return SyncBoard().IsEmptySideMasuNow(masuBase, size, dir);
    }
    float GetZvalueInsectOnFloor(Masu masuBase, Masu size, int dir) const {
        return board.GetZvalueInsectOnFloor(masuBase, size, dir);
    }
    int GetFloorSize() const;  // the board edge n of the save record
    bool IsInsideFloor(Masu masu) const { return SyncBoard().IsInsideFloor(masu); }
    static Masu GetAdvanceMasu(Masu masu, int dir) { return Board::GetAdvanceMasu(masu, dir); }
    static void GetFootprint(Masu masuBase, Masu size, int dir, Masu& origin, Masu& extent) {
        Board::GetFootprint(masuBase, size, dir, origin, extent);
    }
    static void GetSideMasu(Masu masuBase, Masu size, int dir, int segment, Masu& first, Masu& second) {
        Board::GetSideMasu(masuBase, size, dir, segment, first, second);
    }
    static Masu GetFrontMasu(Masu masuBase, Masu size, int dir, int column) {
        return Board::GetFrontMasu(masuBase, size, dir, column);
    }
    // Scene pose of a slot: world position (z the drawing depth) and Euler angles.
    Vector3 GetInsectPosOnFloor(const InsectData& insectData, float boardScale) const;
    Vector3 GetInsectEulerOnFloor(const InsectData& insectData) const {
        return Board::GetInsectEulerOnFloor(insectData);
    }

    // Pick-up reachability.
    bool IsPickupFinaly(const InsectData& insectData, int dataIdx) {
        return SyncBoard().IsPickupFinaly(insectData, dataIdx);
    }
    bool IsEmptyFloor4PutFinaly(int dataIdx, Masu masuBase, Masu size, int dir) {
        return SyncBoard().IsEmptyFloor4PutFinaly(dataIdx, masuBase, size, dir);
    }
    bool IsEmptySideMasuFinaly(Masu masuBase, Masu size, int dir) {
        return SyncBoard().IsEmptySideMasuFinaly(masuBase, size, dir);
    }

    // Generation.
    void CreatePuzzleData() { SyncBoard().CreatePuzzleData(); }
    void CreateTutorialPuzzleData() { SyncBoard().CreateTutorialPuzzleData(); }
    bool PutInsect(const InsectData& insectData, int insectDataIdx) {
        return SyncBoard().PutInsect(insectData, insectDataIdx);
    }
    int InitEmptyFloorList() { return SyncBoard().InitEmptyFloorList(); }
    void BindInsectObj(int insectDataIdx) { SyncBoard().BindInsectObj(insectDataIdx); }
    void ReleaseInsectData(int insectDataIdx) { SyncBoard().ReleaseInsectData(insectDataIdx); }
    static int GetInsectSizeRatio(Masu size) { return Board::GetInsectSizeRatio(size); }

    // Reshuffle and on-screen placement (src/scene/HomeSceneBoard.cpp): the board
    // reshuffles, the scene gives the insect actors their orders.
    void InstantiateInsectObj(int insectDataIdx, float move_pwr);
    void ReputInsectObj(int insectDataIdx);
    void ReputInsectData();
    void EscapeInsectObj(int insectDataIdx);  // escape order in the slot's direction
    void AddCatchCount(int kind);             // one more of the kind in the stage's tally
    // The fly-in order with its start already drawn (side 0 left, 1 right; start height).
    void OrderInsectFlyIn(const InsectData& insectData, float move_pwr, int side, float fromY);
    void OrderInsectHop(const InsectData& insectData, float wait);
    void OrderInsectEscape(const InsectData& insectData);
    ReshuffleResult reshuffleMoves;  // the last reshuffle's moves (kept: no allocation in a frame)

    // Board events armed per board.
    void CreateEventRemainInsList() { SyncBoard().CreateEventRemainInsList(); }
    int CountRemainInsect() { return SyncBoard().CountRemainInsect(); }
    // END board operations
};
