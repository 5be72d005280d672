#include "core/InputCtrl.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"

namespace Quorbel {

InputCtrl::InputCtrl() { mRaycastResult.reserve(32); }
InputCtrl::~InputCtrl() = default;

void InputCtrl::Update() {
    isInputDown = isInputOn = isInputUp = isInputTap = isInputLongTap = false;
    using Engine::Input;
    if (!Input::mousePresent()) {
        if (Input::touchCount() <= 0) return;
        const Engine::Touch t = Input::GetTouch(0);  // further fingers are ignored
        const Engine::Vector3 pos{t.position.x, t.position.y, 0};
        switch (t.phase) {
            case Engine::TouchPhase::Began:
                mInputPos = pos;
                MouseDownProc();
                break;
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                mInputPos = pos;
                MouseOnProc();
                break;
            case Engine::TouchPhase::Ended:
                mInputPos = pos;
                MouseUpProc();
                break;
            case Engine::TouchPhase::Canceled:
                break;
        }
        return;
    }
    const Engine::Vector3 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        mInputPos = pos;
        MouseDownProc();
    }
    if (Input::GetMouseButton(0)) {
        mInputPos = pos;
        MouseOnProc();
    }
    if (Input::GetMouseButtonUp(0)) {
        mInputPos = pos;
        MouseUpProc();
    }
}

Engine::GameObject* InputCtrl::HitTest(bool& hitUi) {
    hitUi = false;
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (!scene) return nullptr;
    Engine::EventSystem::RaycastAll(*scene, {mInputPos.x, mInputPos.y}, mRaycastResult);
    if (mRaycastResult.empty()) return nullptr;
    hitUi = true;
    Engine::GameObject* obj = mRaycastResult.front().gameObject;
    Engine::Log::Write("EventSystemHit:" + obj->name);
    return obj;
}

void InputCtrl::RayHitBoard(Engine::GameObject*& hit) {
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    Engine::Camera* cam = Engine::Camera::main();
    if (!scene || !cam) return;
    mInputRay = cam->ScreenPointToRay(mInputPos);
    const Engine::RaycastHit2D rh = Engine::Physics2D::Raycast(
        *scene, {mInputRay.origin.x, mInputRay.origin.y}, {mInputRay.direction.x, mInputRay.direction.y});
    if (!rh) return;
    hit = rh.collider->gameObject();
    Engine::Log::Write("RayHit:" + hit->name);
}

void InputCtrl::MouseDownProc() {
    mObjDown = nullptr;
    mObjUp = nullptr;
    mCountOn = 0;
    mInputPosList[0] = mInputPos;
    mInputPosCount = 1;
    bool hitUi = false;
    mObjDown = HitTest(hitUi);
    if (hitUi) return;  // touches that begin on the interface never reach the board
    Engine::Log::Write("MouseButtonDown");
    isInputDown = true;
    RayHitBoard(mObjDown);
}

void InputCtrl::MouseOnProc() {
    isInputOn = true;
    mCountOn = std::min(mCountOn + Engine::Time::deltaTime(), COUNT_ON_MAX);
    if (mInputPosCount >= INPUT_POS_LIST_MAX) {
        for (int i = 1; i < INPUT_POS_LIST_MAX; ++i) mInputPosList[i - 1] = mInputPosList[i];
        mInputPosCount = INPUT_POS_LIST_MAX - 1;
    }
    mInputPosList[mInputPosCount++] = mInputPos;
}

void InputCtrl::MouseUpProc() {
    mObjUp = nullptr;
    Engine::Log::Write("MouseButtonUp");
    isInputUp = true;
    bool hitUi = false;
    mObjUp = HitTest(hitUi);
    if (!hitUi) RayHitBoard(mObjUp);
    if (mObjDown == mObjUp) {
        if (mCountOn <= LONG_TAP_TIME) {
            isInputTap = true;
            Engine::Log::Write("MouseButtonTap");
        } else {
            isInputLongTap = true;
            Engine::Log::Write("MouseButtonLongTap");
        }
    }
    const int c = mInputPosCount;
    mFlickPower = c >= 2 ? (mInputPosList[c - 1] - mInputPosList[0]) / static_cast<float>(c) : Engine::Vector3{};
}

}  // namespace Quorbel
