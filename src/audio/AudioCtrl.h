#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct AudioClip;
class AudioLoadRequest;
class AudioSource;
class GameObject;
class Scene;
}  // namespace Engine

namespace Quorbel {

// The one audio manager of the game: music in five slots loaded in the
// background, one-shot effects through one source with a cache of ten clips, and
// managed sounds on five sources that callers stop or fade by handle, under two
// master volumes. It is not ticked by the engine; the controller of the current
// scene calls Update once per frame.
//
// Its sources sit on objects of the application's persistent scene, so music
// goes on across a scene switch.
class AudioCtrl {
public:
    static constexpr float VOL_BGM = 0.6f;
    static constexpr float VOL_JINGLE = 0.5f;
    static constexpr float VOL_SE = 0.7f;
    static constexpr float VOL_SE_SELECT = 0.5f;
    static constexpr float VOL_SE_START = 1.0f;
    static constexpr float VOL_SE_NG = 1.0f;
    static constexpr int BGM_LIST_MAX = 5;
    static constexpr int SHOT_LIST_MAX = 10;
    static constexpr int LOOP_LIST_MAX = 5;

    AudioCtrl();
    ~AudioCtrl();
    AudioCtrl(const AudioCtrl&) = delete;
    AudioCtrl& operator=(const AudioCtrl&) = delete;

    static AudioCtrl& GetInstance();

    // The per-frame work: taking up finished loads and stepping fades.
    void Update();

    void SetMasterVolume(float bgm_vol, float se_vol);
    // Applies to every music slot at once; the slot volumes stay as they are.
    void SetBgmMasterVolume(float master_vol);
    // Reaches sounds started from now on; those playing keep their volume.
    void SetSeMasterVolume(float master_vol);

    // Music by name. A slot is ready once it holds the name and its load has
    // been taken up by Update; the operations below do nothing for a name that
    // is not ready.
    int ActivateBgm(const std::string& filename);
    int IsActivateBgm(const std::string& filename) const;
    bool IsPlayBgm(const std::string& filename) const;
    bool PlayBgm(const std::string& filename, float volume, bool force);
    bool StopBgm(const std::string& filename);
    bool SetBgmVol(const std::string& filename, float volume);
    bool FadeBgm(const std::string& filename, float volume, float fade_time);

    void PlayOneShot(const std::string& filename, float volume);
    // Decodes the effects and jingles the game plays on a worker thread, one
    // after another, so that none is decoded in the frame it is first played
    // in (the fanfare took 12 ms). Called each idle frame, it starts the next
    // once the last is done (one at a time: a headless frame waits for its
    // worker tasks); true once all are.
    bool PreloadSe();

    // Returns the handle 0 to 4, or -1 when all five managed sources play.
    int PlayManagedSe(const std::string& filename, float volume, bool flg_loop);
    // idx -1 does nothing, so callers may keep a failed handle.
    void StopManagedSe(int idx, float fade_time);

    float bgmMasterVolume = 1;
    float seMasterVolume = 1;

    std::array<Engine::GameObject*, BGM_LIST_MAX> audioBgm{};
    std::array<std::shared_ptr<Engine::AudioLoadRequest>, BGM_LIST_MAX> bgmResrcReq{};
    std::shared_ptr<Engine::AudioLoadRequest> sePreload;  // the one being decoded
    int sePreloaded = 0;                                  // of the effects, those started
    std::array<std::string, BGM_LIST_MAX> bgmFilename{};
    std::array<float, BGM_LIST_MAX> bgmVolume{};
    std::array<float, BGM_LIST_MAX> bgmVolFadeTo{};
    std::array<float, BGM_LIST_MAX> bgmFadeTime{};
    std::array<float, BGM_LIST_MAX> bgmFadeVol{};

    Engine::GameObject* audioShot = nullptr;
    std::array<const Engine::AudioClip*, SHOT_LIST_MAX> shotClipList{};
    std::array<std::string, SHOT_LIST_MAX> shotFilenameList{};
    std::array<float, SHOT_LIST_MAX> shotPlayTimeList{};

    std::array<Engine::GameObject*, LOOP_LIST_MAX> audioLoop{};
    std::array<float, LOOP_LIST_MAX> loopVolFadeTo{};
    std::array<float, LOOP_LIST_MAX> loopFadeTime{};
    std::array<float, LOOP_LIST_MAX> loopFadeVol{};

    int updateCount = 0;  // frames ticked so far

private:
    // The ready slot of filename, or -1.
    int ReadySlot(const std::string& filename) const;
    void ApplyBgmVolume(int slot);

    // Sources of the objects above, looked up once.
    std::array<Engine::AudioSource*, BGM_LIST_MAX> bgmSource_{};
    Engine::AudioSource* shotSource_ = nullptr;
    std::array<Engine::AudioSource*, LOOP_LIST_MAX> loopSource_{};
    // Used only when no application runs (a bare unit of code): the objects
    // need a scene to live in.
    std::unique_ptr<Engine::Scene> ownScene_;
};

}  // namespace Quorbel
