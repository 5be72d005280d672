/*
 * Keeps recent log lines in memory, with their levels in a parallel deque, under one mutex shared
 * by all threads. Every level goes through Add, which drops the oldest lines beyond the capacity
 * and can echo to stderr. Lines returns copies, so callers hold no reference into the guarded
 * state.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::deque<Log::Level> levels;  // of each line
    size_t capacity = 20000;
    bool echo = false;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) { Add(Level::Info, line); }
void Log::Warning(std::string_view line) { Add(Level::Warning, line); }
void Log::Error(std::string_view line) { Add(Level::Error, line); }

void Log::Add(Level level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.emplace_back(line);
    s.levels.push_back(level);
    // Both deques are trimmed together, since index i must name the same line in each.
    while (s.lines.size() > s.capacity) {
        s.lines.pop_front();
        s.levels.pop_front();
    }
    if (s.echo) {
        const char* tag = level == Level::Error ? "E " : level == Level::Warning ? "W " : "";
        // A string_view need not end in a null, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
}

std::vector<std::string> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

std::vector<std::string> Log::Lines(Level atLeast) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    // The comparison relies on the order in which the levels are declared.
    for (size_t i = 0; i < s.lines.size(); ++i)
        if (s.levels[i] >= atLeast) out.push_back(s.lines[i]);
    return out;
}

// Takes no lock itself: Count does, and locking a std::mutex twice on one thread is undefined.
bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

int Log::Count(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    // Counts matching lines, not occurrences: a line that holds the fragment twice adds one.
    for (const auto& l : s.lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.levels.clear();
}

void Log::SetEcho(bool echoToStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echoToStderr;
}

// A smaller limit trims at once. With 0 no line is kept, though Add still echoes.
void Log::SetCapacity(size_t maxLines) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capacity = maxLines;
    while (s.lines.size() > s.capacity) {
        s.lines.pop_front();
        s.levels.pop_front();
    }
}

}  // namespace Engine
