/*
 * Answers both review steps with operations that are already complete, the launch step by opening
 * the store page. The opener is held by reference and must outlive this object.
 */
#include "platform/services/DesktopReview.h"

#include "platform/engine/Log.h"
#include "platform/services/Settings.h"

namespace Engine {

DesktopReview::DesktopReview(UrlOpener& opener) : opener(opener) {}

ReviewOperation DesktopReview::RequestReviewFlow() {
    Log::Write("Review: request flow");
    return ReviewOperation::Completed(false);
}

ReviewOperation DesktopReview::LaunchReviewFlow() {
    Log::Write("Review: launch flow");
    bool opened = opener.Open(Settings::StorePage());
    // The flag is the reverse of success: true when the page did not open.
    return ReviewOperation::Completed(!opened);
}

}  // namespace Engine
