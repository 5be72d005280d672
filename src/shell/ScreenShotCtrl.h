#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/PixelImage.h"

namespace Quorbel {

// A captured picture of the screen: RGBA pixels, rows from the top.
struct ScreenImage : Engine::PixelImage {};

// Screen capture for the home scene. TakeScreenShot waits until the current
// frame has been drawn, reads its pixels into texScreen and hands the picture to
// every subscriber of onComplete.
class ScreenShotCtrl {
public:
    using Callback = std::function<void(const ScreenImage&)>;

    // Adds a subscriber to the completion of every capture.
    void AddOnComplete(Callback callback) { onComplete.push_back(std::move(callback)); }
    int subscriberCount() const { return static_cast<int>(onComplete.size()); }

    // Captures the whole screen, (0, 0, screen width, screen height) in pixels, at
    // the end of this frame. false when there is no running application to ask.
    bool TakeScreenShot();
    // Captures a rectangle of the screen (pixels, origin bottom left).
    bool TakeScreenShot(float x, float y, float width, float height);

    // Hands a finished capture to every subscriber, in the order they subscribed.
    void Complete(ScreenImage image);

    ScreenShotCtrl() = default;
    ScreenShotCtrl(const ScreenShotCtrl&) = delete;
    ScreenShotCtrl& operator=(const ScreenShotCtrl&) = delete;

    ScreenImage texScreen;  // the last capture

private:
    std::vector<Callback> onComplete;
    // Set while this object lives, so a capture finishing after it is gone does nothing.
    std::shared_ptr<ScreenShotCtrl*> self_ = std::make_shared<ScreenShotCtrl*>(this);
};

}  // namespace Quorbel
