#include "save/StartupCheck.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/engine/Resources.h"
#include "save/SaveDataCtrl.h"

namespace Quorbel {

std::optional<std::string> StartupProblem() {
    if (auto problem = SaveDataCtrl::KeySettingsProblem()) return problem;
    // The home scene fills a pool from each; a missing one would leave board
    // slots without objects.
    static constexpr std::pair<std::string_view, std::string_view> templates[] = {
        {"Prefabs/Insect", "InsectObjCtrl"}, {"Prefabs/Floor", ""},
        {"Prefabs/Hand", "HandObjCtrl"},     {"Prefabs/EfcGet", "EfcGetObjCtrl"},
        {"Prefabs/Coin", "CoinObjCtrl"},     {"Prefabs/PenaltyTime", "PenaltyTimeObjCtrl"},
    };
    for (const auto& [path, component] : templates)
        if (std::string problem = Engine::Resources::TemplateProblem(path, component); !problem.empty())
            return problem;
    return std::nullopt;
}

bool CheckStartup() {
    auto problem = StartupProblem();
    if (!problem) return true;
    std::fprintf(stderr,
                 "popurino: %s\n"
                 "popurino: the game's files are incomplete; reinstall it. The save file was not touched.\n",
                 problem->c_str());
    return false;
}

}  // namespace Quorbel
