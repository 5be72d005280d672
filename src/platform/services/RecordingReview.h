#pragma once
#include <vector>

#include "platform/services/Review.h"

namespace Engine {

// Records (and logs) the steps of review flows. By default every step completes
// at once without error; a test can make requests fail, or hold every step
// pending until it calls CompletePending.
class RecordingReview : public Review {
public:
    ReviewOperation RequestReviewFlow() override;
    ReviewOperation LaunchReviewFlow() override;
    void CompletePending();  // completes the held steps (requests fail if failRequests)

    int requests = 0;
    int launches = 0;
    bool failRequests = false;
    bool holdCompletion = false;

private:
    ReviewOperation Answer(bool error);
    std::vector<std::pair<ReviewOperation, bool>> pending;  // step, fails
};

}  // namespace Engine
