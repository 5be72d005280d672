#pragma once
#include <string>
#include <vector>

#include "platform/engine/AudioSoundDevice.h"

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer: one mixer channel per voice, OGG and WAV clips, and
// music streamed from its file on a channel of its own (SdlMusicStream).
class SdlSoundDevice : public SoundDevice {
public:
    SdlSoundDevice();
    ~SdlSoundDevice() override;

    bool opened() const { return opened_; }

    // Decodes a file with the open mixer (shared with the headless device).
    static bool DecodeFile(const std::string& file, AudioClip& clip);

protected:
    bool Decode(const std::string& file, AudioClip& clip) override;
    bool OpenStream(const std::string& file, AudioClip& clip) override;
    int StartChannel(const AudioClip& clip, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool ChannelBusy(int channel) const override;
    void PauseChannels(bool paused) override;

private:
    bool opened_ = false;
    // What a streaming channel plays under its decoder: short, silent, looped.
    std::vector<unsigned char> silenceSamples_;
    Mix_Chunk* silence_ = nullptr;
};

}  // namespace Engine
