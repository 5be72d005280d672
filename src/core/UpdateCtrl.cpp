#include "core/UpdateCtrl.h"

#include "core/QuorbelSystem.h"
#include "platform/engine/Time.h"

namespace Quorbel {

UpdateCtrl::UpdateCtrl(int count) : mTimer(count > 0 ? count : 0, 0.0f), timerCount(count > 0 ? count : 0) {}

void UpdateCtrl::PreUpdate() {
    const float d = Engine::Time::deltaTime();

    mDeltaTime += d;
    mUpdateFlame = 0;
    if (mDeltaTime >= QuorbelSystem::mTimePerFlame) {
        // Repeated subtraction rather than a division, so the remainder carried
        // to the next frame is the one the step sequence was built on.
        int n = 0;
        while (mDeltaTime >= QuorbelSystem::mTimePerFlame) {
            mDeltaTime -= QuorbelSystem::mTimePerFlame;
            ++n;
        }
        mUpdateFlame = n;
    }

    // Slots follow real frame time, not the quantised steps.
    for (int i = 0; i < timerCount; ++i) {
        mTimer[i] -= d;
        if (mTimer[i] < 0) mTimer[i] = 0;
    }
}

}  // namespace Quorbel
