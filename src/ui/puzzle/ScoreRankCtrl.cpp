/*
 * Writes the saved scores into the rank lines and swaps two lamp sprites on a timer while a line
 * is highlighted. Initialize has to run first: it looks up the objects and sets saveData, without
 * which SetScore returns at once. FocusScore and StopFocus set the state that Update reads, and
 * Update alternates between states 10 and 11. InsertScore touches nothing but the caller's array,
 * and its result, -1 included, fits FocusScore's argument.
 */
#include "ui/puzzle/ScoreRankCtrl.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/SaveDataCtrl.h"

namespace {
template <class T>
T* FindUnder(const Engine::GameObject& root, std::string_view path) {
    Engine::GameObject* o = root.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void ScoreRankCtrl::Initialize() {
    Engine::GameObject& self = *gameObject();
    ScoreFocus = self.Find("PnlRanking/ScoreFocus");
    for (int i = 0; i < SCORE_RANK_MAX; ++i)
        TextScoreRank[i] = FindUnder<Engine::Text>(self, "PnlRanking/TexScoreRank" + std::to_string(i));
    ImgLightL = FindUnder<Engine::Image>(self, "PnlRanking/ScoreFocus/ImgLightL");
    ImgLightR = FindUnder<Engine::Image>(self, "PnlRanking/ScoreFocus/ImgLightR");
    updateCtrl = Quorbel::UpdateCtrl(1);
    saveDataCtrl = &Quorbel::SaveDataCtrl::GetInstance();
    saveData = &saveDataCtrl->saveData;
    stateUpdate = 0;
}

void ScoreRankCtrl::Update() {
    updateCtrl.PreUpdate();
    const char* left = nullptr;
    const char* right = nullptr;
    switch (stateUpdate) {
        case 10:
            // FocusScore zeroes this timer, so the first swap comes with the next update and later
            // ones after LIGHT_SWAP_TIME.
            if (updateCtrl.mTimer[0] > 0) return;
            left = "Sprites/Score/ScoreLightEff0";
            right = "Sprites/Score/ScoreLightEff1";
            stateUpdate = 11;
            break;
        case 11:
            if (updateCtrl.mTimer[0] > 0) return;
            left = "Sprites/Score/ScoreLightEff1";
            right = "Sprites/Score/ScoreLightEff0";
            stateUpdate = 10;
            break;
        default:
            return;
    }
    if (ImgLightL) ImgLightL->SetSprite(left);
    if (ImgLightR) ImgLightR->SetSprite(right);
    updateCtrl.mTimer[0] = LIGHT_SWAP_TIME;
}

void ScoreRankCtrl::SetScore() {
    if (!saveData) return;
    for (int i = 0; i < SCORE_RANK_MAX; ++i) {
        if (!TextScoreRank[i]) continue;
        // A place no stage has reached yet (every stage scores above 0) reads
        // as empty rather than as a score of 0.
        if (saveData->score[i] <= 0) {
            TextScoreRank[i]->text = EMPTY_SCORE;
            continue;
        }
        char buf[16];
        // to_chars writes no terminating zero, so the text is cut at `end`; on an error the range
        // is empty. Sixteen characters hold a 32-bit int, which needs at most 11.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, saveData->score[i]);
        TextScoreRank[i]->text.assign(buf, ec == std::errc() ? end : buf);
    }
}

void ScoreRankCtrl::FocusScore(int idx) {
    if (idx < 0) {
        StopFocus();
        return;
    }
    if (ScoreFocus) {
        ScoreFocus->SetActive(true);
        // Lines lie 130 apart: idx 0 puts the frame at y 255, idx 4 at -265.
        ScoreFocus->transform.localPosition = {0, 255.0f - 130.0f * static_cast<float>(idx), 0};
    }
    updateCtrl.mTimer[0] = 0;
    stateUpdate = 10;
}

void ScoreRankCtrl::StopFocus() {
    if (ScoreFocus) ScoreFocus->SetActive(false);
    stateUpdate = 0;
}

int ScoreRankCtrl::InsertScore(std::array<int, SCORE_RANK_MAX>& score, int new_score) {
    for (int i = 0; i < SCORE_RANK_MAX; ++i) {
        // An equal score keeps its higher place: 40 entered into 50, 40, 30, 20, 10 lands at index
        // 2 and gives 50, 40, 40, 30, 20.
        if (score[i] >= new_score) continue;
        // Runs from the bottom up so that an entry is copied before it is overwritten.
        for (int j = SCORE_RANK_MAX - 1; j > i; --j) score[j] = score[j - 1];
        score[i] = new_score;
        return i;
    }
    return -1;
}
