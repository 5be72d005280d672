#pragma once
#include <atomic>
#include <memory>

#include "platform/engine/Component.h"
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
}  // namespace Quorbel

// The controller of the title scene, the first scene of the game: loads the save
// file on a worker task behind the loading indicator, applies the saved language
// and volumes, preloads the music, shows the title with the home music fading
// in, and on a tap on the title panel switches to the home scene.
//
// States: 0 show the indicator, 1 start the load, 2 wait for it and apply the
// language, 3 wait for the music and set the volumes, 10, 30 show the title once
// the indicator has had its second, 100 wait for the tap, 200 the indicator's
// second again, then the switch, 210 done.
class TitleSceneCtrl : public Engine::Behaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 30;
    static constexpr float LOADING_MIN_TIME = 1.0f;  // seconds the indicator stays at least
    static constexpr float BGM_HOME_VOLUME = 0.6f;
    static constexpr float BGM_HOME_FADE_TIME = 3.0f;
    static constexpr const char* PANEL_NAME = "PanelTitleUI";
    static constexpr const char* THIS_SCENE = "TitleScene";
    static constexpr const char* NEXT_SCENE = "HomeScene";

    TitleSceneCtrl();
    ~TitleSceneCtrl() override;

    void Bind(Engine::Binder& b) override;
    void Start() override;
    void Update() override;

    // Asks the audio manager to load the four music tracks in the background.
    void LoadBgmTask();

    Engine::GameObject* SpriteTitle = nullptr;
    Engine::GameObject* SpriteLoading = nullptr;
    Engine::GameObject* PanelTitleUI = nullptr;

    std::unique_ptr<Quorbel::UpdateCtrl> updateCtrl;
    std::unique_ptr<Quorbel::InputCtrl> inputCtrl;
    Quorbel::AudioCtrl* audioCtrl = nullptr;
    int stateScene = 0;
    Quorbel::SaveDataCtrl* saveDataCtrl = nullptr;
    Quorbel::SaveData* saveData = nullptr;
    // The running load; its result is written by the worker before it completes.
    Engine::TaskHandle loadTask;
    bool isLoadTaskRunning = false;
    std::shared_ptr<std::atomic<bool>> loadResult;
    bool lastLoadResult = false;  // what the load said (not used further)
    Quorbel::LocalizeCtrl* localizeCtrl = nullptr;

private:
    void StateUpdate();
    bool IsAllBgmReady() const;
};
