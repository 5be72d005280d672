/*
 * Streams an Ogg Vorbis file as 16-bit stereo at the mixer's rate. Open sets up the decoder and an
 * SDL converter and fills the first stretch; after that each Read tops the converter up through
 * Fill and takes converted frames out of it. Converted audio waits in the converter between calls,
 * so the file can be over while there is still sound to read.
 */
#include "platform/sdl/SdlMusicStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudioFile.h"

namespace Engine {
namespace {
constexpr int BIG_ENDIAN_OUTPUT = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
constexpr int FRAME_BYTES = AudioFile::CHANNELS * sizeof(int16_t);
constexpr int PRIMED_FRAMES = 2048;  // two device buffers
}  // namespace

// Its destructor frees whatever was set up, so Open can return early at any step.
struct MusicStream::Decoder {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* convert = nullptr;
    bool loop = false;
    bool ended = false;
    char pcm[4096];

    ~Decoder() {
        if (convert) SDL_FreeAudioStream(convert);
        if (fileOpen) ov_clear(&file);
    }

    // Decodes until the converter holds `bytes` or the file is over. A looping
    // file goes on from its start without a flush, so the seam has no gap.
    void Fill(int bytes) {
        // Set by a rewind and cleared by decoded data, so a second end of file with nothing in
        // between ends the stream.
        bool seekedEmpty = false;  // a looping file that yields nothing must not spin
        while (!ended && SDL_AudioStreamAvailable(convert) < bytes) {
            int section = 0;
            const long r = ov_read(&file, pcm, sizeof pcm, BIG_ENDIAN_OUTPUT, 2, 1, &section);
            // A hole is a gap in the file's data; decoding carries on after it.
            if (r == OV_HOLE) continue;
            if (r > 0) {
                SDL_AudioStreamPut(convert, pcm, static_cast<int>(r));
                seekedEmpty = false;
                continue;
            }
            // Only a clean end (0) rewinds; other negative results are errors and end even a
            // looping stream.
            if (r == 0 && loop && !seekedEmpty && ov_pcm_seek(&file, 0) == 0) {
                seekedEmpty = true;
                continue;
            }
            ended = true;
            // The resampler holds back some samples while it waits for more input; the flush
            // releases them so the tail is heard.
            SDL_AudioStreamFlush(convert);
        }
    }
};

bool MusicStream::Probe(const std::string& file, float& seconds) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const double total = ov_time_total(&vf, -1);
    ov_clear(&vf);
    // A negative total means the length is unknown, as with a file that can't be seeked; `seconds`
    // is then left untouched.
    if (total < 0) return false;
    seconds = static_cast<float>(total);
    return true;
}

std::unique_ptr<MusicStream> MusicStream::Open(const std::string& file, bool loop) {
    auto d = std::make_unique<Decoder>();
    if (ov_fopen(file.c_str(), &d->file) != 0) {
        Log::Error("Audio: cannot stream \"" + file + "\"");
        return nullptr;
    }
    // Set only after ov_fopen succeeds, since ov_clear must not run on a file that failed to open.
    d->fileOpen = true;
    const vorbis_info* info = ov_info(&d->file, -1);
    if (!info) return nullptr;
    AudioFile::PrepareConversion();
    if (info->channels > 0 && info->channels <= 8 && info->rate > 0)
        d->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                        AUDIO_S16SYS, AudioFile::CHANNELS, AudioFile::RATE);
    if (!d->convert) {
        Log::Error(std::string("Audio: no converter for \"") + file + "\": " + SDL_GetError());
        return nullptr;
    }
    d->loop = loop;
    // Also lets the decoder and the converter take their working memory here
    // rather than on the audio thread.
    d->Fill(PRIMED_FRAMES * FRAME_BYTES);
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(d)));
}

MusicStream::MusicStream(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}

// Defined here because destroying decoder_ needs the complete Decoder, which the header only
// declares.
MusicStream::~MusicStream() = default;

// The decoder finishing isn't enough: the converter must be drained too, or the last stretch would
// be cut off.
bool MusicStream::ended() const { return decoder_->ended && SDL_AudioStreamAvailable(decoder_->convert) == 0; }

int MusicStream::Read(int16_t* out, int frames) {
    decoder_->Fill(frames * FRAME_BYTES);
    const int got = SDL_AudioStreamGet(decoder_->convert, out, frames * FRAME_BYTES);
    // The converter counts bytes and reports errors as -1; callers get whole frames, with 0 for an
    // error.
    return got > 0 ? got / FRAME_BYTES : 0;
}

}  // namespace Engine
