#pragma once

namespace Engine {

// Process-wide set-up of SDL's parts, counted so that several applications in
// one process (tests) share them and the last one out shuts them down.
class SdlRuntime {
public:
    // The mixer: on the real audio device, or on SDL's dummy driver (headless
    // runs decode clips but play nothing). False when no device opens.
    static bool AcquireMixer(bool dummy);
    static void ReleaseMixer();
    static bool mixerIsDummy();

    // Fonts and image loaders (no display needed).
    static bool AcquireMedia();
    static void ReleaseMedia();

    // Video for the window backend.
    static bool AcquireVideo();
    static void ReleaseVideo();
};

}  // namespace Engine
