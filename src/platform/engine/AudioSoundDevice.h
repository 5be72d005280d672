#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace Engine {

// Plays clips on a fixed set of channels. The backends decode and mix; the
// bookkeeping of voices (which clip, how far, looping) is shared here so that
// playback time and "has it ended" mean the same on both. A voice handle stays
// unique after its channel is reused.
class SoundDevice {
public:
    static constexpr int CHANNELS = 32;

    SoundDevice();
    virtual ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Loads and caches a clip by resource path; thread-safe. A clip whose samples
    // were released is decoded again into the same object.
    const AudioClip* LoadClip(std::string_view path);
    // Frees a clip's decoded samples (voices playing it stop first). The clip
    // object stays, so pointers to it remain valid; it plays nothing until loaded
    // again.
    void UnloadClip(const AudioClip* clip);
    // Opens a clip for streaming while it plays (music): only the file's headers
    // are read now. A file that can't be streamed is decoded as LoadClip does.
    // Thread-safe, and not held up by decodes running elsewhere.
    const AudioClip* LoadStream(std::string_view path);
    // Files decoded so far, for tests ("a cached clip is not loaded again").
    int decodeCount() const { return decodeCount_; }

    // Returns a voice handle, or -1 when the clip is missing or no channel is free.
    int Play(const AudioClip* clip, float volume, bool loop);
    void Stop(int voice);
    void StopAll();
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    float PlaybackTime(int voice) const;  // seconds into the clip
    // The volume last given to the voice (0 when the handle is stale), for tests.
    float VolumeOf(int voice) const;

    // Moves playback on by one frame of game time.
    void Advance(float seconds);
    // Pauses and resumes every channel (the window lost or regained focus).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Every clip started, oldest first, for tests ("a sound was started").
    struct Started {
        const AudioClip* clip;
        float volume;
        bool loop;
        int frame;
    };
    const std::vector<Started>& started() const { return started_; }
    int playingCount() const;

    // Background loads in flight; the device outlives them.
    void BeginBackgroundLoad();
    void EndBackgroundLoad();

    static SoundDevice* Current();
    static void Use(SoundDevice* device);  // set by the application (or a test)

protected:
    // Decodes a file into clip->data and clip->length; false when it can't.
    virtual bool Decode(const std::string& file, AudioClip& clip) = 0;
    // Reads a streamable file's length; false when it can't be streamed.
    virtual bool OpenStream(const std::string& file, AudioClip& clip) = 0;
    // Starts the clip (decoded or streamed) on a free channel; the channel or -1.
    virtual int StartChannel(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    // Whether the mixer still plays it; the headless device decides by time alone.
    virtual bool ChannelBusy(int channel) const = 0;
    virtual void PauseChannels(bool paused) = 0;
    // Backends call this from their destructor, before their decoded data goes.
    void WaitForBackgroundLoads();
    // Stops every voice and frees the decoded clips (before the mixer closes).
    void DropClips();
    bool ChannelFree(int channel) const { return !voices_[channel].active; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        bool active = false;
        bool loop = false;
        double elapsed = 0;
        float volume = 0;
        uint32_t generation = 0;
    };
    int ChannelOf(int voice) const;  // -1 when the handle is stale

    Voice voices_[CHANNELS];
    std::vector<Started> started_;
    bool paused_ = false;

    std::mutex cacheMutex_;
    // One decode at a time: background loads do not add up their conversion
    // buffers (a clip converts in a buffer many times its file's samples).
    std::mutex decodeMutex_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> streams_;
    std::atomic<int> decodeCount_{0};

    std::mutex loadsMutex_;
    std::condition_variable loadsDone_;
    int loadsInFlight_ = 0;
};

}  // namespace Engine
