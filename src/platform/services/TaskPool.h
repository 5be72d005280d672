#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/TaskHandle.h"

namespace Engine {

// Worker threads that run queued work in the order it was queued. The destructor
// lets every queued task run to its end, then joins the workers, so pending saves
// are not lost when the application ends.
class TaskPool {
public:
    static constexpr int DEFAULT_WORKERS = 4;

    explicit TaskPool(int workers = DEFAULT_WORKERS);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Queues the work. An exception it throws is logged and ends the task.
    TaskHandle Run(std::function<void()> work);
    int WorkerCount() const { return static_cast<int>(workers.size()); }
    // Blocks until every queued task, and every task those queue, has ended.
    void WaitIdle();

private:
    struct Job {
        std::function<void()> work;
        std::shared_ptr<TaskHandle::State> state;
    };
    void WorkerLoop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    int busy = 0;  // tasks queued or running
    std::deque<Job> queue;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace Engine
