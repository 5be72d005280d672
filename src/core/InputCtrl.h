#pragma once
#include <array>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/EventSystem.h"

namespace Engine {
class GameObject;
}

namespace Quorbel {

// Turns the first touch (or, on the desktop, the left mouse button) into the
// per-frame events the scene controllers read: down, held, up, tap and long tap,
// and what the finger touched: the topmost UI element, else a collider.
class InputCtrl {
public:
    static constexpr int INPUT_POS_LIST_MAX = 6;
    static constexpr float TAP_TIME_MAX = 1.0f;   // seconds held for a tap
    static constexpr float HOLD_TIME_CAP = 10.0f;

    // The pointer handed to every UI hit test.
    struct PointerEventData {
        Engine::Vector2 position;
    };

    InputCtrl();

    void Update();  // once per frame, by the owner, before anything reads the flags

    PointerEventData mPointerEventData;
    std::vector<Engine::RaycastResult> mRaycastResult;
    Engine::GameObject* mObjDown = nullptr;
    Engine::GameObject* mObjUp = nullptr;
    float mCountOn = 0;
    Engine::Ray mInputRay;
    Engine::Vector3 mInputPos;
    Engine::Vector3 mFlickPower;
    int mInputPosCount = 0;
    std::array<Engine::Vector3, INPUT_POS_LIST_MAX> mInputPosList{};

    bool mIsInputDown() const { return isInputDown_; }
    bool mIsInputOn() const { return isInputOn_; }
    bool mIsInputUp() const { return isInputUp_; }
    bool mIsInputTap() const { return isInputTap_; }
    bool mIsInputLongTap() const { return isInputLongTap_; }

    void MouseDownProc();
    void MouseOnProc();
    void MouseUpProc();

private:
    // The topmost UI element at the touch point, nullptr when none; logs the hit.
    Engine::GameObject* UiHit();
    // The collider along the camera ray through the touch point; logs the hit.
    Engine::GameObject* ColliderHit();

    bool isInputDown_ = false;
    bool isInputOn_ = false;
    bool isInputUp_ = false;
    bool isInputTap_ = false;
    bool isInputLongTap_ = false;
};

}  // namespace Quorbel
