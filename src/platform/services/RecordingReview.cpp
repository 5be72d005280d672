/*
 * Counts review steps and answers them at once or on demand.
 */
#include "platform/services/RecordingReview.h"

#include "platform/engine/Log.h"

namespace Engine {

ReviewOperation RecordingReview::Answer(bool error) {
    if (!holdCompletion) return ReviewOperation::Completed(error);
    ReviewOperation op = ReviewOperation::Pending();
    // The stored copy shares its state with the returned one, so completing it later reaches the
    // caller. The error is settled now.
    pending.emplace_back(op, error);
    return op;
}

ReviewOperation RecordingReview::RequestReviewFlow() {
    ++requests;
    Log::Write("Review: request flow");
    return Answer(failRequests);
}

ReviewOperation RecordingReview::LaunchReviewFlow() {
    ++launches;
    Log::Write("Review: launch flow");
    return Answer(false);
}

void RecordingReview::CompletePending() {
    // Emptied first, so each held step is completed once.
    auto steps = std::move(pending);
    pending.clear();
    for (auto& [op, error] : steps) op.Complete(error);
}

}  // namespace Engine
