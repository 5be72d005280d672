/*
 * Writes a 44-byte header and then the samples straight from memory, so the numbers take the
 * machine's byte order, and RIFF expects little-endian.
 */
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// Writes a 16-bit PCM WAV of the given samples (interleaved when stereo).
inline void WriteWav(const std::string& file, int rate, int channels, const std::vector<int16_t>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, 44 - 8 = 36: 100 samples make 200 data bytes
    // and 236 here.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

}  // namespace testsupport
