#include "save/StartupCheck.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/engine/Resources.h"
#include "platform/services/Files.h"
#include "save/SaveDataCtrl.h"

namespace Quorbel {
namespace {

constexpr std::string_view REINSTALL = "; the game's files are incomplete: reinstall it (the save file was not touched)";

// The data folder is made now if it is missing; "savedata" in it is made by the
// first save, so only something else in its place is a problem, and so is a
// folder in the place of one of the save's files.
std::optional<std::string> FolderProblem() {
    using Engine::Files;
    const std::string data = Files::DataDir();
    const std::string quoted = "\"" + data + "\"";
    if (Files::Probe(data) == Engine::FileSystem::Presence::Present && !Files::IsFolder(data))
        return "the data folder " + quoted + " is not a folder; give --data-dir a folder";
    if (!Files::MakeDirs(data))
        return "the data folder " + quoted + " cannot be made (" + Engine::FileSystem::LastFailure().Text() + ")";
    const std::string saves = Files::DataPath("savedata");
    if (Files::Probe(saves) == Engine::FileSystem::Presence::Present && !Files::IsFolder(saves))
        return "\"" + saves + "\" is in the place of the save folder and is not a folder; move it away";
    // A folder where the save, its backup or its temporary file goes would make
    // every save fail; it may hold someone's files, so it is left alone.
    for (const char* name : {"/file.dat", "/file.dat.bak", "/file.dat.tmp"})
        if (const std::string path = saves + name; Files::IsFolder(path))
            return "\"" + path + "\" is a folder in the place of a save file; move it away";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StartupProblem() {
    if (auto problem = SaveDataCtrl::KeySettingsProblem()) return *problem + std::string(REINSTALL);
    // The home scene fills a pool from each; a missing one would leave board
    // slots without objects.
    static constexpr std::pair<std::string_view, std::string_view> templates[] = {
        {"Prefabs/Insect", "InsectObjCtrl"}, {"Prefabs/Floor", ""},
        {"Prefabs/Hand", "HandObjCtrl"},     {"Prefabs/EfcGet", "EfcGetObjCtrl"},
        {"Prefabs/Coin", "CoinObjCtrl"},     {"Prefabs/PenaltyTime", "PenaltyTimeObjCtrl"},
    };
    for (const auto& [path, component] : templates)
        if (std::string problem = Engine::Resources::TemplateProblem(path, component); !problem.empty())
            return problem + std::string(REINSTALL);
    return FolderProblem();
}

bool CheckStartup() {
    auto problem = StartupProblem();
    if (!problem) return true;
    std::fprintf(stderr, "popurino: %s\n", problem->c_str());
    return false;
}

}  // namespace Quorbel
