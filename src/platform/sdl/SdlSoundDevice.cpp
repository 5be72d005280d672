#include "platform/sdl/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlRuntime.h"

namespace Engine {

SdlSoundDevice::SdlSoundDevice() { opened_ = SdlRuntime::AcquireMixer(false); }

SdlSoundDevice::~SdlSoundDevice() {
    DropClips();
    if (opened_) SdlRuntime::ReleaseMixer();
}

bool SdlSoundDevice::DecodeFile(const std::string& file, AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Error("Audio: cannot decode \"" + file + "\": " + Mix_GetError());
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        Mix_FreeChunk(chunk);
        return false;
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    clip.length = static_cast<float>(static_cast<double>(chunk->alen) / (frequency * channels * bytesPerSample));
    clip.data = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    return true;
}

bool SdlSoundDevice::Decode(const std::string& file, AudioClip& clip) { return opened_ && DecodeFile(file, clip); }

int SdlSoundDevice::StartChannel(const AudioClip& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.data.get());
    // Pick the channel ourselves so the mixer and the voice table agree.
    int channel = -1;
    for (int c = 0; c < CHANNELS && channel < 0; ++c)
        if (ChannelFree(c) && !Mix_Playing(c)) channel = c;
    if (channel < 0) return -1;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    if (paused()) Mix_Pause(channel);
    return channel;
}

void SdlSoundDevice::StopChannel(int channel) { Mix_HaltChannel(channel); }

void SdlSoundDevice::SetChannelVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlSoundDevice::ChannelBusy(int channel) const { return Mix_Playing(channel) != 0; }

void SdlSoundDevice::PauseChannels(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace Engine
