#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The one facility for every diagnostic line the game writes. Lines are kept in
// memory so tests can read them, and echoed to stderr when verbose. Thread-safe:
// the save tasks log from worker threads.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Write(std::string_view line);  // plain debug line
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    static std::vector<std::string> Lines();   // every line since the last Clear, oldest first
    static std::vector<std::string> Lines(Level atLeast);  // those of this level or worse
    static bool Contains(std::string_view fragment);
    static int Count(std::string_view fragment);  // lines containing the fragment
    static void Clear();

    static void SetEcho(bool echoToStderr);
    static void SetCapacity(size_t maxLines);  // oldest lines are dropped past it

private:
    static void Add(Level level, std::string_view line);
};

}  // namespace Engine
