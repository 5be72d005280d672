/*
 * Hands out channel numbers without playing anything and borrows the SDL classes' file readers, so
 * clip lengths are real.
 */
#include "platform/headless/HeadlessSoundDevice.h"

#include "platform/sdl/SdlMusicStream.h"
#include "platform/sdl/SdlSoundDevice.h"

namespace Engine {

// Done here because virtual calls from the base destructor would no longer reach this class's
// overrides.
HeadlessSoundDevice::~HeadlessSoundDevice() { DropClips(); }

bool HeadlessSoundDevice::Decode(const std::string& file, AudioClip& clip) {
    return SdlSoundDevice::DecodeFile(file, clip);
}

bool HeadlessSoundDevice::OpenStream(const std::string& file, AudioClip& clip) {
    return MusicStream::Probe(file, clip.length);
}

int HeadlessSoundDevice::StartChannel(const AudioClip&, float, bool) {
    for (int c = 0; c < CHANNELS; ++c)
        if (ChannelFree(c)) return c;
    return -1;
}

}  // namespace Engine
