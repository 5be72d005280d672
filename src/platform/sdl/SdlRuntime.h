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

    // Fonts and image loaders (no display needed).
    static bool AcquireMedia();
    static void ReleaseMedia();

    // Video for the window backend.
    static bool AcquireVideo();
    static void ReleaseVideo();
};

}  // namespace Engine
