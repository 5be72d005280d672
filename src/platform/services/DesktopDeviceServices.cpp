/*
 * Builds the four desktop services and the table pointing at them, with the review sharing the
 * same URL opener.
 */
#include "platform/services/DesktopDeviceServices.h"

namespace Engine {

DesktopDeviceServices::DesktopDeviceServices()
    : review(urlOpener), services{&urlOpener, &share, &review, &notifications} {}

}  // namespace Engine
