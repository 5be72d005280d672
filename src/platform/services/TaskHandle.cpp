/*
 * Lets callers poll or await a completion flag held in state that copies share.
 */
#include "platform/services/TaskHandle.h"

namespace Engine {

TaskHandle::TaskHandle(std::shared_ptr<State> state) : state(std::move(state)) {}

bool TaskHandle::IsCompleted() const { return !state || state->done.load(std::memory_order_acquire); }

void TaskHandle::Wait() const {
    if (!state) return;
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return state->done.load(std::memory_order_acquire); });
}

void TaskHandle::MarkCompleted(State& s) {
    {
        // The flag changes under the mutex, so no waiter can test it, miss the notification and
        // sleep on.
        std::lock_guard lock(s.mutex);
        s.done.store(true, std::memory_order_release);
    }
    s.changed.notify_all();
}

}  // namespace Engine
