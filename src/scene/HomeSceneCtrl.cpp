#include "scene/HomeSceneCtrl.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "actors/HandTapCtrl.h"
#include "audio/AudioCtrl.h"
#include "core/InputCtrl.h"
#include "core/UpdateCtrl.h"
#include "platform/App.h"
#include "platform/engine/Binder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/DateTime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/SaveDataCtrl.h"
#include "scene/HomeSceneState.h"
#include "shell/ContactMailCtrl.h"
#include "shell/NotificationCtrl.h"
#include "shell/ReviewRequestCtrl.h"
#include "shell/ScreenShotCtrl.h"
#include "text/LocalizeCtrl.h"
#include "ui/home/HomeUICtrl.h"
#include "ui/home/OptionsUICtrl.h"
#include "ui/puzzle/PuzzleUICtrl.h"

int HomeSceneCtrl::saveCount = 0;

namespace {

constexpr int TARGET_FRAME_RATE = 30;
constexpr float HOME_HEADER_HEIGHT = 150;
constexpr float PUZZLE_HEADER_HEIGHT = 240;

void Activate(Engine::GameObject* obj) {
    if (obj) obj->SetActive(true);
}

// Six significant digits, independent of the locale: -880 for -879.99994.
std::string Num(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

// The element's rectangle in its own local coordinates (a canvas's included).
Engine::Rect RectOf(Engine::GameObject* obj) {
    return obj ? Engine::RectTransform::FrameOf(obj->transform).rect : Engine::Rect{};
}

// How far the top edge of `inner` lies below that of `canvas`, in canvas units
// (0 if above). Each rectangle is centred on its own pivot, so the edges are
// compared on the screen: the tops of two centred rectangles differ by half the
// difference of their heights, whatever the insets really are.
float TopInset(Engine::GameObject* canvas, Engine::GameObject* inner) {
    if (!canvas || !inner) return 0;
    const auto c = Engine::RectTransform::FrameOf(canvas->transform);
    const auto i = Engine::RectTransform::FrameOf(inner->transform);
    const float canvasTop = c.toScreen.MultiplyPoint({0, c.rect.yMax(), 0}).y;
    const float innerTop = i.toScreen.MultiplyPoint({0, i.rect.yMax(), 0}).y;
    const float pixelsPerUnit = c.toScreen.MultiplyPoint({0, 1, 0}).y - c.toScreen.MultiplyPoint({0, 0, 0}).y;
    if (!(pixelsPerUnit > 0)) return 0;
    return std::max(0.0f, (canvasTop - innerTop) / pixelsPerUnit);
}

void SetHeaderHeight(Engine::GameObject* header, float height) {
    auto* rt = header ? header->GetComponent<Engine::RectTransform>() : nullptr;
    if (rt) rt->sizeDelta = {0, height};
}

// Copies a template `count` times under `parent` (nullptr: the scene root). A
// missing template has been reported by the loader; its pool stays empty.
template <size_t N>
void FillPool(Engine::Scene& scene, std::array<Engine::GameObject*, N>& pool, const char* path,
              Engine::GameObject* parent) {
    const Engine::ObjectTemplate* tmpl = Engine::Resources::LoadTemplate(path);
    if (!tmpl) return;
    Engine::Transform* p = parent ? &parent->transform : nullptr;
    for (auto& obj : pool) obj = scene.Instantiate(*tmpl, p);
}

}  // namespace

HomeSceneCtrl::HomeSceneCtrl() = default;
HomeSceneCtrl::~HomeSceneCtrl() = default;

void HomeSceneCtrl::Bind(Engine::Binder& b) {
    b.Link("ObjHomeUI", ObjHomeUI);
    b.Link("HomeHeader", HomeHeader);
    b.Link("ObjGameUI", ObjGameUI);
    b.Link("PuzzleHeader", PuzzleHeader);
    b.Link("PuzzleBoard", PuzzleBoard);
    b.Link("Canvas", Canvas);
    b.Link("PanelSafeArea", PanelSafeArea);
    b.Link("Loading", Loading);
    b.Link("Cage", Cage);
    b.Link("ImageHandTap", ImageHandTap);
    b.Link("ImageHikari1", ImageHikari1);
    b.Link("ImageHikari2", ImageHikari2);
    b.Link("IconUpgrade", IconUpgrade);
    b.Link("IconLibraly", IconLibraly);
    b.Link("ReviewRequest", ReviewRequest);
    b.Link("HomeTree", HomeTree);
    b.Handler("ClickButtonPuzzleStart", [this] { ClickButtonPuzzleStart(); });
    b.Handler("ClickBtnUpgrade", [this] { ClickBtnUpgrade(); });
    b.Handler("ClickBtnRankup", [this] { ClickBtnRankup(); });
    b.Handler("ClickBtnCloseRankupNg", [this] { ClickBtnCloseRankupNg(); });
    b.Handler("ClickBtnOpenScore", [this] { ClickBtnOpenScore(); });
    b.Handler("ClickBtnCloseScore", [this] { ClickBtnCloseScore(); });
    b.Handler("ClickBtnOpenHowToPlay", [this] { ClickBtnOpenHowToPlay(); });
    b.Handler("ClickBtnCloseHowToPlay", [this] { ClickBtnCloseHowToPlay(); });
    b.Handler("ClickBtnOpenSettings", [this] { ClickBtnOpenSettings(); });
    b.Handler("ClickBtnCloseSettings", [this] { ClickBtnCloseSettings(); });
    b.Handler("pushToggleChanged", [this] { pushToggleChanged(); });
    b.Handler("ClickBtnOpenPuzzleRefresh", [this] { ClickBtnOpenPuzzleRefresh(); });
    b.Handler("ClickBtnRefreshReward", [this] { ClickBtnRefreshReward(); });
    b.Handler("ClickBtnClosePuzzleRefresh", [this] { ClickBtnClosePuzzleRefresh(); });
    b.Handler("ClickBtnOpenAddCoin", [this] { ClickBtnOpenAddCoin(); });
    b.Handler("ClickBtnAddCoin", [this] { ClickBtnAddCoin(); });
    b.Handler("ClickBtnCloseAddCoin", [this] { ClickBtnCloseAddCoin(); });
    b.Handler("ClickBtnOpenLibraly", [this] { ClickBtnOpenLibraly(); });
    b.Handler("ClickBtnCloseLibraly", [this] { ClickBtnCloseLibraly(); });
    b.Handler("ClickButtonReward", [this] { ClickButtonReward(); });
    b.Handler("ClickButtonRewardCancel", [this] { ClickButtonRewardCancel(); });
    b.Handler("ClickBtnCloseScoreRank", [this] { ClickBtnCloseScoreRank(); });
    b.Handler("ClickButtonResultReward", [this] { ClickButtonResultReward(); });
    b.Handler("ClickButtonBackHome", [this] { ClickButtonBackHome(); });
    b.Handler("ClickBtnOpenPzlHowToPlay", [this] { ClickBtnOpenPzlHowToPlay(); });
    b.Handler("ClickBtnClosePzlHowToPlay", [this] { ClickBtnClosePzlHowToPlay(); });
    b.Handler("ClickSnsShare", [this] { ClickSnsShare(); });
    b.Handler("ButtonReviewRequest", [this] { ButtonReviewRequest(); });
    b.Handler("ClickContactMail", [this] { ClickContactMail(); });
    b.Handler("ClickRecomendApp", [this] { ClickRecomendApp(); });
    b.Handler("ClickButtonScreenshot", [this] { ClickButtonScreenshot(); });
    b.Handler("ClickBtnLanguageJp", [this] { ClickBtnLanguageJp(); });
    b.Handler("ClickBtnLanguageEn", [this] { ClickBtnLanguageEn(); });
    b.Handler("hintToggleChanged", [this] { hintToggleChanged(); });
    b.Handler("relaxToggleChanged", [this] { relaxToggleChanged(); });
    b.Handler("ClickBtnOpenRecord", [this] { ClickBtnOpenRecord(); });
    b.Handler("ClickBtnCloseRecord", [this] { ClickBtnCloseRecord(); });
    b.Handler("ClickBtnRelaxFinish", [this] { ClickBtnRelaxFinish(); });
}

void HomeSceneCtrl::Start() {
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);

    // The screens and hints are switched on first, so the controllers on them run
    // their own set-up before anyone calls them; the state machine hides most of
    // them again in its second frame.
    for (GameObject* obj : {ObjHomeUI, HomeHeader, ObjGameUI, PuzzleHeader, Loading, Cage, ImageHandTap,
                            ImageHikari1, ImageHikari2, ReviewRequest})
        Activate(obj);

    LoadingCover = Canvas ? Canvas->Find("LoadingCover") : nullptr;
    Activate(LoadingCover);

    homeUICtrl = ObjHomeUI ? ObjHomeUI->GetComponent<HomeUICtrl>() : nullptr;
    puzzleUICtrl = ObjGameUI ? ObjGameUI->GetComponent<PuzzleUICtrl>() : nullptr;
    handTapCtrl = ImageHandTap ? ImageHandTap->GetComponent<HandTapCtrl>() : nullptr;
    reviewRequestCtrl = ReviewRequest ? ReviewRequest->GetComponent<ReviewRequestCtrl>() : nullptr;
    if (Engine::Scene* scene = Engine::SceneManager::ActiveScene()) optionsUICtrl = scene->FindComponent<OptionsUICtrl>();

    updateCtrl = std::make_unique<Quorbel::UpdateCtrl>(1);
    inputCtrl = std::make_unique<Quorbel::InputCtrl>();
    audioCtrl = &Quorbel::AudioCtrl::GetInstance();
    contactMailCtrl = std::make_unique<Quorbel::ContactMailCtrl>();

    stateScene = 0;
    stateGamePlayable = 0;

    if (auto* canvas = Canvas ? Canvas->GetComponent<Engine::Canvas>() : nullptr)
        canvas->GetWorldCorners(canvasCorners.data());
    if (Engine::Camera* cam = Engine::Camera::main()) cornerPos = cam->ScreenToWorldPoint(canvasCorners[0]);

    saveDataCtrl = &Quorbel::SaveDataCtrl::GetInstance();
    saveData = &saveDataCtrl->saveData;
    saveTaskList.clear();

    localizeCtrl = &Quorbel::LocalizeCtrl::GetInstance();
    localizeCtrl->LoadFontToAllTextComponent(saveData->Language);
    // The layout's texts in the saved language (the title scene loaded its table).
    if (localizeCtrl->language != saveData->Language) localizeCtrl->LoadTextList(saveData->Language);
    localizeCtrl->ApplyLayoutTexts();

    notificationCtrl = &Quorbel::NotificationCtrl::GetInstance();
    notificationCtrl->Initialize();

    screenShotCtrl = std::make_unique<Quorbel::ScreenShotCtrl>();
    screenShotCtrl->AddOnComplete([this](const Quorbel::ScreenImage& image) { OnCompScrnShot(image); });

    // Every later random choice of the game comes from this generator. A seed
    // given on the command line replaces the millisecond, so runs can be repeated.
    Engine::App* app = Engine::App::Current();
    if (app && app->options().seed)
        Engine::Random::InitState(static_cast<int>(*app->options().seed));
    else
        Engine::Random::InitState(Engine::DateTime::NowMillisecond());

    InitSceneValues();
    CreateWorkingArraysAndPools();
    bgmNo = Engine::Random::Range(0, 3);

    AddBeetleCoin(0);
    ResetLibralyNotice();

    SizeHeaders();

    if (app) AddHomeSceneStateProviders(*app);
}

void HomeSceneCtrl::InitSceneValues() {
    initMasu = {0, 0};
    initInsectData = {-1, -1, {0, 0}, {0, 0}, -1};
    floorScale = 1;
    advanceMax = 3;
    isBombActivate = true;
    isActiveGamePlayTimer = false;
    gamePlayTimer = comboTimer = insectTimer = 0;
    insectTimerDataIdx = -1;
    comboCount = comboChainCnt = comboChainMax = 0;
    lastRemainInsCnt = nowRemainInsCnt = 0;
    initEventRemainIns = {-1, 0};
    useHandObjIdx = -1;
    coinCounterPos = {0, 6, 0};
    putInsCnt = getInsCnt = escInsCnt = puzzleCoin = 0;
    isWatchedReward = isFinishedScalePuzzleBoard = false;
    countDown = 3;
    catchCountCnt = stateLibraly = stateRefresh = stateAddCoin = stateTutorialSub = 0;
    selectLibObj = nullptr;
    idxSeLoopBell = idxJingle = -1;
    isFirstDiscoveryInsect = false;
    rewardCoinRate = scoreResult = 0;
}

void HomeSceneCtrl::CreateWorkingArraysAndPools() {
    Engine::Scene& scene = *gameObject()->scene();

    insectDataList.fill(initInsectData);
    FillPool(scene, insectObjList, "Prefabs/Insect", PuzzleBoard);

    for (auto& column : floorData)
        for (int& cell : column) cell = -1;
    FillPool(scene, floorObjList, "Prefabs/Floor", PuzzleBoard);

    floorList.fill({});
    floorListCnt = 0;
    dirList.fill(0);
    dirListCnt = 0;
    sizeList.fill({});
    sizeRatioList.fill(0);
    sizeListCnt = 0;
    tempInsectList.fill(0);
    ruteInsectList.fill(0);
    ruteInsectCnt = 0;
    pickupOkList.fill(0);
    pickupOkCnt = 0;
    coreInsectList.fill(0);
    coreInsectCnt = 0;
    perimeterMasuList.fill({});
    perimeterMasuCnt = 0;
    normalList.fill(0);
    normalListCnt = 0;

    eventRemainInsList.fill(initEventRemainIns);
    eventRemainInsListCnt = 0;

    FillPool(scene, handObjList, "Prefabs/Hand", nullptr);
    FillPool(scene, efcGetObjList, "Prefabs/EfcGet", nullptr);
    FillPool(scene, coinObjList, "Prefabs/Coin", nullptr);
    FillPool(scene, penaltyObjList, "Prefabs/PenaltyTime", nullptr);

    catchCountList.fill({-1, 0});
    catchCountCnt = 0;
}

// The headers hang from the top of the screen and reach down past any inset
// there (a notch, a status bar): each grows by the distance between the top of
// the canvas and the top of the safe area. An inset at the bottom says nothing
// about the top, so a notch only at the top still clears the coin counter.
void HomeSceneCtrl::SizeHeaders() {
    const Engine::Rect canvasRect = RectOf(Canvas);
    const Engine::Rect safeRect = RectOf(PanelSafeArea);
    const float a = canvasRect.yMin();
    const float b = safeRect.yMin();
    const float topInset = TopInset(Canvas, PanelSafeArea);
    SetHeaderHeight(HomeHeader, topInset + HOME_HEADER_HEIGHT);
    SetHeaderHeight(PuzzleHeader, topInset + PUZZLE_HEADER_HEIGHT);
    // The stage's header texts and timer bar sit on the puzzle header's lower part,
    // below the notch, as the home header's counter does.
    if (puzzleUICtrl && puzzleUICtrl->PanelHeader)
        if (auto* rt = puzzleUICtrl->PanelHeader->GetComponent<Engine::RectTransform>())
            rt->SetAnchoredPosition({rt->anchoredPosition().x, -topInset});
    Engine::Log::Write("canvas_yMin=" + Num(a) + " safe_yMin=" + Num(b));
    Engine::Log::Write("canvas_yMax=" + Num(canvasRect.yMax()) + " safe_yMax=" + Num(safeRect.yMax()) +
                       " safe_height=" + Num(safeRect.height));
}

void HomeSceneCtrl::Update() {
    updateCtrl->PreUpdate();
    inputCtrl->Update();
    audioCtrl->Update();
    BackKeyUpdate();
    StateUpdate();
}

// The snapshot is taken here on the main thread; the worker only writes it, so
// the state may change at once. Nothing waits for the task.
void HomeSceneCtrl::SaveTheData() {
    ++saveCount;
    saveTaskList.push_back(saveDataCtrl->StartSave(saveCount));
}
