#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A sound by its resource path ("Audios/SeEscape" -> .ogg or .wav): decoded
// samples, or, for music, a file streamed while it plays. Clips belong to the
// sound device of the running application and stay valid while it lives.
struct AudioClip {
    std::string path;
    float length = 0;             // seconds
    std::shared_ptr<void> data;   // the backend's decoded samples (none when streamed)
    std::string streamFile;       // the file a streamed clip plays from

    bool streamed() const { return !streamFile.empty(); }
    bool playable() const { return streamed() || data != nullptr; }

    // Loads (once) and returns the clip, nullptr with one log line when missing.
    static const AudioClip* Load(std::string_view path);
};

}  // namespace Engine
