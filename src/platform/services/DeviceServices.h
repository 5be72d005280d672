#pragma once

namespace Engine {

class UrlOpener;
class Share;
class Review;
class Notifications;

// The device services of the running application. The application (or a test)
// fills one and calls Use; any service left empty, and everything before Use,
// falls back to recording implementations that open and show nothing.
class DeviceServices {
public:
    UrlOpener* urlOpener = nullptr;
    Share* share = nullptr;
    Review* review = nullptr;
    Notifications* notifications = nullptr;

    static void Use(DeviceServices* services);
    static UrlOpener& Url();
    static Share& ShareSheet();
    static Review& StoreReview();
    static Notifications& LocalNotifications();
};

}  // namespace Engine
