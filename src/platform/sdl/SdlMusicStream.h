#pragma once
#include <string>

namespace Engine {

// Music played straight from its Ogg Vorbis file instead of decoded whole: a
// mixer channel plays a short looping silence and an effect on that channel
// replaces each buffer with the next stretch of the file, decoded and resampled
// to the mixer's format on the audio thread. Several streams can sound at once
// (a cross-fade), each with its channel's exact volume.
namespace MusicStream {

// Reads the file's headers only; false when it is not an Ogg Vorbis file.
bool Probe(const std::string& file, float& seconds);

// Starts the file on `channel` (already playing `silence`, looping); the decoder
// goes with the channel when it is halted.
bool Attach(int channel, const std::string& file, bool loop);

}  // namespace MusicStream
}  // namespace Engine
