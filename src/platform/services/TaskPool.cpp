#include "platform/services/TaskPool.h"

#include <exception>

#include "platform/engine/Log.h"

namespace Engine {

TaskPool::TaskPool(int workerCount) {
#ifdef __EMSCRIPTEN__
    // A web page has one thread (threads would need cross-origin isolation, which
    // a page served on a home network cannot have): Run does the work at once.
    return;
#endif
    if (workerCount < 1) workerCount = 1;
    workers.reserve(static_cast<size_t>(workerCount));
    for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { WorkerLoop(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
}

TaskHandle TaskPool::Run(std::function<void()> work) {
    auto state = std::make_shared<TaskHandle::State>();
    {
        std::lock_guard lock(mutex);
        queue.push_back(Job{std::move(work), state});
        ++busy;
    }
#ifdef __EMSCRIPTEN__
    WorkerLoop();  // drains the queue here, this task included
    return TaskHandle(state);
#endif
    wake.notify_one();
    return TaskHandle(state);
}

void TaskPool::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
#ifdef __EMSCRIPTEN__
            if (queue.empty()) return;  // no workers wait for more on the web
#endif
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping and drained
            job = std::move(queue.front());
            queue.pop_front();
        }
        try {
            if (job.work) job.work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Tasks: a task ended with an exception: ") + e.what());
        } catch (...) {
            Log::Error("Tasks: a task ended with an exception");
        }
        job.work = nullptr;  // release what the work captured before reporting done
        TaskHandle::MarkCompleted(*job.state);
        std::lock_guard lock(mutex);
        if (--busy == 0) idle.notify_all();
    }
}

void TaskPool::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [&] { return busy == 0; });
}

}  // namespace Engine
