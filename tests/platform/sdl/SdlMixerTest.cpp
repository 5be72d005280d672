/*
 * Runs the mixer without a sound device and checks the samples it produces. Clips are generated in
 * memory, given to a channel and mixed by calling Mix directly, so time passes only by the number
 * of frames asked for and results can be compared exactly. Two further tests decode files written
 * to a temporary folder and play a music stream. Samples are interleaved 16-bit, left then right;
 * positions are counted in frames and multiplied by CH to index a buffer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioFile.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlMusicStream.h"
#include "support/WavFile.h"

using Engine::SdlMixer;
namespace AudioFile = Engine::AudioFile;

namespace {

constexpr int CH = AudioFile::CHANNELS;

// A clip whose every frame is `left`, `right`.
std::vector<int16_t> Constant(size_t frames, int16_t left, int16_t right) {
    std::vector<int16_t> s(frames * CH);
    for (size_t f = 0; f < frames; ++f) {
        s[f * CH] = left;
        s[f * CH + 1] = right;
    }
    return s;
}

// Mixes `frames` frames by hand, as the device's callback would.
std::vector<int16_t> Mix(SdlMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * CH, 12345);  // not silence: Mix must write every sample
    // The length is passed in bytes, not frames or samples: 1024 stereo frames are 2048 samples,
    // or 4096 bytes.
    mixer.Mix(reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size() * sizeof(int16_t)));
    return out;
}

// Loudness of the frames from `from` up to, but not including, `to`, over both channels together.
// Squares can't cancel out, so a result of exactly 0 means that each sample in the range is
// silent. An empty range gives 0 instead of a division by zero.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from * CH; i < to * CH; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>((to - from) * CH)) : 0;
}

class TempFolder {
public:
    // The process id keeps test programs running side by side apart. Within one process the path
    // is the same each time, so only one TempFolder should be alive at once.
    TempFolder() : path_(std::filesystem::temp_directory_path() / ("popurino-mixer-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

using testsupport::WriteWav;

}  // namespace

TEST(SdlMixerTest, ClipsAddAtTheirVolumesAndAOneShotEndsWithItsLastFrame) {
    auto mixer = SdlMixer::WithoutDevice();
    const auto a = Constant(1500, 1000, -1000);  // longer than one device buffer
    const auto b = Constant(100, 4000, 4000);
    mixer->PlayClip(0, a.data(), 1500, 1.0f, false);
    mixer->PlayClip(5, b.data(), 100, 0.5f, false);

    auto out = Mix(*mixer, 1024);
    // Left is 1000 + 4000 * 0.5 = 3000, right is -1000 + 4000 * 0.5 = 1000. Frame 99 is the short
    // clip's last, and from frame 100 the long one is alone.
    EXPECT_EQ(out[0], 3000);
    EXPECT_EQ(out[1], 1000);
    EXPECT_EQ(out[99 * CH], 3000);
    EXPECT_EQ(out[100 * CH], 1000) << "the short clip went on past its end";
    EXPECT_EQ(out[100 * CH + 1], -1000);
    EXPECT_FALSE(mixer->Busy(5));
    EXPECT_TRUE(mixer->Busy(0));

    out = Mix(*mixer, 1024);  // frames 1024..2047: the long clip ends at 1500
    // This buffer starts at frame 1024, so the clip's last frame, 1499, is at index 475 and
    // silence begins at 476.
    EXPECT_EQ(out[(1499 - 1024) * CH], 1000);
    EXPECT_EQ(Rms(out, 1500 - 1024, 1024), 0);
    EXPECT_FALSE(mixer->Busy(0));
}

TEST(SdlMixerTest, LoudVoicesSaturateInsteadOfWrappingAround) {
    auto mixer = SdlMixer::WithoutDevice();
    const auto loud = Constant(64, 30000, -30000);
    mixer->PlayClip(0, loud.data(), 64, 1.0f, false);
    mixer->PlayClip(1, loud.data(), 64, 1.0f, false);
    const auto out = Mix(*mixer, 64);
    // The sums are 60000 and -60000, beyond 16 bits. Wrapped around, the left side would come out
    // as -5536, a loud click of the wrong sign.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

TEST(SdlMixerTest, ALoopingClipRepeatsWithoutAGapUntilStopped) {
    auto mixer = SdlMixer::WithoutDevice();
    std::vector<int16_t> ramp(300 * CH);
    // The values run from 1 to 600 with no zero among them, so even one silent sample at the seam
    // between two loops counts as wrong.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i + 1);
    mixer->PlayClip(3, ramp.data(), 300, 1.0f, true);

    const auto out = Mix(*mixer, 2000);  // two device buffers, six loops and a bit
    size_t wrong = 0;
    for (size_t i = 0; i < out.size(); ++i) wrong += out[i] != ramp[i % ramp.size()];
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(mixer->Busy(3));

    mixer->Stop(3);
    // The channel is free as soon as Stop returns, without another buffer being mixed.
    EXPECT_FALSE(mixer->Busy(3));
    EXPECT_EQ(Rms(Mix(*mixer, 256), 0, 256), 0);
}

TEST(SdlMixerTest, VolumeChangesTakeEffectAtTheNextBufferAndPauseHoldsThePosition) {
    auto mixer = SdlMixer::WithoutDevice();
    std::vector<int16_t> ramp(4000 * CH);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i % 2000);
    mixer->PlayClip(0, ramp.data(), 4000, 1.0f, false);

    auto out = Mix(*mixer, 100);
    EXPECT_EQ(out[99 * CH], ramp[99 * CH]);
    mixer->SetVolume(0, 0.25f);  // a fade's step
    out = Mix(*mixer, 100);
    // Frame 100 holds 200 on the left, so the new volume gives 50 from the buffer's first sample
    // on, with no gradual change.
    EXPECT_EQ(out[0], static_cast<int16_t>(std::lrint(ramp[100 * CH] * 0.25)));

    mixer->SetPaused(true);
    EXPECT_EQ(Rms(Mix(*mixer, 500), 0, 500), 0);
    EXPECT_TRUE(mixer->Busy(0));
    mixer->SetPaused(false);
    out = Mix(*mixer, 1);
    // 200 frames were heard before the pause, so playing goes on at frame 200: 400 * 0.25 = 100.
    // Had the 500 paused frames counted, frame 700 would give 350. The volume set earlier holds
    // through the pause as well.
    EXPECT_EQ(out[0], static_cast<int16_t>(std::lrint(ramp[200 * CH] * 0.25))) << "pause lost or skipped frames";
}

// Decoded clips come out in the mixer's format: a mono file is heard on both
// sides, a file at the mixer's rate keeps its samples (within SDL's rounding
// through float), another rate keeps its length; a file that is neither OGG nor
// WAV is refused with a reason.
TEST(SdlMixerTest, FilesDecodeToTheMixerFormat) {
    TempFolder dir;
    std::vector<int16_t> mono(441);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>(i * 50 - 10000);
    WriteWav(dir.File("mono.wav"), 44100, 1, mono);
    std::vector<int16_t> stereo = Constant(441, 700, -700);
    WriteWav(dir.File("stereo.wav"), 44100, 2, stereo);
    WriteWav(dir.File("slow.wav"), 11025, 1, std::vector<int16_t>(2205, 1000));  // 0.2 s
    std::ofstream(dir.File("junk.wav")) << "not a sound";

    std::vector<int16_t> s;
    std::string error;
    ASSERT_TRUE(AudioFile::Decode(dir.File("mono.wav"), s, error)) << error;
    // The same vector is used for each file, so the size checks also show that decoding replaces
    // its contents and doesn't append to them.
    ASSERT_EQ(s.size(), mono.size() * CH);
    for (size_t f = 0; f < mono.size(); ++f) {
        ASSERT_NEAR(s[f * CH], mono[f], 1) << f;
        ASSERT_NEAR(s[f * CH + 1], mono[f], 1) << f;
    }
    ASSERT_TRUE(AudioFile::Decode(dir.File("stereo.wav"), s, error)) << error;
    EXPECT_EQ(s, stereo);
    ASSERT_TRUE(AudioFile::Decode(dir.File("slow.wav"), s, error)) << error;
    // 2205 frames at 11025 a second last 0.2 s, which is 8820 frames at 44100.
    EXPECT_EQ(s.size(), 8820u * CH);
    // Measured well inside the clip, away from both ends, where resampling can disturb a constant
    // level.
    EXPECT_NEAR(Rms(s, 2000, 6000), 1000, 20);

    EXPECT_FALSE(AudioFile::Decode(dir.File("junk.wav"), s, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioFile::Decode(dir.File("missing.ogg"), s, error));
}

// A stream that does not loop sounds at its volume, then frees its channel.
TEST(SdlMixerTest, AStreamThatDoesNotLoopEndsAndFreesItsChannel) {
    TempFolder dir;
    const std::string tone = dir.File("tone.ogg");
    const std::string cmd = "sox -n -r 32000 -c 1 " + tone + " synth 0.2 sine 441 vol 0.3 >/dev/null 2>&1";
    // The tone is made by an outside tool, so a machine without it skips the test and doesn't fail
    // it. Its 32000 Hz mono format also means the stream has to be converted to the mixer's rate
    // and channels.
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sox with OGG support is not installed";
    auto mixer = SdlMixer::WithoutDevice();
    auto stream = Engine::MusicStream::Open(tone, false);
    ASSERT_NE(stream, nullptr);
    // The stream is moved into the mixer, so the test holds nothing to play or close afterwards.
    mixer->PlayStream(2, std::move(stream), 0.5f);

    const auto out = Mix(*mixer, 44100 / 2);  // 0.5 s, the tone is 0.2 s
    // A sine's RMS is its peak divided by the square root of 2: 0.5 * 0.3 * 32767 / 1.414 is about
    // 3475, with some 490 allowed either way for lossy coding and resampling. The window runs from
    // 0.01 s to 0.1 s, inside the tone.
    EXPECT_NEAR(Rms(out, 441, 44100 / 10), 0.5 * 0.3 * 32767 / std::sqrt(2.0), 0.05 * 0.3 * 32767);
    // Silence is expected from 0.3 s, which leaves 0.1 s after the nominal end.
    EXPECT_EQ(Rms(out, 44100 * 3 / 10, 44100 / 2), 0) << "the stream sounded past its end";
    EXPECT_FALSE(mixer->Busy(2));
}
