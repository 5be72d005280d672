#pragma once
#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
struct RaycastResult;
}  // namespace Engine

namespace Quorbel {

// Turns the first touch (or, on the desktop, the left mouse button) into this
// frame's events: down on the board, held, up, tap and long tap, with what the
// touch hit when it went down and when it came up. The owning scene controller
// calls Update once per frame before anything reads the flags.
class InputCtrl {
public:
    static constexpr int INPUT_POS_LIST_MAX = 6;
    static constexpr float LONG_TAP_TIME = 1.0f;  // seconds held beyond which a tap is long
    static constexpr float COUNT_ON_MAX = 10.0f;

    InputCtrl();
    ~InputCtrl();

    void Update();

    // This frame's flags; only Update sets them.
    bool mIsInputDown() const { return isInputDown; }
    bool mIsInputOn() const { return isInputOn; }
    bool mIsInputUp() const { return isInputUp; }
    bool mIsInputTap() const { return isInputTap; }
    bool mIsInputLongTap() const { return isInputLongTap; }

    std::vector<Engine::RaycastResult> mRaycastResult;  // reused for every UI hit test
    Engine::GameObject* mObjDown = nullptr;
    Engine::GameObject* mObjUp = nullptr;
    float mCountOn = 0;
    Engine::Ray mInputRay;
    Engine::Vector3 mInputPos;
    Engine::Vector3 mFlickPower;
    int mInputPosCount = 0;
    std::array<Engine::Vector3, INPUT_POS_LIST_MAX> mInputPosList{};

private:
    void MouseDownProc();
    void MouseOnProc();
    void MouseUpProc();
    // The topmost UI element at the touch point; logs the hit.
    Engine::GameObject* HitTest(bool& hitUi);
    // The 2D collider under the camera ray through the touch point, if any.
    void RayHitBoard(Engine::GameObject*& hit);

    bool isInputDown = false;
    bool isInputOn = false;
    bool isInputUp = false;
    bool isInputTap = false;
    bool isInputLongTap = false;
};

}  // namespace Quorbel
