// The game binary: parses the command line, builds the application and runs the
// window loop, a headless run of --frames, or the automation protocol.
#include <cstdio>
#include <iostream>
#include <string>

#include "audio/AudioCtrl.h"
#include "platform/App.h"
#include "platform/Automation.h"
#include "platform/services/Tasks.h"
#include "save/SaveDataCtrl.h"
#include "shell/GameComponents.h"

namespace {

// What the title scene will do before it shows itself: the four music tracks
// loaded in the background and waited for, then the saved master volumes.
void LoadMusic(const Quorbel::SaveData& saveData) {
    Quorbel::AudioCtrl& audio = Quorbel::AudioCtrl::GetInstance();
    const char* tracks[] = {"BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3"};
    for (const char* t : tracks) audio.ActivateBgm(t);
    for (int waited = 0; waited < 10000; waited += 10) {
        audio.Update();
        bool ready = true;
        for (const char* t : tracks) ready = ready && audio.IsActivateBgm(t) >= 0;
        if (ready) break;
        Engine::Tasks::Sleep(10);
    }
    audio.SetMasterVolume(saveData.bgmMasterVol, saveData.seMasterVol);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Engine::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "popurino: %s\n%s", error.c_str(), Engine::CommandLineUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Engine::CommandLineUsage().c_str(), stdout);
        return 0;
    }
    RegisterGameComponents();
    // Until the title scene exists the game opens straight into the home scene,
    // once the save file has been loaded on a worker task and the music is
    // ready, as the title will do.
    options->firstScene.clear();
    Engine::App app(*options);
    Quorbel::SaveDataCtrl& store = Quorbel::SaveDataCtrl::GetInstance();
    store.LoadAtStartup();
    LoadMusic(store.saveData);
    app.LoadScene("HomeScene");
    if (options->automation) {
        std::ios::sync_with_stdio(false);
        Engine::Automation automation(app, std::cin, std::cout);
        return automation.Run();
    }
    return app.Run();
}
