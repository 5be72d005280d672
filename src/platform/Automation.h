#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Engine {

class App;
class Json;

// Drives a headless App from text commands, one per line, and answers each with
// exactly one line of compact JSON (log lines never go to the answer stream):
//   frames N | down X Y | move X Y | up X Y | tap X Y | key escape |
//   focus lost|gained | click PATH | state | clock S | screenshot FILE | quit
// Anything else, a command with bad arguments, or one that is not UTF-8 text,
// answers {"ok":false,"error":...} and changes nothing.
class Automation {
public:
    Automation(App& app, std::istream& in, std::ostream& out);

    // Answers commands until "quit" or the end of the input; the exit code (0,
    // or 1 when the app reported a failure, such as a --record file it could not write).
    int Run();
    // One command; the answer line without its line break.
    std::string Execute(std::string_view line);
    bool quitRequested() const { return quit_; }

    // The game adds its own members to the "state" answer (on the current App;
    // the same key again replaces the provider).
    static void AddStateProvider(std::string key, std::function<void(Json&)> provider);
    static void RemoveStateProvider(std::string_view key);

private:
    std::string State();
    std::string Click(std::string_view path);

    App& app_;
    std::istream& in_;
    std::ostream& out_;
    bool quit_ = false;
};

}  // namespace Engine
