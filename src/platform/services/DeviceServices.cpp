/*
 * Looks up each device service at the moment of the call, taking the application's own if there is
 * one and a recording one otherwise. The getters therefore always have an object to return.
 */
#include "platform/services/DeviceServices.h"

#include "platform/services/RecordingDeviceServices.h"

namespace Engine {
namespace {

// Not owned: the table and its services must stay alive while set. Null brings back the fallbacks.
DeviceServices* current = nullptr;

RecordingDeviceServices& Fallback() {
    static RecordingDeviceServices fallback;
    return fallback;
}

}  // namespace

void DeviceServices::Use(DeviceServices* services) { current = services; }

UrlOpener& DeviceServices::Url() {
    // Tested for each service separately, so a partly filled table works.
    return current && current->urlOpener ? *current->urlOpener : Fallback().urlOpener;
}

Share& DeviceServices::ShareSheet() { return current && current->share ? *current->share : Fallback().share; }

Review& DeviceServices::StoreReview() {
    return current && current->review ? *current->review : Fallback().review;
}

Notifications& DeviceServices::LocalNotifications() {
    return current && current->notifications ? *current->notifications : Fallback().notifications;
}

}  // namespace Engine
