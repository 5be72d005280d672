#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/engine/AudioSoundDevice.h"
#include "platform/sdl/SdlAudioFile.h"

namespace Engine {

class MusicStream;

// Mixes a fixed set of channels into SDL's audio device, which calls Mix on its
// own thread. A channel plays a decoded clip (looped or once) or a music stream,
// at its own volume; pausing holds every channel where it is. The calls below
// come from the game's thread and take the device's lock around each change.
class SdlMixer {
public:
    static constexpr int CHANNELS = SoundDevice::CHANNELS;
    static constexpr int BUFFER_FRAMES = 1024;  // asked of the device: about 23 ms

    // Opens the default audio device, or SDL's dummy driver when there is none
    // (a machine without a sound card plays into nothing rather than fail).
    // nullptr when neither opens.
    static std::unique_ptr<SdlMixer> Open();
    // A mixer with no device behind it: nothing calls Mix but its owner (tests
    // mix into their own buffers with it).
    static std::unique_ptr<SdlMixer> WithoutDevice();
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool onDummyDriver() const { return dummy_; }

    // `samples` (interleaved in the mixer's format) must outlive the channel's
    // playing it: the owner stops the channel before freeing them.
    void PlayClip(int channel, const int16_t* samples, size_t frames, float volume, bool loop);
    void PlayStream(int channel, std::unique_ptr<MusicStream> stream, float volume);
    void Stop(int channel);
    void StopAll();
    void SetVolume(int channel, float volume);
    bool Busy(int channel) const;
    void SetPaused(bool paused);

    // What the device's callback runs: mixes `len` bytes into `out`. Public so
    // that a test can mix without a device thread.
    void Mix(uint8_t* out, int len);

private:
    SdlMixer() = default;
    void MixChannel(int channel, int frames);
    // Takes a channel's stream out under the lock; the caller frees it after.
    std::unique_ptr<MusicStream> Clear(int channel);

    struct Channel {
        const int16_t* samples = nullptr;  // a clip, or
        MusicStream* stream = nullptr;     // a stream (owned by streams_)
        size_t frames = 0;
        size_t position = 0;
        float volume = 0;
        bool loop = false;
        bool busy = false;
    };

    uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 without a device
    bool dummy_ = false;
    bool paused_ = false;
    Channel channels_[CHANNELS];
    std::unique_ptr<MusicStream> streams_[CHANNELS];
    // The callback's working memory, made once.
    float sum_[BUFFER_FRAMES * AudioFile::CHANNELS] = {};
    int16_t read_[BUFFER_FRAMES * AudioFile::CHANNELS] = {};
};

}  // namespace Engine
