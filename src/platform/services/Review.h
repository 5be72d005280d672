#pragma once
#include "platform/services/ReviewOperation.h"

namespace Engine {

// The store's in-app review: first ask for a review flow, then launch it once that
// request has completed without error. Neither step reports what the player did.
class Review {
public:
    virtual ~Review() = default;
    virtual ReviewOperation RequestReviewFlow() = 0;
    virtual ReviewOperation LaunchReviewFlow() = 0;
};

}  // namespace Engine
