#include "platform/sdl/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlMusicStream.h"
#include "platform/sdl/SdlRuntime.h"

namespace Engine {

namespace {
constexpr size_t SILENCE_BYTES = 4096;  // a whole number of frames in any format
}

SdlSoundDevice::SdlSoundDevice() {
    opened_ = SdlRuntime::AcquireMixer(false);
    if (!opened_) return;
    silenceSamples_.assign(SILENCE_BYTES, 0);
    silence_ = Mix_QuickLoad_RAW(silenceSamples_.data(), static_cast<Uint32>(silenceSamples_.size()));
}

SdlSoundDevice::~SdlSoundDevice() {
    DropClips();  // halts every channel, so no stream still reads the silence
    if (silence_) Mix_FreeChunk(silence_);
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

bool SdlSoundDevice::OpenStream(const std::string& file, AudioClip& clip) {
    return opened_ && silence_ && MusicStream::Probe(file, clip.length);
}

int SdlSoundDevice::StartChannel(const AudioClip& clip, float volume, bool loop) {
    auto* chunk = clip.streamed() ? silence_ : static_cast<Mix_Chunk*>(clip.data.get());
    if (!chunk) return -1;
    // Pick the channel ourselves so the mixer and the voice table agree.
    int channel = -1;
    for (int c = 0; c < CHANNELS && channel < 0; ++c)
        if (ChannelFree(c) && !Mix_Playing(c)) channel = c;
    if (channel < 0) return -1;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    // The decoder goes on before the channel starts (the channel is idle, so the
    // mixer leaves it there), so its first buffer is already music.
    if (clip.streamed() && !MusicStream::Attach(channel, clip.streamFile, loop)) return -1;
    // A stream's length is its decoder's business: its silence just loops on.
    if (Mix_PlayChannel(channel, chunk, loop || clip.streamed() ? -1 : 0) < 0) {
        Mix_UnregisterAllEffects(channel);
        return -1;
    }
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
