#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioCtrl.h"
#include "platform/App.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "support/HeadlessOptions.h"

using Quorbel::AudioCtrl;

namespace {

// The mixer's output format (SdlMixer opens the device in it): 44.1 kHz, 16-bit, stereo.
constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int BYTES_PER_FRAME = CHANNELS * 2;

// Sets an environment variable for the life of the object, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Waits until the driver has written `seconds` more of output after `from` bytes
// (it paces itself in real time, slower on a busy machine); the size reached.
size_t WaitForOutput(const std::string& file, size_t from, double seconds) {
    const size_t want = from + static_cast<size_t>(seconds * RATE) * BYTES_PER_FRAME;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code ec;
    size_t size = std::filesystem::file_size(file, ec);
    while ((ec || size < want) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        size = std::filesystem::file_size(file, ec);
    }
    return ec ? 0 : size;
}

// Root mean square of the left channel over frames [from, to).
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t f = from; f < to; ++f) sum += static_cast<double>(s[f * CHANNELS]) * s[f * CHANNELS];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

struct Burst {
    size_t begin = 0, end = 0;  // frames; end == begin when nothing sounded
    double seconds() const { return static_cast<double>(end - begin) / RATE; }
};

// The span of 10 ms windows from `from` on, before `to`, that are not silent.
Burst FindBurst(const std::vector<int16_t>& s, size_t from, size_t to) {
    constexpr size_t WINDOW = RATE / 100;
    Burst b;
    bool found = false;
    for (size_t w = from; w + WINDOW <= to; w += WINDOW)
        if (Rms(s, w, w + WINDOW) > 50) {
            if (!found) b.begin = w;
            found = true;
            b.end = w + WINDOW;
        }
    if (!found) b.begin = b.end = from;
    return b;
}

}  // namespace

// The real mixer on SDL's disk driver: what AudioCtrl plays ends up in the mixed
// output, at the master volume. The driver writes in real time, so the test waits.
TEST(AudioCtrlMixerTest, OneShotIsHeardInTheMixedOutputAtTheMasterVolume) {
    const auto dir = std::filesystem::temp_directory_path() / ("popurino-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "mix.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);

    size_t playedAt[2] = {0, 0};  // bytes already written when each one-shot started
    {
        Engine::SdlSoundDevice mixer;  // the real mixer; the headless app beside it opens no audio device
        ASSERT_TRUE(mixer.opened());
        ASSERT_FALSE(Engine::SdlRuntime::mixerIsDummy()) << "the disk audio driver did not open";
        Engine::App app(testsupport::HeadlessOptions());
        Engine::SoundDevice::Use(&mixer);  // no frames are stepped, so it stays the current device
        AudioCtrl& audio = AudioCtrl::GetInstance();

        playedAt[0] = WaitForOutput(out, 0, 0.4);
        audio.PlayOneShot("SeEscape", 1);  // 0.65 s
        playedAt[1] = WaitForOutput(out, playedAt[0], 1.0);
        audio.SetSeMasterVolume(0.5f);
        audio.PlayOneShot("SeEscape", 1);
        WaitForOutput(out, playedAt[1], 1.0);
    }  // closing the mixer flushes the file

    std::vector<int16_t> samples(std::filesystem::file_size(out) / sizeof(int16_t));
    std::ifstream in(out, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    std::filesystem::remove_all(dir);
    const size_t frames = samples.size() / CHANNELS;
    ASSERT_GE(frames * BYTES_PER_FRAME, playedAt[1] + RATE * BYTES_PER_FRAME) << "the driver stopped writing";

    // What was written before a play call may still sit in buffers: allow 0.1 s.
    const size_t slack = RATE / 10;
    const size_t start[2] = {playedAt[0] / BYTES_PER_FRAME, playedAt[1] / BYTES_PER_FRAME};
    ASSERT_GT(start[0], slack);
    EXPECT_EQ(Rms(samples, 0, start[0] - slack), 0) << "sound before the first play";

    const Burst loud = FindBurst(samples, start[0] - slack, start[1] - slack);
    const Burst soft = FindBurst(samples, start[1] - slack, frames);
    for (const Burst& b : {loud, soft}) {
        EXPECT_GT(b.seconds(), 0.4);
        EXPECT_LT(b.seconds(), 0.8);
    }
    EXPECT_LT(loud.begin, start[0] + RATE / 5) << "the first one-shot came late or not at all";
    EXPECT_LT(soft.begin, start[1] + RATE / 5) << "the second one-shot came late or not at all";
    EXPECT_LT(Rms(samples, loud.end, soft.begin), 50) << "the first one-shot did not end";

    const double loudRms = Rms(samples, loud.begin, loud.end);
    const double softRms = Rms(samples, soft.begin, soft.end);
    EXPECT_GT(loudRms, 0.05 * 32767);  // the clip's own level is about 0.13 of full scale
    ASSERT_GT(softRms, 0);
    EXPECT_NEAR(loudRms / softRms, 2.0, 0.2);
}

// Music streamed on the real mixer: a 0.3 s tone at 32 kHz mono, looped, sounds
// on without a gap across its loop points, at the level its volume gives, and
// falls silent when stopped.
TEST(AudioCtrlMixerTest, StreamedMusicLoopsWithoutGapsAtItsVolume) {
    const auto dir = std::filesystem::temp_directory_path() / ("popurino-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Audios");
    const std::string tone = (dir / "Audios" / "Tone.ogg").string();
    const std::string cmd = "sox -n -r 32000 -c 1 " + tone + " synth 0.3 sine 441 vol 0.3 >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sox with OGG support is not installed";
    const std::string out = (dir / "mix.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    const std::string previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(dir.string());

    size_t at[3] = {0, 0, 0};  // bytes written when the loud, the soft and the stop began
    {
        Engine::SdlSoundDevice mixer;
        ASSERT_TRUE(mixer.opened());
        ASSERT_FALSE(Engine::SdlRuntime::mixerIsDummy()) << "the disk audio driver did not open";
        const Engine::AudioClip* clip = mixer.LoadStream("Audios/Tone");
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->streamed());
        EXPECT_NEAR(clip->length, 0.3f, 0.01f);
        at[0] = WaitForOutput(out, 0, 0.3);
        int voice = mixer.Play(clip, 1, true);
        ASSERT_GE(voice, 0);
        at[1] = WaitForOutput(out, at[0], 1.2);  // four loops
        mixer.Stop(voice);
        voice = mixer.Play(clip, 0.5f, true);
        at[2] = WaitForOutput(out, at[1], 1.2);
        mixer.Stop(voice);
        WaitForOutput(out, at[2], 0.5);
    }
    Engine::Resources::SetRoot(previousRoot);

    std::vector<int16_t> samples(std::filesystem::file_size(out) / sizeof(int16_t));
    std::ifstream in(out, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    std::filesystem::remove_all(dir);
    const size_t frames = samples.size() / CHANNELS;
    const size_t start[3] = {at[0] / BYTES_PER_FRAME, at[1] / BYTES_PER_FRAME, at[2] / BYTES_PER_FRAME};
    ASSERT_GE(frames, start[2] + RATE / 3) << "the driver stopped writing";

    const size_t slack = RATE / 5;  // what sat in buffers around each call
    const Burst loud = FindBurst(samples, start[0], start[1] - slack);
    const Burst soft = FindBurst(samples, start[1] + slack, start[2] - slack);
    // Every 10 ms window between the first sound and the switch sounds: the loop
    // points leave no gap.
    EXPECT_LT(loud.begin, start[0] + slack) << "the stream came late or not at all";
    EXPECT_GE(loud.end, start[1] - slack - RATE / 100);
    size_t quiet = 0;
    for (size_t w = loud.begin; w + RATE / 100 <= loud.end; w += RATE / 100)
        if (Rms(samples, w, w + RATE / 100) < 0.1 * 32767 * 0.3 / std::sqrt(2.0)) ++quiet;
    EXPECT_EQ(quiet, 0u) << "gaps in the looping stream";
    const double loudRms = Rms(samples, loud.begin, loud.end);
    const double softRms = Rms(samples, soft.begin, soft.end);
    EXPECT_NEAR(loudRms, 0.3 * 32767 / std::sqrt(2.0), 0.1 * 0.3 * 32767);
    ASSERT_GT(softRms, 0);
    EXPECT_NEAR(loudRms / softRms, 2.0, 0.15);
    EXPECT_LT(Rms(samples, start[2] + slack, frames), 50) << "the stream did not stop";
}
