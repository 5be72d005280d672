/*
 * Asks the running application for the pixels of a screen rectangle, then keeps the picture in
 * texScreen and passes that stored copy to the subscribers.
 */
#include "shell/ScreenShotCtrl.h"

#include "platform/App.h"
#include "platform/engine/Screen.h"

namespace Quorbel {

bool ScreenShotCtrl::TakeScreenShot() {
    return TakeScreenShot(0, 0, static_cast<float>(Engine::Screen::width()),
                          static_cast<float>(Engine::Screen::height()));
}

bool ScreenShotCtrl::TakeScreenShot(float x, float y, float width, float height) {
    Engine::App* app = Engine::App::Current();
    if (!app) return false;
    std::weak_ptr<ScreenShotCtrl*> alive = self_;
    app->CaptureAtEndOfFrame({x, y, width, height}, [alive](const Engine::PixelImage& image) {
        ScreenImage picture;
        // Assigned through the base type, since a ScreenImage adds no members and a PixelImage
        // does not convert to one by itself.
        static_cast<Engine::PixelImage&>(picture) = image;
        if (auto self = alive.lock()) (*self)->Complete(std::move(picture));
    });
    return true;
}

void ScreenShotCtrl::Complete(ScreenImage image) {
    texScreen = std::move(image);
    for (const auto& cb : onComplete) cb(texScreen);
}

}  // namespace Quorbel
