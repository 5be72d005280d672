// The game binary: parses the command line, builds the application and runs the
// window loop, a headless run of --frames, or the automation protocol.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/App.h"
#include "platform/Automation.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/services/Files.h"
#include "save/StartupCheck.h"
#include "shell/GameComponents.h"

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
    // Settings, templates and the folders the game cannot run without are
    // checked before anything touches the save file.
    if (!options->dataDir.empty()) Engine::Files::SetDataDir(options->dataDir);
    if (!Quorbel::CheckStartup()) return 1;
    // The game starts at the title, which loads the save file and the music and
    // goes on to the home scene on a tap.
    options->firstScene = "TitleScene";
    Engine::App app(*options);
    if (app.failed()) return app.exitCode();  // it has said why
    if (options->automation) {
        std::ios::sync_with_stdio(false);
        Engine::Automation automation(app, std::cin, std::cout);
        return automation.Run();
    }
    // The process ends with the app: the system closes the sound device.
    Engine::SdlRuntime::LeaveMixerToProcessEnd();
    return app.Run();
}
