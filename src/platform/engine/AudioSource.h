#pragma once
#include <string_view>

#include "platform/engine/Component.h"

namespace Engine {

struct AudioClip;
class SoundDevice;

// A sound source on a scene object: one main voice (Play/Stop, looping) and any
// number of overlapping one-shots. Changing `volume` reaches the playing voices
// in the same frame. Objects that must outlive a scene switch (the game's audio
// manager) live in App::persistentScene().
class AudioSource : public Component {
public:
    static constexpr int MAX_ONE_SHOTS = 8;

    AudioSource();
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    // Layout fields: "clip": "Audios/...", "volume", "loop", "playOnAwake".
    void Load(const Props& p) override;

    void Play();  // restarts the main voice with `clip`
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void Stop();  // the main voice and every one-shot
    bool isPlaying() const;  // the main voice or any one-shot
    float time() const;      // seconds into the main voice's clip
    int voice() const { return voice_; }  // the main voice's device handle, for tests

    // Pushes volume changes to the device; the application calls it each frame.
    static void SyncAll();

private:
    SoundDevice* device_ = nullptr;  // the device the voices play on
    int voice_ = -1;
    struct OneShot { int voice = -1; float scale = 1; };
    OneShot oneShots_[MAX_ONE_SHOTS];
    float appliedVolume_ = 1;
    bool awaitingAwakePlay_ = false;
    void Sync();
};

}  // namespace Engine
