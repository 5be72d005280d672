/*
 * Turns an Ogg Vorbis or WAV file into 16-bit samples with the mixer's channel count and rate.
 * Decode picks the reader by the file's first bytes, not its extension; either reader loads the
 * whole sound in its own format and passes it to Convert. A failure at any stage returns false
 * with a reason in error, and samples should then be ignored.
 */
#include "platform/sdl/SdlAudioFile.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Engine::AudioFile {
namespace {

// ov_read is told to write in the machine's byte order because its output is passed on as
// AUDIO_S16SYS, which means just that.
constexpr int BIG_ENDIAN_OUTPUT = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;

// Converts whole PCM data to the mixer's format. SDL_AudioCVT rather than an
// SDL_AudioStream: a stream's flush drops the resampler's last stretch, which
// would cut the end of a clip (a 0.4 s clip at 22.05 kHz lost 23 ms).
bool Convert(SDL_AudioFormat format, int channels, int rate, const Uint8* data, size_t bytes,
             std::vector<int16_t>& samples, std::string& error) {
    SDL_AudioCVT cvt;
    // The range check comes first because the channel count is narrowed to 8 bits for SDL.
    if (channels <= 0 || channels > 8 || rate <= 0 ||
        SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, CHANNELS, RATE) < 0) {
        error = std::string("no conversion from its format: ") + SDL_GetError();
        return false;
    }
    // SDL keeps these lengths in an int, so the enlarged buffer must fit in one. With len_mult 8
    // the input may be at most 268435455 bytes.
    if (bytes > static_cast<size_t>(INT32_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        error = "too long";
        return false;
    }
    // The conversion works in place in a buffer len_mult times the input.
    samples.assign((bytes * static_cast<size_t>(cvt.len_mult) + 1) / sizeof(int16_t), 0);
    std::memcpy(samples.data(), data, bytes);
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t frameBytes = CHANNELS * sizeof(int16_t);
    // len_cvt is the length after conversion; if none was needed, the input already has the right
    // format and its own length counts.
    const size_t out = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    // The division drops an incomplete last frame: if CHANNELS is 2, 10 bytes give 2 frames, or 4
    // samples. This also trims the working space the conversion needed.
    samples.resize(out / frameBytes * CHANNELS);
    samples.shrink_to_fit();
    return true;
}

bool IsOgg(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    // A file that can't be opened goes on to the WAV reader, whose SDL error then explains the
    // failure.
    if (!f) return false;
    char magic[4] = {};
    const bool ogg = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "OggS", 4) == 0;
    std::fclose(f);
    return ogg;
}

bool DecodeOgg(const std::string& file, std::vector<int16_t>& samples, std::string& error) {
    // Closes the decoder on every return path. The flag matters because ov_clear may only follow a
    // successful open.
    struct File {
        OggVorbis_File vf{};
        bool open = false;
        ~File() {
            if (open) ov_clear(&vf);
        }
    } f;
    f.open = ov_fopen(file.c_str(), &f.vf) == 0;
    const vorbis_info* info = f.open ? ov_info(&f.vf, -1) : nullptr;
    if (!info) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    // The file's own format first, 16-bit; converted whole afterwards.
    std::vector<Uint8> pcm;
    // Only a hint to avoid regrowth: the total is negative when the length can't be told, and the
    // loop below works without it.
    if (const ogg_int64_t total = ov_pcm_total(&f.vf, -1); total > 0)
        pcm.reserve(static_cast<size_t>(total) * static_cast<size_t>(info->channels) * sizeof(int16_t));
    char block[4096];
    for (;;) {
        int section = 0;
        const long r = ov_read(&f.vf, block, sizeof block, BIG_ENDIAN_OUTPUT, 2, 1, &section);
        if (r == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (r == 0) break;
        if (r < 0) {
            error = "the file is damaged";
            return false;
        }
        // ov_read may return fewer bytes than the block holds, so only r of them are taken.
        pcm.insert(pcm.end(), block, block + r);
    }
    return Convert(AUDIO_S16SYS, info->channels, static_cast<int>(info->rate), pcm.data(), pcm.size(), samples, error);
}

bool DecodeWav(const std::string& file, std::vector<int16_t>& samples, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = Convert(spec.format, spec.channels, spec.freq, buffer, length, samples, error);
    // SDL owns this buffer, and Convert has made its own copy, so it is freed whether or not the
    // conversion worked.
    SDL_FreeWAV(buffer);
    return ok;
}

}  // namespace

void PrepareConversion() {
    // The conversion built here is thrown away: what counts is the setup SDL does while building
    // it. Halving the rate makes it one that resamples, and call_once makes other threads wait
    // until it is finished.
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, RATE / 2, AUDIO_S16SYS, CHANNELS, RATE);
    });
}

bool Decode(const std::string& file, std::vector<int16_t>& samples, std::string& error) {
    samples.clear();
    PrepareConversion();
    return IsOgg(file) ? DecodeOgg(file, samples, error) : DecodeWav(file, samples, error);
}

}  // namespace Engine::AudioFile
