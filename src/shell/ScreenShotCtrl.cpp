#include "shell/ScreenShotCtrl.h"

namespace Quorbel {

void ScreenShotCtrl::Complete(ScreenImage image) {
    texScreen = std::move(image);
    for (const auto& cb : onComplete) cb(texScreen);
}

}  // namespace Quorbel
