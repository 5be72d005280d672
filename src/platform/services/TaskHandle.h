#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Engine {

// The caller's view of one task of a TaskPool. Copies share the same task; a
// default handle has no task and counts as completed.
class TaskHandle {
public:
    // What a task's handles and its pool share.
    struct State {
        std::atomic<bool> done{false};
        std::mutex mutex;
        std::condition_variable changed;
    };

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<State> state);

    bool IsCompleted() const;  // true once the work has returned (or thrown)
    void Wait() const;         // blocks until completed

    // Called by the pool when the work is done.
    static void MarkCompleted(State& state);

private:
    std::shared_ptr<State> state;
};

}  // namespace Engine
