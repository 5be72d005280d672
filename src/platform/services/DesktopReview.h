#pragma once
#include "platform/services/Review.h"
#include "platform/services/UrlOpener.h"

namespace Engine {

// The desktop has no review dialog: launching the flow opens the game's store page
// (the storePage setting) with the URL opener. Both steps complete at once.
class DesktopReview : public Review {
public:
    explicit DesktopReview(UrlOpener& opener);
    ReviewOperation RequestReviewFlow() override;
    ReviewOperation LaunchReviewFlow() override;

private:
    UrlOpener& opener;
};

}  // namespace Engine
