/*
 * Caches clips by path and tracks which voice plays what on top of the backend's channel calls. A
 * load looks in the cache, reads the file with cacheMutex_ released, then takes the mutex again to
 * publish the result. Play packs a channel and its generation into a handle, ChannelOf checks that
 * handle for the other voice calls, and Advance retires voices that have ended. Background loads
 * are counted so that teardown can wait for them. The mutexes cover the caches and the load count,
 * not the voices.
 */
#include "platform/engine/AudioSoundDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {
SoundDevice* currentDevice = nullptr;
constexpr int CHANNEL_BITS = 8;
}  // namespace

SoundDevice::SoundDevice() { started_.reserve(256); }

SoundDevice::~SoundDevice() {
    // The backend part of the object is already destroyed here, so a backend has to wait in its
    // own destructor for workers that still call its Decode or OpenStream.
    WaitForBackgroundLoads();
    // Another device may have been put in use since; that one stays current.
    if (currentDevice == this) currentDevice = nullptr;
}

SoundDevice* SoundDevice::Current() { return currentDevice; }
void SoundDevice::Use(SoundDevice* device) { currentDevice = device; }

const AudioClip* AudioClip::Load(std::string_view path) {
    SoundDevice* device = SoundDevice::Current();
    if (!device) {
        Log::Error("Audio: no sound device for \"" + std::string(path) + "\"");
        return nullptr;
    }
    return device->LoadClip(path);
}

const AudioClip* SoundDevice::LoadClip(std::string_view path) {
    AudioClip* released = nullptr;  // a cached clip whose samples were freed
    {
        std::lock_guard lock(cacheMutex_);
        if (auto it = clips_.find(path); it != clips_.end()) {
            // A null entry records a failed load, so a missing clip is neither searched for nor
            // logged again until DropClips clears the map.
            if (!it->second || it->second->data) return it->second.get();
            released = it->second.get();
        }
    }
    std::unique_ptr<AudioClip> clip;
    const std::string file = Resources::ResolveFile(path, {".ogg", ".wav"});
    if (!file.empty()) {
        clip = std::make_unique<AudioClip>();
        clip->path = std::string(path);
        // Taken while cacheMutex_ is free, so lookups of cached clips do not wait for a decode.
        std::lock_guard decodeLock(decodeMutex_);
        ++decodeCount_;
        if (!Decode(file, *clip)) clip.reset();
    }
    std::lock_guard lock(cacheMutex_);
    // Two threads may both have found the samples gone. The first to get here refills them, the
    // other finds data set and drops its own copy.
    if (released) {
        // Refilled in place so that every holder of the pointer hears it again.
        if (!released->data && clip) {
            released->data = std::move(clip->data);
            released->length = clip->length;
        }
        if (!released->data) Log::Error("Resources: audio clip \"" + std::string(path) + "\" not found");
        return released;
    }
    // Another thread may have loaded the same clip meanwhile: the first one stays.
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    if (!clip) Log::Error("Resources: audio clip \"" + std::string(path) + "\" not found");
    auto [it, inserted] = clips_.emplace(std::string(path), std::move(clip));
    return it->second.get();
}

const AudioClip* SoundDevice::LoadStream(std::string_view path) {
    {
        std::lock_guard lock(cacheMutex_);
        if (auto it = streams_.find(path); it != streams_.end()) return it->second.get();
    }
    const std::string file = Resources::ResolveFile(path, {".ogg"});
    auto clip = std::make_unique<AudioClip>();
    clip->path = std::string(path);
    clip->streamFile = file;
    // The fallback result is cached in clips_, not in streams_, so a later LoadStream of the same
    // path tries to stream again before it reaches the decoded clip.
    if (file.empty() || !OpenStream(file, *clip)) return LoadClip(path);
    std::lock_guard lock(cacheMutex_);
    // If another thread opened the same path first, emplace keeps that entry and both callers get
    // the same pointer.
    auto [it, inserted] = streams_.emplace(std::string(path), std::move(clip));
    return it->second.get();
}

void SoundDevice::UnloadClip(const AudioClip* clip) {
    if (!clip) return;
    // The mixer must not read samples that are about to go.
    for (int c = 0; c < CHANNELS; ++c)
        if (voices_[c].active && voices_[c].clip == clip) {
            StopChannel(c);
            voices_[c].active = false;
        }
    std::lock_guard lock(cacheMutex_);
    auto it = clips_.find(clip->path);
    // The pointer is compared as well as the path because a streamed clip may share its path with
    // a decoded one. For a streamed clip nothing is freed here, only its voices stop.
    if (it != clips_.end() && it->second.get() == clip) it->second->data.reset();
}

// Splits a handle into its low 8 bits, the channel, and the generation above them. Handle 773 is 3
// * 256 + 5: channel 5, generation 3. Once channel 5 starts another clip its generation is 4, so
// 773 no longer matches and yields -1, as it does when the voice has ended.
int SoundDevice::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    const int channel = voice & ((1 << CHANNEL_BITS) - 1);
    if (channel >= CHANNELS) return -1;
    const Voice& v = voices_[channel];
    return v.active && static_cast<uint32_t>(voice >> CHANNEL_BITS) == (v.generation & 0x7fffff) ? channel : -1;
}

int SoundDevice::Play(const AudioClip* clip, float volume, bool loop) {
    if (!clip || !clip->playable()) return -1;
    const int channel = StartChannel(*clip, Clamp01(volume), loop);
    if (channel < 0 || channel >= CHANNELS) return -1;
    Voice& v = voices_[channel];
    v.clip = clip;
    v.active = true;
    v.loop = loop;
    v.elapsed = 0;
    v.volume = Clamp01(volume);
    ++v.generation;
    // Records the volume as it was asked for, before clamping.
    started_.push_back({clip, volume, loop, Time::frameCount()});
    // Masking the generation to 23 bits keeps the handle within 31, so it is never negative and -1
    // stays free to mean no voice. A channel's handles repeat after 8388608 starts.
    return static_cast<int>(((v.generation & 0x7fffff) << CHANNEL_BITS) | static_cast<uint32_t>(channel));
}

void SoundDevice::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    StopChannel(channel);
    voices_[channel].active = false;
}

void SoundDevice::StopAll() {
    for (int c = 0; c < CHANNELS; ++c)
        if (voices_[c].active) {
            StopChannel(c);
            voices_[c].active = false;
        }
}

void SoundDevice::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    voices_[channel].volume = Clamp01(volume);
    SetChannelVolume(channel, voices_[channel].volume);
}

float SoundDevice::VolumeOf(int voice) const {
    const int channel = ChannelOf(voice);
    return channel < 0 ? 0 : voices_[channel].volume;
}

bool SoundDevice::IsPlaying(int voice) const { return ChannelOf(voice) >= 0; }

float SoundDevice::PlaybackTime(int voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0) return 0;
    const Voice& v = voices_[channel];
    const double length = v.clip->length;
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0) return 0;
    // With a length of 3 s and 7.5 s elapsed, a looping voice reads 1.5 and a single play reads 3.
    return static_cast<float>(v.loop ? std::fmod(v.elapsed, length) : std::min(v.elapsed, length));
}

int SoundDevice::playingCount() const {
    return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.active; }));
}

void SoundDevice::Advance(float seconds) {
    if (paused_) return;
    for (int c = 0; c < CHANNELS; ++c) {
        Voice& v = voices_[c];
        if (!v.active) continue;
        v.elapsed += seconds;
        const bool ranOut = !v.loop && v.elapsed >= v.clip->length;
        // A looping voice never runs out by time; it ends here only when the backend reports its
        // channel idle. StopChannel is needed just for the time case, where the mixer may still be
        // playing.
        if (ranOut || !ChannelBusy(c)) {
            if (ranOut) StopChannel(c);
            v.active = false;
        }
    }
}

void SoundDevice::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    PauseChannels(paused);
}

// The order matters: workers must be finished before the maps are cleared, and voices must stop
// before the clips they point to are destroyed. Clip pointers handed out earlier are invalid
// afterwards.
void SoundDevice::DropClips() {
    WaitForBackgroundLoads();
    StopAll();
    std::lock_guard lock(cacheMutex_);
    clips_.clear();
    streams_.clear();
}

void SoundDevice::BeginBackgroundLoad() {
    std::lock_guard lock(loadsMutex_);
    ++loadsInFlight_;
}

void SoundDevice::EndBackgroundLoad() {
    std::lock_guard lock(loadsMutex_);
    // Notified with the mutex held, so a waiter cannot return and destroy the device while the
    // condition variable is still in use here.
    if (--loadsInFlight_ == 0) loadsDone_.notify_all();
}

void SoundDevice::WaitForBackgroundLoads() {
    std::unique_lock lock(loadsMutex_);
    loadsDone_.wait(lock, [this] { return loadsInFlight_ == 0; });
}

}  // namespace Engine
