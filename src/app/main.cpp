// The game binary: parses the command line, builds the application and runs the
// window loop, a headless run of --frames, or the automation protocol.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/App.h"
#include "platform/Automation.h"
#include "save/SaveDataCtrl.h"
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
    // Until the title scene exists the game opens straight into the home scene,
    // once the save file has been loaded on a worker task, as the title will do.
    options->firstScene.clear();
    Engine::App app(*options);
    Quorbel::SaveDataCtrl::GetInstance().LoadAtStartup();
    app.LoadScene("HomeScene");
    if (options->automation) {
        std::ios::sync_with_stdio(false);
        Engine::Automation automation(app, std::cin, std::cout);
        return automation.Run();
    }
    return app.Run();
}
