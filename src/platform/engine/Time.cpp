/*
 * Advances a frame clock and gives static access to the current one, which is held by pointer and
 * not owned.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {
namespace {
FrameClock fallbackClock;
FrameClock* currentClock = &fallbackClock;
}  // namespace

void FrameClock::Advance(float seconds) {
    // A negative step counts as zero, so time never runs backwards, though the frame is still
    // counted.
    if (seconds < 0) seconds = 0;
    // After a 2 second pause the game sees about 0.33 seconds, while realtimeSinceStartup grows by
    // the full 2.
    deltaTime = std::min(seconds, MAX_DELTA_TIME);
    time += deltaTime;
    realtimeSinceStartup += seconds;
    ++frameCount;
}

float Time::deltaTime() { return currentClock->deltaTime; }
double Time::time() { return currentClock->time; }
double Time::realtimeSinceStartup() { return currentClock->realtimeSinceStartup; }
int Time::frameCount() { return currentClock->frameCount; }
int Time::targetFrameRate() { return currentClock->targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { currentClock->targetFrameRate = fps; }
void Time::Use(FrameClock* clock) { currentClock = clock ? clock : &fallbackClock; }
FrameClock* Time::Current() { return currentClock; }

}  // namespace Engine
