#pragma once
#include <array>
#include <string>

namespace Quorbel {

// The player's record over all stages. Counters stop at the top of the int
// range (SaveData::AddSaturating).
struct PlayerRecord {
    static constexpr int RANK_MAX = 11;  // tree ranks 0 to 10

    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;

    int stagePlayed = 0;   // stages started (the tutorial included)
    int stageCleared = 0;  // stages won
    int catchNormal = 0;   // ordinary insects caught
    int catchRare = 0;     // rare insects caught
    int comboBest = 0;     // longest chain of catches in one stage
    int escapes = 0;       // insects that escaped
    int playSeconds = 0;   // time spent in play, whole seconds
    std::array<int, RANK_MAX> bestScore{};  // best score of a stage played on each tree rank
};

// The members added to the save file after the first release's ones, in file
// order. They are written after the book entries, so a reader that knows only
// the earlier members reads a newer file unchanged, and an older file, which
// lacks them, leaves them at their defaults: settings off, a zero record.
template <class Data, class F>
void ForEachAddedField(Data& d, F&& f) {
    f("isHint", d.isHint);
    f("isRelaxMode", d.isRelaxMode);
    f("recStagePlayed", d.record.stagePlayed);
    f("recStageCleared", d.record.stageCleared);
    f("recCatchNormal", d.record.catchNormal);
    f("recCatchRare", d.record.catchRare);
    f("recComboBest", d.record.comboBest);
    f("recEscapes", d.record.escapes);
    f("recPlaySeconds", d.record.playSeconds);
    for (int i = 0; i < PlayerRecord::RANK_MAX; ++i)
        f("recBestScore" + std::to_string(i), d.record.bestScore[i]);
}

}  // namespace Quorbel
