#pragma once

namespace Engine {

class SdlMixer;

// Process-wide set-up of SDL's parts, counted so that several applications in
// one process (tests) share them and the last one out shuts them down.
class SdlRuntime {
public:
    // The mixer on the audio device (SDL's dummy driver when there is none);
    // nullptr when not even that opens. The last release closes the device.
    static SdlMixer* AcquireMixer();
    static void ReleaseMixer();
    // Whether the mixer had to fall back to the dummy driver.
    static bool mixerIsDummy();
    // For a process that ends with its last mixer user (the game binary): the
    // real device is then left open, silent, for the system to close with the
    // process, since SDL's own close waits two buffer lengths (about 70 ms) for
    // the sound to drain. Any other process closes it at its last release (a
    // test's disk driver writes out its file then).
    static void LeaveMixerToProcessEnd();

    // Fonts and image loaders (no display needed).
    static bool AcquireMedia();
    static void ReleaseMedia();

    // Video for the window backend.
    static bool AcquireVideo();
    static void ReleaseVideo();
};

}  // namespace Engine
