/*
 * Plays music, one-shot effects and stoppable effects, each on its own group of sources. Music
 * goes by file name: ActivateBgm claims a slot and starts the load, Update attaches the finished
 * clip, and until then the other music calls fail without effect. One-shots share one source and a
 * small clip cache, while managed effects are addressed by the index PlayManagedSe returns. Fades
 * are only set up by FadeBgm and StopManagedSe; Update carries them out, so it has to run every
 * frame.
 */
#include "audio/AudioCtrl.h"

#include <iterator>

#include "platform/App.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioLoadRequest.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"

namespace Quorbel {
namespace {
const std::string AUDIO_PATH = "Audios/";

// Per-frame steps summed in float can leave a fade a hair short of its target on
// the frame its seconds run out, which would leave a faded-out sound playing at
// an inaudible volume for ever. A miss this small counts as reached.
constexpr float FADE_REACHED_EPSILON = 1e-4f;

// The sign of the speed tells which side the volume comes from, so an overshoot counts as reached
// too. A speed of 0, when volume and target were equal from the start, takes the second test and
// ends at once.
bool FadeReached(float volume, float target, float speed) {
    return speed < 0 ? volume <= target + FADE_REACHED_EPSILON : volume >= target - FADE_REACHED_EPSILON;
}

// The scene owns the object; the caller gets plain pointers to the object and its source, good for
// as long as the scene lives.
Engine::AudioSource* MakeSource(Engine::Scene& scene, const std::string& name, Engine::GameObject*& obj) {
    obj = scene.CreateObject(name);
    return obj->AddComponent<Engine::AudioSource>();
}
}  // namespace

AudioCtrl& AudioCtrl::GetInstance() { return Engine::Services::Current().Get<AudioCtrl>(); }

// Without a running application the sources go into a scene of this object's own, so the class
// works there as well.
AudioCtrl::AudioCtrl() {
    Engine::App* app = Engine::App::Current();
    if (!app) ownScene_ = std::make_unique<Engine::Scene>("Audio");
    Engine::Scene& scene = app ? app->persistentScene() : *ownScene_;
    for (int i = 0; i < BGM_LIST_MAX; ++i) bgmSource_[i] = MakeSource(scene, "AudioBgm" + std::to_string(i), audioBgm[i]);
    shotSource_ = MakeSource(scene, "AudioShot", audioShot);
    for (int i = 0; i < LOOP_LIST_MAX; ++i)
        loopSource_[i] = MakeSource(scene, "AudioLoop" + std::to_string(i), audioLoop[i]);
}

// The objects belong to the persistent scene, which the application takes down
// before its services, so they are not touched here.
AudioCtrl::~AudioCtrl() = default;

void AudioCtrl::SetMasterVolume(float bgm_vol, float se_vol) {
    SetBgmMasterVolume(bgm_vol);
    seMasterVolume = se_vol;
}

// Reapplied to every slot, so music already playing changes at once.
void AudioCtrl::SetBgmMasterVolume(float master_vol) {
    bgmMasterVolume = master_vol;
    for (int i = 0; i < BGM_LIST_MAX; ++i) ApplyBgmVolume(i);
}

// Read when an effect starts; managed effects already playing keep the volume they were given.
void AudioCtrl::SetSeMasterVolume(float master_vol) { seMasterVolume = master_vol; }

// bgmVolume stays free of the master volume, and only the source gets the product: 0.8 under a
// master of 0.5 plays at 0.4. Fades and master changes can therefore mix without disturbing each
// other.
void AudioCtrl::ApplyBgmVolume(int slot) { bgmSource_[slot]->volume = bgmMasterVolume * bgmVolume[slot]; }

// Returns the slot, even while its load is still running, or -1 when all slots are taken. The
// whole list is searched for the name before a free slot is used, so asking twice does not load
// the same music twice.
int AudioCtrl::ActivateBgm(const std::string& filename) {
    if (filename.empty()) return -1;  // an empty name marks a free slot
    for (int i = 0; i < BGM_LIST_MAX; ++i)
        if (bgmFilename[i] == filename) return i;
    for (int i = 0; i < BGM_LIST_MAX; ++i)
        if (bgmFilename[i].empty()) {
            bgmFilename[i] = filename;
            // Music is streamed while it plays, so its load only opens the file.
            bgmResrcReq[i] = Engine::AudioLoadRequest::Start(AUDIO_PATH + filename, true);
            return i;
        }
    return -1;
}

// A slot counts as ready once Update has dropped its load request, which it does right after
// attaching the clip.
int AudioCtrl::ReadySlot(const std::string& filename) const {
    if (filename.empty()) return -1;  // an empty name marks a free slot
    for (int i = 0; i < BGM_LIST_MAX; ++i)
        if (bgmFilename[i] == filename) return bgmResrcReq[i] ? -1 : i;
    return -1;
}

// Gives a slot index, not a truth value: 0 is a ready slot and -1 means not ready.
int AudioCtrl::IsActivateBgm(const std::string& filename) const { return ReadySlot(filename); }

bool AudioCtrl::IsPlayBgm(const std::string& filename) const {
    const int slot = ReadySlot(filename);
    return slot >= 0 && bgmSource_[slot]->isPlaying();
}

// Without force, music that is already playing runs on from where it is and only its volume
// changes; with force it starts again.
bool AudioCtrl::PlayBgm(const std::string& filename, float volume, bool force) {
    const int slot = ReadySlot(filename);
    if (slot < 0) return false;
    Engine::AudioSource* source = bgmSource_[slot];
    bgmVolume[slot] = volume;
    ApplyBgmVolume(slot);
    source->loop = true;
    if (force || !source->isPlaying()) source->Play();
    return true;
}

bool AudioCtrl::StopBgm(const std::string& filename) {
    const int slot = ReadySlot(filename);
    if (slot < 0) return false;
    bgmSource_[slot]->Stop();
    return true;
}

bool AudioCtrl::SetBgmVol(const std::string& filename, float volume) {
    const int slot = ReadySlot(filename);
    if (slot < 0) return false;
    bgmVolume[slot] = volume;
    ApplyBgmVolume(slot);
    return true;
}

bool AudioCtrl::FadeBgm(const std::string& filename, float volume, float fade_time) {
    const int slot = ReadySlot(filename);
    if (slot < 0) return false;
    bgmVolFadeTo[slot] = volume;
    if (fade_time > 0) {
        bgmFadeTime[slot] = fade_time;
        // Volume change per second: from 1.0 to 0 in 2 seconds gives -0.5.
        bgmFadeVol[slot] = (volume - bgmVolume[slot]) / fade_time;
    } else {
        // The new volume applies at once. The source is not stopped here, even at volume 0.
        bgmFadeTime[slot] = 0;
        bgmFadeVol[slot] = 0;
        bgmVolume[slot] = volume;
        ApplyBgmVolume(slot);
    }
    return true;
}

void AudioCtrl::PlayOneShot(const std::string& filename, float volume) {
    const float masterVol = seMasterVolume;
    int entry = -1;
    // Free entries are skipped so that an empty file name cannot match one and play its null clip.
    for (int i = 0; i < SHOT_LIST_MAX && entry < 0; ++i)
        if (!shotFilenameList[i].empty() && shotFilenameList[i] == filename) entry = i;
    if (entry < 0) {
        for (int i = 0; i < SHOT_LIST_MAX && entry < 0; ++i)
            if (shotFilenameList[i].empty()) entry = i;
        if (entry < 0) {
            // The entry played longest ago gives way; on a tie the first of them.
            entry = 0;
            for (int i = 1; i < SHOT_LIST_MAX; ++i)
                if (shotPlayTimeList[i] < shotPlayTimeList[entry]) entry = i;
            // The device has to let go of the clip while the entry still points to it.
            if (Engine::SoundDevice* device = Engine::SoundDevice::Current()) device->UnloadClip(shotClipList[entry]);
            shotClipList[entry] = nullptr;
            shotFilenameList[entry].clear();
        }
        shotClipList[entry] = Engine::AudioClip::Load(AUDIO_PATH + filename);
        shotFilenameList[entry] = filename;
    }
    shotSource_->PlayOneShot(shotClipList[entry], masterVol * volume);
    // Every play renews the time, so effects in frequent use stay in the cache.
    shotPlayTimeList[entry] = static_cast<float>(Engine::Time::time());
}

// To be called again and again until it returns true. Each call starts at most one load, and only
// after the previous one is done, so the 16 effects need at least 17 calls.
bool AudioCtrl::PreloadSe() {
    static constexpr const char* SE_LIST[] = {
        "SeSelectOn",   "SeBtnOnKaxtsu", "SeBtnStart", "SeClickNg",     "SeRankup",         "SeCountDown",
        "SeCountStart", "SePickupOk",    "SePickHit",  "SePickupNg",    "SeEscape",         "SeClockBell",
        "SeExplosion",  "JingleFanfare", "JinglePzlSuccess", "JinglePzlFailure",
    };
    if (sePreload && !sePreload->isDone()) return false;
    sePreload.reset();
    // sePreloaded counts loads started, not finished; the test above has already made sure the
    // last one is done.
    if (sePreloaded == static_cast<int>(std::size(SE_LIST))) return true;
    sePreload = Engine::AudioLoadRequest::Start(AUDIO_PATH + SE_LIST[sePreloaded++]);
    return false;
}

// The index is good only while this sound plays: once it ends, the source is free for the next
// caller. Returns -1 when all sources are busy.
int AudioCtrl::PlayManagedSe(const std::string& filename, float volume, bool flg_loop) {
    int idx = -1;
    for (int i = 0; i < LOOP_LIST_MAX && idx < 0; ++i)
        if (!loopSource_[i]->isPlaying()) idx = i;
    if (idx < 0) {
        Engine::Log::Write("******* Not Found ManagedSE Idx *********");
        return -1;
    }
    // A sound that ended by itself in the middle of a fade leaves its values behind, and the new
    // sound would be faded by them.
    loopVolFadeTo[idx] = 0;
    loopFadeTime[idx] = 0;
    loopFadeVol[idx] = 0;
    Engine::AudioSource* source = loopSource_[idx];
    source->clip = Engine::AudioClip::Load(AUDIO_PATH + filename);
    source->loop = flg_loop;
    source->volume = seMasterVolume * volume;
    source->Play();
    return idx;
}

void AudioCtrl::StopManagedSe(int idx, float fade_time) {
    // The -1 of a failed PlayManagedSe may be passed in and does nothing.
    if (idx < 0 || idx >= LOOP_LIST_MAX) return;
    Engine::AudioSource* source = loopSource_[idx];
    loopVolFadeTo[idx] = 0;
    if (fade_time <= 0) {
        loopFadeTime[idx] = 0;
        loopFadeVol[idx] = 0;
        if (source->isPlaying()) source->Stop();
    } else {
        loopFadeTime[idx] = fade_time;
        // Starts from the source's own volume, which already includes the master volume: 0.6 over
        // 0.5 seconds falls by 1.2 per second.
        loopFadeVol[idx] = (0 - source->volume) / fade_time;
    }
}

void AudioCtrl::Update() {
    ++updateCount;
    const float dt = Engine::Time::deltaTime();

    for (int i = 0; i < BGM_LIST_MAX; ++i)
        if (bgmResrcReq[i] && bgmResrcReq[i]->isDone()) {
            // The clip is attached before the request goes, since a slot without a request is
            // taken as ready to play.
            bgmSource_[i]->clip = bgmResrcReq[i]->clip();
            bgmResrcReq[i].reset();
        }

    for (int i = 0; i < BGM_LIST_MAX; ++i) {
        Engine::AudioSource* source = bgmSource_[i];
        // A fade moves only while its music plays; otherwise its remaining time stands still.
        if (bgmFilename[i].empty() || !source->isPlaying() || bgmFadeTime[i] <= 0) continue;
        bgmVolume[i] += bgmFadeVol[i] * dt;
        bgmFadeTime[i] -= dt;
        if (FadeReached(bgmVolume[i], bgmVolFadeTo[i], bgmFadeVol[i])) {
            bgmVolume[i] = bgmVolFadeTo[i];
            bgmFadeTime[i] = 0;
            // Music faded to silence is stopped, so IsPlayBgm turns false and the next PlayBgm
            // starts it again.
            if (bgmVolume[i] <= 0) source->Stop();
        }
        ApplyBgmVolume(i);
    }

    for (int i = 0; i < LOOP_LIST_MAX; ++i) {
        Engine::AudioSource* source = loopSource_[i];
        if (!source->isPlaying() || loopFadeTime[i] <= 0) continue;
        // Unlike music, the fade works directly on the source volume, as no separate volume is
        // kept for these effects.
        float volume = source->volume + loopFadeVol[i] * dt;
        loopFadeTime[i] -= dt;
        if (FadeReached(volume, loopVolFadeTo[i], loopFadeVol[i])) {
            loopFadeTime[i] = 0;
            volume = loopVolFadeTo[i];
            if (loopVolFadeTo[i] <= 0) source->Stop();
        }
        source->volume = volume;
    }
}

}  // namespace Quorbel
