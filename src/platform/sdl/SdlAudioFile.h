#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::AudioFile {

// The one format the mixer plays and every clip is decoded to: interleaved
// 16-bit stereo (native byte order, AUDIO_S16SYS) at 44.1 kHz. The audio device
// is opened in it too (SDL converts for the hardware when that differs), so a
// clip decodes without a device open.
constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

// SDL picks its format converters at the first conversion, without a lock:
// every conversion first calls this, which makes that first one once.
void PrepareConversion();

// Decodes an Ogg Vorbis or a WAV file whole into the mixer's format. On failure
// `error` says why.
bool Decode(const std::string& file, std::vector<int16_t>& samples, std::string& error);

}  // namespace Engine::AudioFile
