// The home screen's links to the world outside the game: share, store review,
// support mail, the maker's page of games and the screen capture.
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Settings.h"
#include "platform/services/Share.h"
#include "platform/services/UrlOpener.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "shell/ContactMailCtrl.h"
#include "shell/ReviewRequestCtrl.h"
#include "shell/ScreenShotCtrl.h"
#include "text/LocalizeCtrl.h"

namespace {
constexpr int TUTORIAL_DONE = 1000;
}  // namespace

void HomeSceneCtrl::ClickSnsShare() {
    // A second press before the capture is in shares once.
    if (isSharePending) return;
    isSharePending = screenShotCtrl && screenShotCtrl->TakeScreenShot();
    if (!isSharePending) OpenShareSheet({});  // nothing can be captured: share without it
}

void HomeSceneCtrl::OnCompScrnShot(const Quorbel::ScreenImage& texture) {
    if (!isSharePending) return;
    isSharePending = false;
    OpenShareSheet(texture);
}

void HomeSceneCtrl::OpenShareSheet(const Quorbel::ScreenImage& screen) {
    Engine::ShareRequest request;
    request.subject = std::string(Quorbel::Tr("ShareSubject", "こんなゲームやってるよ！"));
    request.text = std::string(Quorbel::Tr("ShareText", "むしとりパズル「ポプリノ」　それなりに、楽しんでるよ！")) +
                   Engine::Settings::WebPage();
    request.imageFile = Engine::Resources::ResolveFile(SHARE_IMAGE, {".png"});
    request.imageName = SHARE_IMAGE_NAME;
    if (request.imageFile.empty()) Engine::Log::Warning(std::string("Share: no picture ") + SHARE_IMAGE);
    if (!screen.empty()) {
        request.frame = screen;
        request.frameName = SHARE_SCREEN_NAME;
    }
    Engine::DeviceServices::ShareSheet().Open(request);
}

void HomeSceneCtrl::ButtonReviewRequest() {
    if (reviewRequestCtrl) reviewRequestCtrl->PopReviewRequest();
}

void HomeSceneCtrl::ClickContactMail() {
    if (contactMailCtrl) contactMailCtrl->OpenMailer();
}

void HomeSceneCtrl::ClickRecomendApp() {
    if (saveData->tutorialState < TUTORIAL_DONE) return;
    Engine::DeviceServices::Url().Open(Engine::Settings::GamesPage());
}

void HomeSceneCtrl::ClickButtonScreenshot() {
    if (screenShotCtrl) screenShotCtrl->TakeScreenShot();
}
