/*
 * Runs the title scene as a state machine that takes at most one step per frame. Start fetches the
 * shared services and hides the title objects; Update refreshes the frame's helpers and then calls
 * StateUpdate, which moves stateScene forward. The save record is filled by a worker task, so
 * language, fonts and volumes, which are read from it, are applied only after the task has
 * completed. The timer in updateCtrl keeps the loading indicator up for a minimum time, both
 * before the title appears and before the home scene is requested.
 */
#include "shell/TitleSceneCtrl.h"

#include "audio/AudioCtrl.h"
#include "core/InputCtrl.h"
#include "core/UpdateCtrl.h"
#include "platform/App.h"
#include "platform/engine/Binder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/Json.h"
#include "platform/services/Tasks.h"
#include "save/SaveDataCtrl.h"
#include "shell/SceneLoadCtrl.h"
#include "text/LocalizeCtrl.h"

namespace {

constexpr const char* BGM_LIST[] = {"BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3"};

void SetActive(Engine::GameObject* obj, bool value) {
    if (obj) obj->SetActive(value);
}

// Searches the active scene anew on each call, so the state provider registered in Start holds no
// pointer to a controller that may be gone by then. It gives null when there is no active scene or
// no title in it.
const TitleSceneCtrl* CurrentTitle() {
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    return scene ? scene->FindComponent<TitleSceneCtrl>() : nullptr;
}

}  // namespace

TitleSceneCtrl::TitleSceneCtrl() = default;

TitleSceneCtrl::~TitleSceneCtrl() {
    // The load touches the shared store; it must be over before the title goes.
    if (isLoadTaskRunning) loadTask.Wait();
}

void TitleSceneCtrl::Bind(Engine::Binder& b) {
    b.Link("SpriteTitle", SpriteTitle);
    b.Link("SpriteLoading", SpriteLoading);
    b.Link("PanelTitleUI", PanelTitleUI);
}

void TitleSceneCtrl::Start() {
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // Switched on once so the behaviours on them come into being, then hidden
    // until their state shows them.
    SetActive(SpriteTitle, true);
    SetActive(SpriteLoading, true);
    SetActive(PanelTitleUI, true);

    updateCtrl = std::make_unique<Quorbel::UpdateCtrl>(1);
    inputCtrl = std::make_unique<Quorbel::InputCtrl>();
    audioCtrl = &Quorbel::AudioCtrl::GetInstance();
    saveDataCtrl = &Quorbel::SaveDataCtrl::GetInstance();
    saveData = &saveDataCtrl->saveData;
    localizeCtrl = &Quorbel::LocalizeCtrl::GetInstance();
    stateScene = 0;
    loadTask = {};
    isLoadTaskRunning = false;

    SetActive(SpriteTitle, false);
    SetActive(SpriteLoading, false);
    SetActive(PanelTitleUI, false);

    if (Engine::App* app = Engine::App::Current())
        app->AddStateProvider("titleScene", [](Engine::Json& state) {
            if (const TitleSceneCtrl* c = CurrentTitle()) state.Set("stateScene", c->stateScene);
        });
}

void TitleSceneCtrl::LoadBgmTask() {
    for (const char* name : BGM_LIST) audioCtrl->ActivateBgm(name);
}

// A negative answer from IsActivateBgm for a single track is enough to keep state 3 waiting.
bool TitleSceneCtrl::IsAllBgmReady() const {
    for (const char* name : BGM_LIST)
        if (audioCtrl->IsActivateBgm(name) < 0) return false;
    return true;
}

void TitleSceneCtrl::Update() {
    // Until Start has created the helpers there is nothing to update.
    if (!updateCtrl) return;
    updateCtrl->PreUpdate();
    inputCtrl->Update();
    audioCtrl->Update();
    // Comes last, so the state step works with helpers that have already had their update for this
    // frame.
    StateUpdate();
}

void TitleSceneCtrl::StateUpdate() {
    // Each case breaks after setting the next state, so that state runs in the next frame at the
    // earliest. The indicator switched on in state 0 therefore gets a frame before state 1 starts
    // the load.
    switch (stateScene) {
        case 0:
            SetActive(SpriteLoading, true);
            stateScene = 1;
            break;
        case 1: {
            // Armed before the load and tested only in state 30, so the two waits overlap instead
            // of adding up. A load ready after 0.4 seconds still shows the indicator for about 1
            // second; one that takes 3 seconds gets no extra wait.
            updateCtrl->mTimer[0] = LOADING_MIN_TIME;
            // Nothing here touches the store or its record until the task is done.
            loadResult = std::make_shared<std::atomic<bool>>(false);
            // The worker captures these local copies and not `this`, so it uses no member of the
            // title. The shared flag stays alive as long as either side holds it.
            Quorbel::SaveDataCtrl* store = saveDataCtrl;
            std::shared_ptr<std::atomic<bool>> result = loadResult;
            loadTask = Engine::Tasks::Run([store, result] { result->store(store->LoadTask()); });
            // The title's own picture, shown when the loading ends, and the
            // home scene's images are made while the loading indicator runs.
            Engine::SceneManager::PrepareScene(THIS_SCENE);
            Engine::SceneManager::PrepareScene(NEXT_SCENE);
            isLoadTaskRunning = true;
            stateScene = 2;
            break;
        }
        case 2:
            if (!loadTask.IsCompleted()) break;
            lastLoadResult = loadResult->load();
            loadTask = {};
            isLoadTaskRunning = false;
            // The table must be loaded first, because ApplyLayoutTexts takes its texts from it.
            // Language is read only here, after the worker has finished with the record.
            localizeCtrl->LoadTextList(saveData->Language);
            localizeCtrl->ApplyLayoutTexts();
            localizeCtrl->LoadFontToAllTextComponent(saveData->Language);
            LoadBgmTask();
            stateScene = 3;
            break;
        case 3:
            if (!IsAllBgmReady()) break;
            audioCtrl->SetMasterVolume(saveData->bgmMasterVol, saveData->seMasterVol);
            stateScene = 10;
            break;
        case 10:
            stateScene = 30;
            break;
        case 30:
            if (updateCtrl->mTimer[0] > 0) break;
            SetActive(SpriteLoading, false);
            SetActive(SpriteTitle, true);
            SetActive(PanelTitleUI, true);
            audioCtrl->PlayBgm("BgmHome", 0, true);
            audioCtrl->FadeBgm("BgmHome", BGM_HOME_VOLUME, BGM_HOME_FADE_TIME);
            stateScene = 100;
            break;
        case 100:
            // The tap counts only when mObjUp is set and has the panel's name; otherwise the state
            // stays at 100.
            if (!inputCtrl->mIsInputTap() || !inputCtrl->mObjUp || inputCtrl->mObjUp->name != PANEL_NAME) break;
            SetActive(SpriteTitle, false);
            SetActive(PanelTitleUI, false);
            SetActive(SpriteLoading, true);
            updateCtrl->mTimer[0] = LOADING_MIN_TIME;
            stateScene = 200;
            break;
        case 200:
            if (updateCtrl->mTimer[0] > 0) break;
            // LoadTargetScene takes no argument, so the name has to be in place before the call.
            SceneLoadCtrl::SceneName = NEXT_SCENE;
            SceneLoadCtrl::LoadTargetScene();
            stateScene = 210;
            break;
        default:
            break;  // 210: the home scene takes over
    }
}
