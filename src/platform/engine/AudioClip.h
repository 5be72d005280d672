#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A decoded sound by its resource path ("Audios/SeEscape" -> .ogg or .wav).
// Clips belong to the sound device of the running application and stay valid
// while it lives.
struct AudioClip {
    std::string path;
    float length = 0;             // seconds
    std::shared_ptr<void> data;   // the backend's decoded samples

    // Loads (once) and returns the clip, nullptr with one log line when missing.
    static const AudioClip* Load(std::string_view path);
};

}  // namespace Engine
