#pragma once
#include <vector>

namespace Quorbel {

// The frame timer every animated controller owns. Once per frame, before
// anything reads it, PreUpdate turns the engine's frame time into a whole
// number of fixed 20 ms steps (mUpdateFlame) and counts the timer slots down in
// real seconds, each stopping at 0.
class UpdateCtrl {
public:
    explicit UpdateCtrl(int count);

    void PreUpdate();

    float mDeltaTime = 0;     // frame time not yet turned into steps; below one step after PreUpdate
    int mUpdateFlame = 0;     // steps credited this frame
    std::vector<float> mTimer;  // the timer slots, seconds; sized once at construction
    int timerCount = 0;
};

}  // namespace Quorbel
