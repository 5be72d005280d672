#pragma once
#include <memory>

namespace Engine {

// One step of the store's review flow, polled by the caller once per frame.
// Copies share the same step. Main thread only.
class ReviewOperation {
public:
    static ReviewOperation Pending();
    static ReviewOperation Completed(bool error);

    bool IsDone() const;
    bool IsError() const;       // meaningful once done
    void Complete(bool error);  // by the service; a second call changes nothing

private:
    struct State {
        bool done = false;
        bool error = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace Engine
