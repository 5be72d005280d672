#pragma once

namespace Engine {

// The frame clock of one running application. The backend advances it once per
// frame; the window backend from the real clock, the headless one by the time the
// caller sets.
class FrameClock {
public:
    static constexpr float MAX_DELTA_TIME = 1.0f / 3.0f;

    // Starts a new frame that took `seconds` of real time. The game sees at most
    // MAX_DELTA_TIME of it, so a resumed app doesn't lose its whole absence at once.
    void Advance(float seconds);

    float deltaTime = 0;           // this frame's game time, seconds
    double time = 0;               // game time since start-up, seconds
    double realtimeSinceStartup = 0;
    int frameCount = 0;
    int targetFrameRate = 60;
};

// Static access to the frame clock of the running application, as game code expects.
class Time {
public:
    static float deltaTime();
    static double time();
    static double realtimeSinceStartup();
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Use(FrameClock* clock);  // set by the application (or a test)
    static FrameClock* Current();
};

}  // namespace Engine
