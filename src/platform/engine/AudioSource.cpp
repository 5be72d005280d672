/*
 * Plays a main voice and a fixed set of one-shot slots per source through the current SoundDevice.
 * Sources enter a shared list when constructed, and SyncAll walks it to start pending awake plays
 * and to push changed volumes. Voice handles are not cleared when a sound ends by itself; the
 * device is asked whether they still play.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Props.h"

namespace Engine {
namespace {
// Every live source, so volume changes reach their voices without a scene walk.
std::vector<AudioSource*>& LiveSources() {
    static std::vector<AudioSource*> sources = [] {
        std::vector<AudioSource*> v;
        v.reserve(256);
        return v;
    }();
    return sources;
}
}  // namespace

AudioSource::AudioSource() { LiveSources().push_back(this); }

// Stop calls through device_, so a device this source has played on must still exist here.
AudioSource::~AudioSource() {
    Stop();
    auto& live = LiveSources();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void AudioSource::Load(const Props& p) {
    if (p.Has("clip")) clip = AudioClip::Load(p.String("clip"));
    volume = p.Float("volume", volume);
    loop = p.Bool("loop", loop);
    playOnAwake = p.Bool("playOnAwake", playOnAwake);
    // Only arms the start. Sync plays the clip once, when the object is first found active, and
    // later reactivations do not repeat it.
    awaitingAwakePlay_ = playOnAwake;
}

void AudioSource::Play() {
    SoundDevice* device = SoundDevice::Current();
    // The old voice is stopped on the device that issued its handle, which may not be the current
    // one, and even when there is no clip to play next.
    if (device_ && voice_ >= 0) device_->Stop(voice_);
    voice_ = -1;
    if (!device || !clip) return;
    device_ = device;
    voice_ = device->Play(clip, volume, loop);
    appliedVolume_ = volume;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    SoundDevice* device = SoundDevice::Current();
    if (!device || !oneShot) return;
    // A handle means nothing to another device, so the old voices stop before device_ changes.
    if (device_ && device_ != device) Stop();
    device_ = device;
    // Reuse a finished slot; when all are busy the oldest gives way.
    OneShot* slot = nullptr;
    for (auto& s : oneShots_)
        if (!device->IsPlaying(s.voice)) { slot = &s; break; }
    if (!slot) {
        device->Stop(oneShots_[0].voice);
        // Slot 0, just stopped, moves to the end and is refilled there; the former slot 1 is next
        // to give way.
        std::rotate(std::begin(oneShots_), std::begin(oneShots_) + 1, std::end(oneShots_));
        slot = &oneShots_[MAX_ONE_SHOTS - 1];
    }
    slot->scale = volumeScale;
    slot->voice = device->Play(oneShot, volume * volumeScale, false);
    appliedVolume_ = volume;
}

// Unused slots hold -1, which the device ignores.
void AudioSource::Stop() {
    if (!device_) return;
    device_->Stop(voice_);
    voice_ = -1;
    for (auto& s : oneShots_) {
        device_->Stop(s.voice);
        s.voice = -1;
    }
}

bool AudioSource::isPlaying() const {
    if (!device_) return false;
    if (device_->IsPlaying(voice_)) return true;
    for (const auto& s : oneShots_)
        if (device_->IsPlaying(s.voice)) return true;
    return false;
}

float AudioSource::time() const { return device_ ? device_->PlaybackTime(voice_) : 0; }

void AudioSource::Sync() {
    if (awaitingAwakePlay_ && gameObject() && gameObject()->activeInHierarchy()) {
        awaitingAwakePlay_ = false;
        Play();
    }
    if (!device_ || volume == appliedVolume_) return;
    appliedVolume_ = volume;
    device_->SetVolume(voice_, volume);
    // Each one-shot keeps its own scale: a source volume of 0.5 and a scale of 0.8 give 0.4.
    for (const auto& s : oneShots_) device_->SetVolume(s.voice, volume * s.scale);
}

void AudioSource::SyncAll() {
    auto& live = LiveSources();
    for (size_t i = 0; i < live.size(); ++i) live[i]->Sync();
}

}  // namespace Engine
