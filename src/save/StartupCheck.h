#pragma once
#include <optional>
#include <string>

namespace Quorbel {

// What the game cannot run without, checked at start-up before anything reads
// or writes the save file: the cipher key and IV settings (with a wrong key the
// player's real save would look damaged), the object templates the board's
// pools are copied from, each with its controller, and the folders the save
// goes into (the data folder, made if it is not there yet, and its "savedata",
// which must be a folder if it is there, holding no folder in the place of the
// save file, its backup or its temporary file: every save would fail otherwise).
// nullopt when all is there, else one line that says what is wrong and what to do.
std::optional<std::string> StartupProblem();

// StartupProblem written to stderr as one line "popurino: ..."; false then, and
// the caller ends the program with exit code 1.
bool CheckStartup();

}  // namespace Quorbel
