#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "save/PlayerRecord.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace Engine
namespace Quorbel {
class SaveData;
}

// The settings added to the settings window (language, hint, relaxed mode), the
// player's record window reached from it, the home screen's relaxed-mode badge,
// the hint's light flash and the relaxed stage's finish button. It shows what the save data says; the
// home scene controller handles the controls and tells it what to show.
class OptionsUICtrl : public Engine::Behaviour {
public:
    using GameObject = Engine::GameObject;

    static constexpr int RECORD_ROWS = 7;  // played, cleared, caught, rare, combo, escapes, time

    void Bind(Engine::Binder& b) override;
    void Start() override;
    void Update() override;

    // The controls show the saved language, hint and relaxed-mode settings.
    void ShowSettings(const Quorbel::SaveData& data);
    // Writes "ON" or "OFF" beside each toggle; the toggles' states.
    bool IsHintToggleOn() const;
    bool IsRelaxToggleOn() const;
    void SetDispToggles();

    void OpenRecord(const Quorbel::PlayerRecord& record);
    void CloseRecord();
    bool IsRecordOpen() const;
    // The record's texts in the current language (also after a language change).
    void FillRecord(const Quorbel::PlayerRecord& record);

    void ShowFinishButton(bool show);

    // ---- Scene links ----
    Engine::Image* LanguageJpButton = nullptr;
    Engine::Image* LanguageEnButton = nullptr;
    Engine::Toggle* HintToggle = nullptr;
    Engine::Toggle* RelaxToggle = nullptr;
    GameObject* SettingsWindow = nullptr;   // the record window takes its size
    GameObject* RecordWindow = nullptr;
    GameObject* RecordValues = nullptr;     // one text per record row, in row order
    GameObject* RecordBestScores = nullptr; // one text per tree rank
    GameObject* RelaxBadge = nullptr;
    GameObject* HintImage = nullptr;        // the hint's light flash
    GameObject* ButtonRelaxFinish = nullptr;

private:
    Quorbel::SaveData* saveData = nullptr;
    std::array<Engine::Text*, RECORD_ROWS> recordValueTexts{};
    std::array<Engine::Text*, Quorbel::PlayerRecord::RANK_MAX> bestScoreTexts{};
};
