#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/ReviewOperation.h"

// Asks the store for its in-app review dialog. Each request is a small routine
// polled once per frame: ask for a review flow, and when that has completed
// without error, launch it. What the player did is never looked at.
class ReviewRequestCtrl : public Engine::Behaviour {
public:
    void Update() override;

    // Starts one routine; a second press starts a second, independent one.
    void PopReviewRequest();

    int RunningCount() const { return static_cast<int>(routines_.size()); }

private:
    struct Routine {
        Engine::ReviewOperation operation;
        bool launched = false;
    };
    std::vector<Routine> routines_;
};
