#include "platform/sdl/SdlMusicStream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <memory>

#include "platform/engine/Log.h"

namespace Engine::MusicStream {
namespace {

constexpr int BIG_ENDIAN_OUTPUT = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;

struct Stream {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* convert = nullptr;
    bool loop = false;
    bool ended = false;
    char pcm[4096];

    ~Stream() {
        if (convert) SDL_FreeAudioStream(convert);
        if (fileOpen) ov_clear(&file);
    }

    // Fills `len` bytes of mixer output; silence once a non-looping file is over.
    void Fill(Uint8* out, int len) {
        int got = 0;
        bool seekedEmpty = false;  // a looping file that yields nothing must not spin
        while (got < len) {
            const int n = SDL_AudioStreamGet(convert, out + got, len - got);
            if (n > 0) {
                got += n;
                seekedEmpty = false;
                continue;
            }
            if (ended) break;
            int section = 0;
            const long r = ov_read(&file, pcm, sizeof pcm, BIG_ENDIAN_OUTPUT, 2, 1, &section);
            if (r == OV_HOLE) continue;
            if (r > 0) {
                SDL_AudioStreamPut(convert, pcm, static_cast<int>(r));
                seekedEmpty = false;
                continue;
            }
            if (r == 0 && loop && !seekedEmpty && ov_pcm_seek(&file, 0) == 0) {
                seekedEmpty = true;
                continue;
            }
            ended = true;
            SDL_AudioStreamFlush(convert);
        }
        if (got < len) std::memset(out + got, 0, static_cast<size_t>(len - got));
    }
};

void Effect(int, void* stream, int len, void* udata) { static_cast<Stream*>(udata)->Fill(static_cast<Uint8*>(stream), len); }

void Done(int, void* udata) { delete static_cast<Stream*>(udata); }

}  // namespace

bool Probe(const std::string& file, float& seconds) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const double total = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (total < 0) return false;
    seconds = static_cast<float>(total);
    return true;
}

bool Attach(int channel, const std::string& file, bool loop) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
    auto stream = std::make_unique<Stream>();
    if (ov_fopen(file.c_str(), &stream->file) != 0) {
        Log::Error("Audio: cannot stream \"" + file + "\"");
        return false;
    }
    stream->fileOpen = true;
    const vorbis_info* info = ov_info(&stream->file, -1);
    if (!info) return false;
    stream->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                         format, static_cast<Uint8>(channels), rate);
    if (!stream->convert) {
        Log::Error(std::string("Audio: no converter for \"") + file + "\": " + SDL_GetError());
        return false;
    }
    stream->loop = loop;
    if (Mix_RegisterEffect(channel, Effect, Done, stream.get()) == 0) return false;
    stream.release();  // Done frees it when the channel halts
    return true;
}

}  // namespace Engine::MusicStream
