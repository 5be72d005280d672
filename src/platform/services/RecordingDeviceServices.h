#pragma once
#include "platform/services/DeviceServices.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/RecordingReview.h"
#include "platform/services/RecordingShare.h"
#include "platform/services/RecordingUrlOpener.h"

namespace Engine {

// A full set of recording services, for the headless backend and tests:
//   RecordingDeviceServices rec; DeviceServices::Use(&rec.services);
class RecordingDeviceServices {
public:
    RecordingDeviceServices();
    RecordingDeviceServices(const RecordingDeviceServices&) = delete;
    RecordingDeviceServices& operator=(const RecordingDeviceServices&) = delete;

    RecordingUrlOpener urlOpener;
    RecordingShare share;
    RecordingReview review;
    RecordingNotifications notifications;
    DeviceServices services;  // points at the four above
};

}  // namespace Engine
