/*
 * Plays voices through the process's shared mixer, held from construction to destruction. A sound
 * clip is decoded whole into 16-bit samples, while for music only the length is probed and the
 * file is opened when its channel starts. Without a mixer the overrides do nothing or report
 * failure, so callers need no check of their own.
 */
#include "platform/sdl/SdlSoundDevice.h"

#include <cstdint>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudioFile.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlMusicStream.h"
#include "platform/sdl/SdlRuntime.h"

namespace Engine {
namespace {
using Samples = std::vector<int16_t>;  // what AudioClip::data holds here
}

SdlSoundDevice::SdlSoundDevice() { mixer_ = SdlRuntime::AcquireMixer(); }

SdlSoundDevice::~SdlSoundDevice() {
    // Must come before the release and not be left to the base destructor, where this class's
    // StopChannel override no longer applies.
    DropClips();  // stops every channel before its samples go
    if (mixer_) SdlRuntime::ReleaseMixer();
}

bool SdlSoundDevice::DecodeFile(const std::string& file, AudioClip& clip) {
    auto samples = std::make_shared<Samples>();
    std::string error;
    if (!AudioFile::Decode(file, *samples, error)) {
        Log::Error("Audio: cannot decode \"" + file + "\": " + error);
        return false;
    }
    // Samples of all channels are counted together, so they are divided into frames first: with
    // two channels at 44100 Hz, 88200 samples would last one second.
    clip.length = static_cast<float>(static_cast<double>(samples->size() / AudioFile::CHANNELS) / AudioFile::RATE);
    clip.data = std::move(samples);
    return true;
}

bool SdlSoundDevice::Decode(const std::string& file, AudioClip& clip) { return mixer_ && DecodeFile(file, clip); }

bool SdlSoundDevice::OpenStream(const std::string& file, AudioClip& clip) {
    return mixer_ && MusicStream::Probe(file, clip.length);
}

// Returns the channel used, or -1 when none is free, the stream does not open or the clip has no
// samples.
int SdlSoundDevice::StartChannel(const AudioClip& clip, float volume, bool loop) {
    if (!mixer_) return -1;
    // A channel free in the voice table and in the mixer (which other devices
    // in the process share).
    int channel = -1;
    for (int c = 0; c < CHANNELS && channel < 0; ++c)
        if (ChannelFree(c) && !mixer_->Busy(c)) channel = c;
    if (channel < 0) return -1;
    if (clip.streamed()) {
        auto stream = MusicStream::Open(clip.streamFile, loop);
        if (!stream) return -1;
        mixer_->PlayStream(channel, std::move(stream), volume);
        return channel;
    }
    const auto* samples = static_cast<const Samples*>(clip.data.get());
    if (!samples || samples->empty()) return -1;
    // The mixer is given a bare pointer and a length in frames, not samples.
    mixer_->PlayClip(channel, samples->data(), samples->size() / AudioFile::CHANNELS, volume, loop);
    return channel;
}

void SdlSoundDevice::StopChannel(int channel) {
    if (mixer_) mixer_->Stop(channel);
}

void SdlSoundDevice::SetChannelVolume(int channel, float volume) {
    if (mixer_) mixer_->SetVolume(channel, volume);
}

bool SdlSoundDevice::ChannelBusy(int channel) const { return mixer_ && mixer_->Busy(channel); }

void SdlSoundDevice::PauseChannels(bool paused) {
    // Acts on the whole mixer, so other devices sharing it are paused too.
    if (mixer_) mixer_->SetPaused(paused);
}

}  // namespace Engine
