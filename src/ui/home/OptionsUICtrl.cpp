/*
 * Shows the language, hint and relax settings, the relax badge and finish button, and the player's
 * record window. Start fetches the save data and collects the record's text rows, so it has to run
 * before OpenRecord can fill them. Settings flow one way here: ShowSettings puts saved values on
 * the controls and the Is...On methods report the toggles' state, but nothing is written back to
 * the save data. Links that are missing are skipped.
 */
#include "ui/home/OptionsUICtrl.h"

#include <string>

#include "platform/engine/Binder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "save/SaveDataCtrl.h"
#include "text/LocalizeCtrl.h"

namespace {

// The chosen language's button stands out; the other is dimmed.
const Engine::Color CHOSEN{1, 1, 1, 1};
const Engine::Color NOT_CHOSEN{0.55f, 0.55f, 0.55f, 1};

// The label is looked for under the toggle's second child, so the order of the children matters;
// with fewer than two nothing is written.
void WriteToggleLabel(Engine::Toggle* toggle) {
    if (!toggle) return;
    const auto& children = toggle->transform().children();
    if (children.size() > 1)
        if (auto* label = children[1]->gameObject()->GetComponentInChildren<Engine::Text>(true))
            label->text = toggle->isOn() ? "ON" : "OFF";
}

// Texts are taken by child position, so the children must stand in the order FillRecord writes
// them. Surplus children are ignored, and places without a child or a Text keep their previous
// value.
template <size_t N>
void TakeTexts(Engine::GameObject* parent, std::array<Engine::Text*, N>& out) {
    if (!parent) return;
    const auto& children = parent->transform.children();
    for (size_t i = 0; i < N && i < children.size(); ++i)
        out[i] = children[i]->gameObject()->GetComponent<Engine::Text>();
}

}  // namespace

void OptionsUICtrl::Bind(Engine::Binder& b) {
    b.Link("LanguageJpButton", LanguageJpButton);
    b.Link("LanguageEnButton", LanguageEnButton);
    b.Link("HintToggle", HintToggle);
    b.Link("RelaxToggle", RelaxToggle);
    b.Link("SettingsWindow", SettingsWindow);
    b.Link("RecordWindow", RecordWindow);
    b.Link("RecordValues", RecordValues);
    b.Link("RecordBestScores", RecordBestScores);
    b.Link("RelaxBadge", RelaxBadge);
    b.Link("HintImage", HintImage);
    b.Link("ButtonRelaxFinish", ButtonRelaxFinish);
}

void OptionsUICtrl::Start() {
    saveData = &Quorbel::SaveDataCtrl::GetInstance().saveData;
    TakeTexts(RecordValues, recordValueTexts);
    TakeTexts(RecordBestScores, bestScoreTexts);
}

void OptionsUICtrl::Update() {
    // The badge follows the setting; it sits on the home screen and shows with it.
    const bool relax = saveData && saveData->isRelaxMode;
    // Compared first, so SetActive is called on a change and not every frame. Without save data
    // the badge is hidden.
    if (RelaxBadge && RelaxBadge->activeSelf() != relax) RelaxBadge->SetActive(relax);
}

void OptionsUICtrl::ShowSettings(const Quorbel::SaveData& data) {
    // Any language other than Japanese highlights the English button.
    const bool jp = data.Language == Quorbel::LocalizeCtrl::LANGUAGE_JP;
    if (LanguageJpButton) LanguageJpButton->color = jp ? CHOSEN : NOT_CHOSEN;
    if (LanguageEnButton) LanguageEnButton->color = jp ? NOT_CHOSEN : CHOSEN;
    // Set without notification, so that showing a saved value does not run the handlers meant for
    // the player's own taps. The labels therefore need the explicit SetDispToggles call below.
    if (HintToggle) HintToggle->SetIsOnWithoutNotify(data.isHint);
    if (RelaxToggle) RelaxToggle->SetIsOnWithoutNotify(data.isRelaxMode);
    SetDispToggles();
}

// A missing toggle reads as off.
bool OptionsUICtrl::IsHintToggleOn() const { return HintToggle && HintToggle->isOn(); }
bool OptionsUICtrl::IsRelaxToggleOn() const { return RelaxToggle && RelaxToggle->isOn(); }

void OptionsUICtrl::SetDispToggles() {
    WriteToggleLabel(HintToggle);
    WriteToggleLabel(RelaxToggle);
}

void OptionsUICtrl::OpenRecord(const Quorbel::PlayerRecord& record) {
    if (!RecordWindow) return;
    // Its dimming covers the screen as the settings window's does.
    auto* from = SettingsWindow ? SettingsWindow->GetComponent<Engine::RectTransform>() : nullptr;
    if (auto* to = RecordWindow->GetComponent<Engine::RectTransform>(); from && to) to->sizeDelta = from->sizeDelta;
    RecordWindow->SetActive(true);
    FillRecord(record);
}

void OptionsUICtrl::CloseRecord() {
    if (RecordWindow) RecordWindow->SetActive(false);
}

bool OptionsUICtrl::IsRecordOpen() const { return RecordWindow && RecordWindow->activeSelf(); }

void OptionsUICtrl::FillRecord(const Quorbel::PlayerRecord& r) {
    // Whole minutes, the leftover seconds dropped: 7384 seconds give 123 minutes, shown as 2 hours
    // and 3 minutes.
    const int minutes = r.playSeconds / 60;
    // The order is that of the children of RecordValues. The third row is the total and includes
    // the rare catches of the fourth: 10 normal and 3 rare show as 13, then 3.
    const std::string values[RECORD_ROWS] = {
        std::to_string(r.stagePlayed),
        std::to_string(r.stageCleared),
        std::to_string(r.catchNormal + r.catchRare),
        std::to_string(r.catchRare),
        std::to_string(r.comboBest),
        std::to_string(r.escapes),
        Quorbel::TrFormat("RecordTimeValue", {std::to_string(minutes / 60), std::to_string(minutes % 60)},
                          "{0}じかん {1}ふん"),
    };
    for (int i = 0; i < RECORD_ROWS; ++i)
        if (recordValueTexts[i]) recordValueTexts[i]->text = values[i];
    // Index 0 holds rank 1, hence the i + 1 in the label.
    for (int i = 0; i < Quorbel::PlayerRecord::RANK_MAX; ++i)
        if (bestScoreTexts[i])
            bestScoreTexts[i]->text = Quorbel::TrFormat("RecordBestRow", {std::to_string(i + 1)}, "ランク{0}") +
                                      "  " + std::to_string(r.bestScore[i]);
}

void OptionsUICtrl::ShowFinishButton(bool show) {
    if (ButtonRelaxFinish) ButtonRelaxFinish->SetActive(show);
}
