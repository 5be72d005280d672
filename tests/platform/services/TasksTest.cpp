/*
 * Checks a worker pool and the handles it returns, from queueing a task through waiting for it to
 * shutting the pool down. Tasks write to locals captured by reference, so those locals are
 * declared where they outlive the work. The last test also covers the static front, which uses
 * whichever pool was set.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/TaskPool.h"
#include "platform/services/Tasks.h"

using Engine::TaskHandle;
using Engine::TaskPool;
using Engine::Tasks;

TEST(Tasks, IsCompletedFlipsWhenTheWorkReturns) {
    TaskPool pool(2);
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> ran{false};
    // The gate keeps the task from finishing, so the first IsCompleted check cannot race with it.
    TaskHandle h = pool.Run([&] {
        opened.wait();
        ran = true;
    });
    EXPECT_FALSE(h.IsCompleted());
    gate.set_value();
    h.Wait();
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TaskHandle().IsCompleted());  // a handle without a task
}

TEST(Tasks, EveryQueuedTaskRunsOnce) {
    TaskPool pool(3);
    std::atomic<int> count{0};
    std::vector<TaskHandle> handles;
    for (int i = 0; i < 200; ++i) handles.push_back(pool.Run([&] { ++count; }));
    for (auto& h : handles) h.Wait();
    EXPECT_EQ(count, 200);
}

TEST(Tasks, DestructionFinishesQueuedWorkThenJoins) {
    std::atomic<int> count{0};
    std::vector<TaskHandle> handles;
    {
        TaskPool pool(1);
        for (int i = 0; i < 10; ++i)
            handles.push_back(pool.Run([&] {
                // The pause lets tasks pile up behind the single worker, so the destructor still
                // finds a queue to finish.
                Tasks::Sleep(2);
                ++count;
            }));
    }
    EXPECT_EQ(count, 10);
    for (auto& h : handles) EXPECT_TRUE(h.IsCompleted());
}

TEST(Tasks, AThrowingTaskIsLoggedAndCompletes) {
    TaskPool pool(1);
    Engine::Log::Clear();
    TaskHandle h = pool.Run([] { throw std::runtime_error("disk gone"); });
    h.Wait();
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_TRUE(Engine::Log::Contains("disk gone"));
    std::atomic<bool> after{false};
    // With one worker, this wait would hang if the exception had ended its thread.
    pool.Run([&] { after = true; }).Wait();  // the worker survived
    EXPECT_TRUE(after);
}

TEST(Tasks, StaticAccessUsesTheApplicationsPool) {
    TaskPool pool(1);
    Tasks::Use(&pool);
    std::atomic<bool> ran{false};
    Tasks::Run([&] { ran = true; }).Wait();
    EXPECT_TRUE(ran);
    // Unset before pool goes out of scope, so the static calls are not left pointing at a
    // destroyed pool.
    Tasks::Use(nullptr);

    auto start = std::chrono::steady_clock::now();
    Tasks::Sleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}
