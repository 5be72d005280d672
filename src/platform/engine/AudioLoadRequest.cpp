/*
 * Hands a clip load to a worker task and publishes the result through an atomic flag that callers
 * poll. The task shares ownership of the request, so a caller may drop it before the load ends.
 */
#include "platform/engine/AudioLoadRequest.h"

#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/Log.h"
#include "platform/services/Tasks.h"

namespace Engine {

std::shared_ptr<AudioLoadRequest> AudioLoadRequest::Start(std::string_view path, bool streamed) {
    auto request = std::make_shared<AudioLoadRequest>();
    request->path_ = std::string(path);
    SoundDevice* device = SoundDevice::Current();
    if (!device) {
        Log::Error("Audio: no sound device for \"" + request->path_ + "\"");
        request->done_.store(true, std::memory_order_release);
        return request;
    }
    // The device waits for its loads before it goes, so the worker may use it.
    device->BeginBackgroundLoad();
    Tasks::Run([request, device, streamed] {
        request->clip_ = streamed ? device->LoadStream(request->path_) : device->LoadClip(request->path_);
        // Stored after clip_: the release pairs with the acquire in isDone(), so a poller that
        // sees true also sees the pointer.
        request->done_.store(true, std::memory_order_release);
        device->EndBackgroundLoad();
    });
    return request;
}

}  // namespace Engine
