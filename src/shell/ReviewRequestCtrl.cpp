/*
 * Runs each request through two operations held one after the other in the same slot, with the
 * launched flag telling them apart.
 */
#include "shell/ReviewRequestCtrl.h"

#include "platform/services/DeviceServices.h"
#include "platform/services/Review.h"

void ReviewRequestCtrl::PopReviewRequest() {
    routines_.push_back({Engine::DeviceServices::StoreReview().RequestReviewFlow(), false});
}

void ReviewRequestCtrl::Update() {
    // The index advances only when a routine stays; after an erase the next one has moved into
    // slot i.
    for (size_t i = 0; i < routines_.size();) {
        Routine& r = routines_[i];
        if (!r.operation.IsDone()) {
            ++i;
            continue;
        }
        if (!r.launched && !r.operation.IsError()) {
            r.operation = Engine::DeviceServices::StoreReview().LaunchReviewFlow();
            r.launched = true;
            ++i;
            continue;
        }
        // Launched and done, or the request failed: the routine ends silently.
        routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
