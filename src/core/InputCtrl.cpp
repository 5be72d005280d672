/*
 * Samples the pointer once per frame and raises flags that last until the next Update. Update
 * takes the mouse if there is one, otherwise the first touch, stores its position and calls the
 * down, held or up handler. The down handler records what was hit, the held handler gathers time
 * and positions, and the up handler compares both ends to tell a tap from a long tap. The handlers
 * work from mInputPos, so it must be set before they run.
 */
#include "core/InputCtrl.h"

#include <algorithm>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Quorbel {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;

InputCtrl::InputCtrl() { mRaycastResult.reserve(32); }

void InputCtrl::Update() {
    isInputDown_ = isInputOn_ = isInputUp_ = isInputTap_ = isInputLongTap_ = false;

    if (Input::mousePresent()) {
        // Desktop: the left mouse button stands in for the finger.
        if (Input::GetMouseButtonDown(0)) {
            mInputPos = Input::mousePosition();
            MouseDownProc();
        }
        // Not an else branch: if press and hold are reported in one frame, both handlers run, and
        // the press must come first because it resets the time and history extended here.
        if (Input::GetMouseButton(0)) {
            mInputPos = Input::mousePosition();
            MouseOnProc();
        }
        if (Input::GetMouseButtonUp(0)) {
            mInputPos = Input::mousePosition();
            MouseUpProc();
        }
        return;
    }

    if (Input::touchCount() <= 0) return;
    const Engine::Touch touch = Input::GetTouch(0);  // later fingers are ignored
    mInputPos = {touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
        case TouchPhase::Began: MouseDownProc(); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: MouseOnProc(); break;
        case TouchPhase::Ended: MouseUpProc(); break;
        // A cancelled touch raises no flag, so it can't end as a tap.
        case TouchPhase::Canceled: break;
    }
}

Engine::GameObject* InputCtrl::UiHit() {
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (!scene) return nullptr;
    mPointerEventData.position = {mInputPos.x, mInputPos.y};
    Engine::EventSystem::RaycastAll(*scene, mPointerEventData.position, mRaycastResult);
    if (mRaycastResult.empty()) return nullptr;
    Engine::GameObject* hit = mRaycastResult.front().gameObject;
    Engine::Log::Write("EventSystemHit:" + hit->name);
    return hit;
}

Engine::GameObject* InputCtrl::ColliderHit() {
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    Engine::Camera* cam = Engine::Camera::main();
    if (!scene || !cam) return nullptr;
    mInputRay = cam->ScreenPointToRay(mInputPos);
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(
        *scene, {mInputRay.origin.x, mInputRay.origin.y}, {mInputRay.direction.x, mInputRay.direction.y});
    if (!hit) return nullptr;
    Engine::Log::Write("RayHit:" + hit.collider->gameObject()->name);
    return hit.collider->gameObject();
}

// Starts a new gesture. A press on a UI element is kept in mObjDown but leaves isInputDown_ false;
// the held and up flags are still raised for it.
void InputCtrl::MouseDownProc() {
    mObjDown = nullptr;
    mObjUp = nullptr;
    mCountOn = 0;
    mInputPosList[0] = mInputPos;
    mInputPosCount = 1;

    // Touches that begin on the interface never reach the board.
    if ((mObjDown = UiHit())) return;
    Engine::Log::Write("MouseButtonDown");
    isInputDown_ = true;
    mObjDown = ColliderHit();
}

void InputCtrl::MouseOnProc() {
    isInputOn_ = true;
    mCountOn = std::min(mCountOn + Engine::Time::deltaTime(), HOLD_TIME_CAP);
    // When the list is full, entries 1 to 5 move to 0 to 4 and the new position takes index 5, so
    // the list holds the latest six, oldest first.
    if (mInputPosCount >= INPUT_POS_LIST_MAX) {
        for (int i = 1; i < INPUT_POS_LIST_MAX; ++i) mInputPosList[i - 1] = mInputPosList[i];
        mInputPosCount = INPUT_POS_LIST_MAX - 1;
    }
    mInputPosList[mInputPosCount++] = mInputPos;
}

void InputCtrl::MouseUpProc() {
    mObjUp = nullptr;
    Engine::Log::Write("MouseButtonUp");
    isInputUp_ = true;

    mObjUp = UiHit();
    if (!mObjUp) mObjUp = ColliderHit();

    // Two null hits also match, so pressing and releasing over nothing counts as a tap. Movement
    // in between is not considered.
    if (mObjDown == mObjUp) {
        if (mCountOn <= TAP_TIME_MAX) {
            isInputTap_ = true;
            Engine::Log::Write("MouseButtonTap");
        } else {
            isInputLongTap_ = true;
            Engine::Log::Write("MouseButtonLongTap");
        }
    }

    const int c = mInputPosCount;
    // Mean movement per stored sample: six samples running from x = 0 to x = 60 give 60 / 6 = 10.
    // A single sample gives zero, and the release position is not added to the list.
    mFlickPower = c >= 2 ? (mInputPosList[c - 1] - mInputPosList[0]) / static_cast<float>(c) : Vector3{};
}

}  // namespace Quorbel
