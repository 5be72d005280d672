#pragma once

namespace Quorbel {

// The one audio manager of the game: music in five slots, one-shot effects and
// managed sounds, under two master volumes. It is not ticked by the engine; the
// controller of the current scene calls Update once per frame.
//
// This holds the manager's constants, master volumes and frame hook; the sound
// slots, loads and fades come with the music and effects.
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

    static AudioCtrl& GetInstance();

    // The per-frame work: taking up finished loads and stepping fades.
    void Update();

    float bgmMasterVolume = 1;
    float seMasterVolume = 1;
    int updateCount = 0;  // frames ticked so far
};

}  // namespace Quorbel
