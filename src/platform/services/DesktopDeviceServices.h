#pragma once
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopReview.h"
#include "platform/services/DesktopShare.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/DeviceServices.h"

namespace Engine {

// The services of the window build:
//   DesktopDeviceServices desk; DeviceServices::Use(&desk.services);
class DesktopDeviceServices {
public:
    DesktopDeviceServices();
    DesktopDeviceServices(const DesktopDeviceServices&) = delete;
    DesktopDeviceServices& operator=(const DesktopDeviceServices&) = delete;

    DesktopUrlOpener urlOpener;
    DesktopShare share;
    DesktopReview review;
    DesktopNotifications notifications;
    DeviceServices services;  // points at the four above
};

}  // namespace Engine
