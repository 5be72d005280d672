#pragma once
#include <string>

#include "platform/engine/AudioSoundDevice.h"

namespace Engine {

// Sound for tests and headless runs: clips are decoded as the mixer would have
// them, to learn their real lengths, streamed music only has its headers read,
// no audio device is opened, nothing is heard, and playback moves on with the
// frame clock.
class HeadlessSoundDevice : public SoundDevice {
public:
    HeadlessSoundDevice() = default;
    ~HeadlessSoundDevice() override;

protected:
    bool Decode(const std::string& file, AudioClip& clip) override;
    bool OpenStream(const std::string& file, AudioClip& clip) override;
    int StartChannel(const AudioClip& clip, float volume, bool loop) override;
    void StopChannel(int) override {}
    void SetChannelVolume(int, float) override {}
    bool ChannelBusy(int) const override { return true; }  // ends by time alone
    void PauseChannels(bool) override {}
};

}  // namespace Engine
