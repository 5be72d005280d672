#pragma once
#include <array>

#include "core/UpdateCtrl.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Quorbel {
class SaveDataCtrl;
class SaveData;
}  // namespace Quorbel

// A block of the five best scores, best first, with a highlight frame whose two
// lamps blink over a new entry. The block sits in the home screen's score window
// and in the puzzle screen's score result; the interface owning it runs
// Initialize once (while the block is switched on) and refreshes it on showing.
class ScoreRankCtrl : public Engine::Behaviour {
public:
    static constexpr int SCORE_RANK_MAX = 5;
    static constexpr float LIGHT_SWAP_TIME = 0.6f;  // seconds between the lamps' swaps
    static constexpr const char* EMPTY_SCORE = "---";  // a place no stage has reached

    void Update() override;

    void Initialize();
    // Each line shows its stored score.
    void SetScore();
    // idx < 0 hides the frame; otherwise frames line idx and starts the lamps.
    void FocusScore(int idx);
    void StopFocus();

    // Enters new_score into a best-first list: before the first entry strictly
    // lower, the lower ones moving down and the last dropping out. Returns the
    // new entry's place, or -1 when every entry is at least as high (no change).
    static int InsertScore(std::array<int, SCORE_RANK_MAX>& score, int new_score);

    // ---- Looked up under the block ----
    Engine::GameObject* ScoreFocus = nullptr;
    std::array<Engine::Text*, SCORE_RANK_MAX> TextScoreRank{};
    Engine::Image* ImgLightL = nullptr;
    Engine::Image* ImgLightR = nullptr;

    // ---- State ----
    Quorbel::UpdateCtrl updateCtrl{1};
    Quorbel::SaveDataCtrl* saveDataCtrl = nullptr;
    Quorbel::SaveData* saveData = nullptr;
    int stateUpdate = 0;  // 0 lamps still; 10 and 11 the two lamp phases
};
