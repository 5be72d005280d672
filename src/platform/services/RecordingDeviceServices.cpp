/*
 * Points `services` at this object's own recorders, valid while it lives.
 */
#include "platform/services/RecordingDeviceServices.h"

namespace Engine {

RecordingDeviceServices::RecordingDeviceServices()
    : services{&urlOpener, &share, &review, &notifications} {}

}  // namespace Engine
