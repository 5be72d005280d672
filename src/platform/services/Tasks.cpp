/*
 * Forwards work to the pool given to Use, or else to a fallback pool.
 */
#include "platform/services/Tasks.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Engine {
namespace {
std::atomic<TaskPool*> current{nullptr};
}  // namespace

TaskHandle Tasks::Run(std::function<void()> work) { return Current().Run(std::move(work)); }

void Tasks::Sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Only the pointer is kept, so the pool must outlive its use here; nullptr brings the fallback
// back.
void Tasks::Use(TaskPool* pool) { current.store(pool); }

TaskPool& Tasks::Current() {
    if (TaskPool* pool = current.load()) return *pool;
    static TaskPool fallback;
    return fallback;
}

}  // namespace Engine
