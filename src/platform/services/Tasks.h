#pragma once
#include <functional>

#include "platform/services/TaskHandle.h"
#include "platform/services/TaskPool.h"

namespace Engine {

// Static access to the task pool of the running application, as game code
// expects. Without one set, a pool made at first use serves.
class Tasks {
public:
    static TaskHandle Run(std::function<void()> work);
    static void Sleep(int milliseconds);  // for worker tasks that poll a flag

    static void Use(TaskPool* pool);  // set by the application (or a test)
    static TaskPool& Current();
};

}  // namespace Engine
