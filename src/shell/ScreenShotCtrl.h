#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Quorbel {

// A captured picture of the screen: RGBA pixels, rows from the top.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Screen capture for the home scene. Subscribers of onComplete receive each
// finished capture. Reading the drawn frame into an image (TakeScreenShot) comes
// with the sharing feature; the home scene only subscribes for now.
class ScreenShotCtrl {
public:
    using Callback = std::function<void(const ScreenImage&)>;

    // Adds a subscriber to the completion of every capture.
    void AddOnComplete(Callback callback) { onComplete.push_back(std::move(callback)); }
    int subscriberCount() const { return static_cast<int>(onComplete.size()); }

    // Hands a finished capture to every subscriber, in the order they subscribed.
    void Complete(ScreenImage image);

    ScreenImage texScreen;  // the last capture

private:
    std::vector<Callback> onComplete;
};

}  // namespace Quorbel
