#pragma once
#include <string>

#include "platform/engine/AudioSoundDevice.h"

namespace Engine {

class SdlMixer;

// Sound on our own mixer over SDL's audio device: one mixer channel per voice,
// Ogg Vorbis and WAV clips decoded once into the mixer's format, and music
// streamed from its file on a channel of its own (MusicStream).
class SdlSoundDevice : public SoundDevice {
public:
    SdlSoundDevice();
    ~SdlSoundDevice() override;

    bool opened() const { return mixer_ != nullptr; }

    // Decodes a file into the mixer's format (shared with the headless device;
    // needs no audio device).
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
    SdlMixer* mixer_ = nullptr;  // shared by every device in the process
};

}  // namespace Engine
