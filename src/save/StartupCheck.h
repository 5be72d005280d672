#pragma once
#include <optional>
#include <string>

namespace Quorbel {

// What the game cannot run without, checked at start-up before anything reads
// or writes the save file: the cipher key and IV settings (with a wrong key the
// player's real save would look damaged) and the object templates the board's
// pools are copied from, each with its controller. nullopt when all is there,
// else one line that says what is wrong.
std::optional<std::string> StartupProblem();

// StartupProblem written to stderr as "popurino: ..." with a hint; false then,
// and the caller ends the program with a non-zero exit code.
bool CheckStartup();

}  // namespace Quorbel
