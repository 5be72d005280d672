/*
 * Adds up the channels that are playing into one 16-bit stereo stream for an SDL audio device. The
 * game's thread sets up channels through the Play, Stop and volume calls, while SDL's audio thread
 * enters through Callback and runs Mix, which has MixChannel add each busy channel to a float sum
 * and then clamps it to 16 bits. Both sides share the channel table and the paused flag, so the
 * game's calls hold the device lock while they touch them. A stream replaced or stopped leaves the
 * table under that lock but is destroyed after it is released.
 */
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlMusicStream.h"

namespace Engine {
namespace {

constexpr int FRAME_BYTES = AudioFile::CHANNELS * sizeof(int16_t);

void Callback(void* mixer, Uint8* out, int len) { static_cast<SdlMixer*>(mixer)->Mix(out, len); }

// The device's lock for the length of a scope (SDL holds it around the callback).
class Locked {
public:
    // Device 0 is a mixer without a device, which has no callback thread to keep out, so locking
    // is skipped.
    explicit Locked(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Locked() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// Returns 0 on failure with the audio subsystem released again, so each successful call is matched
// by the one SDL_QuitSubSystem in the destructor.
SDL_AudioDeviceID OpenDevice(SdlMixer* mixer) {
    AudioFile::PrepareConversion();  // the device may convert for the hardware
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = AudioFile::RATE;
    want.format = AUDIO_S16SYS;
    want.channels = AudioFile::CHANNELS;
    want.samples = SdlMixer::BUFFER_FRAMES;
    want.callback = Callback;
    want.userdata = mixer;
    // No changes allowed: SDL converts for the hardware, so clips decoded in the
    // mixer's format play as they are.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open() {
    std::unique_ptr<SdlMixer> mixer(new SdlMixer);
    mixer->device_ = OpenDevice(mixer.get());
    if (!mixer->device_) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is silent");
        // The hint is process-wide and has to be set before the second OpenDevice, whose subsystem
        // init picks the driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        mixer->device_ = OpenDevice(mixer.get());
        if (!mixer->device_) {
            // dummy_ is still false here and device_ is 0, so the destructor would not undo the
            // hint.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            Log::Error(std::string("Audio: no mixer: ") + SDL_GetError());
            return nullptr;
        }
        mixer->dummy_ = true;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
}

std::unique_ptr<SdlMixer> SdlMixer::WithoutDevice() { return std::unique_ptr<SdlMixer>(new SdlMixer); }

SdlMixer::~SdlMixer() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (dummy_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// The caller must hold the lock and pass a valid channel. The stream is handed back instead of
// destroyed so that closing its file doesn't hold up the audio thread.
std::unique_ptr<MusicStream> SdlMixer::Clear(int channel) {
    channels_[channel] = Channel{};
    return std::move(streams_[channel]);
}

void SdlMixer::PlayClip(int channel, const int16_t* samples, size_t frames, float volume, bool loop) {
    if (channel < 0 || channel >= CHANNELS) return;
    // Declared outside the locked scope so the old stream is destroyed after the lock is released.
    std::unique_ptr<MusicStream> old;
    {
        Locked lock(device_);
        old = Clear(channel);
        Channel& c = channels_[channel];
        c.samples = samples;
        c.frames = frames;
        c.volume = volume;
        c.loop = loop;
        // An empty clip must never become busy: looped, it would keep MixChannel's loop from
        // advancing.
        c.busy = samples && frames > 0;
    }
}

void SdlMixer::PlayStream(int channel, std::unique_ptr<MusicStream> stream, float volume) {
    if (channel < 0 || channel >= CHANNELS || !stream) return;
    std::unique_ptr<MusicStream> old;
    {
        Locked lock(device_);
        old = Clear(channel);
        Channel& c = channels_[channel];
        // The raw pointer is taken before the move below empties `stream`.
        c.stream = stream.get();
        c.volume = volume;
        c.busy = true;
        streams_[channel] = std::move(stream);
    }
}

void SdlMixer::Stop(int channel) {
    if (channel < 0 || channel >= CHANNELS) return;
    // Declared before the lock: locals are destroyed in reverse order, so the lock goes first and
    // the stream after it.
    std::unique_ptr<MusicStream> old;
    Locked lock(device_);
    old = Clear(channel);
}

void SdlMixer::StopAll() {
    // Each Stop locks separately, so a buffer may be mixed between two channels going quiet.
    for (int c = 0; c < CHANNELS; ++c) Stop(c);
}

void SdlMixer::SetVolume(int channel, float volume) {
    if (channel < 0 || channel >= CHANNELS) return;
    Locked lock(device_);
    channels_[channel].volume = volume;
}

bool SdlMixer::Busy(int channel) const {
    if (channel < 0 || channel >= CHANNELS) return false;
    Locked lock(device_);
    return channels_[channel].busy;
}

void SdlMixer::SetPaused(bool paused) {
    Locked lock(device_);
    paused_ = paused;
}

void SdlMixer::Mix(uint8_t* out, int len) {
    auto* dst = reinterpret_cast<int16_t*>(out);
    int frames = len / FRAME_BYTES;
    while (frames > 0) {
        // sum_ and read_ hold BUFFER_FRAMES frames, so a longer request is mixed in pieces: 2500
        // frames go as 1024, 1024 and 452.
        const int n = std::min(frames, BUFFER_FRAMES);
        std::fill_n(sum_, n * AudioFile::CHANNELS, 0.0f);
        // While paused the sum stays zero, which writes silence, and no channel's position moves.
        if (!paused_)
            for (int c = 0; c < CHANNELS; ++c)
                if (channels_[c].busy) MixChannel(c, n);
        // Clamping comes after all channels are added: 30000 + 10000 gives 32767 rather than
        // wrapping to a negative sample.
        for (int i = 0; i < n * AudioFile::CHANNELS; ++i)
            dst[i] = static_cast<int16_t>(std::clamp(std::lrint(sum_[i]), -32768L, 32767L));
        dst += n * AudioFile::CHANNELS;
        frames -= n;
    }
    std::fill(reinterpret_cast<uint8_t*>(dst), out + len, uint8_t{0});  // a partial frame, never in practice
}

void SdlMixer::MixChannel(int channel, int frames) {
    Channel& c = channels_[channel];
    if (c.stream) {
        const int got = c.stream->Read(read_, frames);
        for (int i = 0; i < got * AudioFile::CHANNELS; ++i) sum_[i] += read_[i] * c.volume;
        // Only the flag is dropped; the stream stays in streams_ until a later Clear, so it isn't
        // destroyed on the audio thread. One that ends exactly on a block's edge stays busy until
        // the next read comes up short.
        if (got < frames && c.stream->ended()) c.busy = false;
        return;
    }
    int done = 0;
    while (done < frames) {
        // A looped clip can wrap several times in a block: 300 frames fill 1024 as 300, 300, 300
        // and 124, leaving position at 124.
        if (c.position >= c.frames) {
            if (!c.loop) break;
            c.position = 0;
        }
        const size_t take = std::min(static_cast<size_t>(frames - done), c.frames - c.position);
        const int16_t* src = c.samples + c.position * AudioFile::CHANNELS;
        float* acc = sum_ + static_cast<size_t>(done) * AudioFile::CHANNELS;
        for (size_t i = 0; i < take * AudioFile::CHANNELS; ++i) acc[i] += src[i] * c.volume;
        c.position += take;
        done += static_cast<int>(take);
    }
    // Over as soon as its last frame is mixed, so Busy says so at once.
    if (!c.loop && c.position >= c.frames) c.busy = false;
}

}  // namespace Engine
