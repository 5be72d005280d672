// The insect timer circle of PuzzleUICtrl: the ring that runs down over the
// insect to catch next, with the bomb in its middle.
#include "actors/BombCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/puzzle/PuzzleUICtrl.h"

namespace {
void ShowImage(Engine::Image* img, bool on) {
    if (img) img->gameObject()->SetActive(on);
}
// Null stands for a missing image as well as for an image whose object carries no BombCtrl, so one
// test at the call covers both.
BombCtrl* BombOf(Engine::Image* img) { return img ? img->gameObject()->GetComponent<BombCtrl>() : nullptr; }
}  // namespace

void PuzzleUICtrl::ActivateInsectTimer(Vector3 pos, float scale) {
    if (InsectTimer) {
        InsectTimer->SetActive(true);
        InsectTimer->transform.localPosition = pos;
        // A scale of 0.4 gives a circle scale of 1 in x and y; z is held at 1.
        InsectTimer->transform.localScale = {scale * 2.5f, scale * 2.5f, 1};
    }
    if (BombCtrl* bomb = BombOf(CircleBomb)) bomb->ActivateBomb();
    // BreakInsectTimer switches the bar and the board off, so the next activation has to bring
    // them back.
    ShowImage(CircleBar, true);
    ShowImage(CircleBoard, true);
}

void PuzzleUICtrl::SetInsectTimerPos(Vector3 pos) {
    if (InsectTimer) InsectTimer->transform.localPosition = pos;
}

void PuzzleUICtrl::SetInsectTimerProgress(float progress) {
    if (CircleBar) CircleBar->fillAmount = progress;
}

void PuzzleUICtrl::BreakInsectTimer() {
    if (BombCtrl* bomb = BombOf(CircleBomb)) bomb->ExplodeBomb();
    // InsectTimer itself stays on here; it goes off in DeactivateInsectTimer, once
    // IsEndInsectTimer reports the blast over.
    ShowImage(CircleBar, false);
    ShowImage(CircleBoard, false);
}

bool PuzzleUICtrl::IsEndInsectTimer() const {
    const BombCtrl* bomb = BombOf(CircleBomb);
    // A missing bomb counts as ended, so a caller polling for the end is not kept waiting.
    return !bomb || bomb->IsIdleBomb();
}

void PuzzleUICtrl::DeactivateInsectTimer() {
    if (InsectTimer) InsectTimer->SetActive(false);
}
