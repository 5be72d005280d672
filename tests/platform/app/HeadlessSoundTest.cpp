/*
 * Plays a short generated clip through an App whose clock is moved by hand, and checks when sounds
 * start, wrap, pause and end. Playback position follows the stepped time, so the expected values
 * are plain sums and don't depend on how fast the test runs. The exception is background loading,
 * which runs on a real thread and is polled against a deadline. The fixture points the resource
 * root at a temporary folder before each test and restores it afterwards, since the root is shared
 * by the whole process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/App.h"
#include "platform/app/AppTestSupport.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioLoadRequest.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "support/WavFile.h"

using namespace Engine;
using AppTest::Headless;
using AppTest::TempDir;

namespace {

// A mono 16-bit WAV of `seconds` at `rate` Hz (a quiet saw tooth).
void WriteWav(const std::string& file, int rate, double seconds) {
    // A fractional sample count is cut off; 0.4 s at 22050 Hz gives 8820 samples. The saw tooth
    // peaks at 49 * 300 = 14700, well within 16 bits.
    std::vector<int16_t> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 300);
    testsupport::WriteWav(file, rate, 1, samples);
}

// Assets in a temp folder for the length of a test.
class HeadlessSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before SetRoot replaces it, so that TearDown can put it back.
        previousRoot = Resources::Root();
        std::filesystem::create_directories(dir.path() / "Audios");
        WriteWav(dir.File("Audios/Short.wav"), 22050, 0.4);  // resampled to the mixer's rate
        Resources::SetRoot(dir.path().string());
        // Clears earlier messages so that a test counting log lines sees only its own.
        Log::Clear();
    }
    void TearDown() override { Resources::SetRoot(previousRoot); }

    TempDir dir;
    std::string previousRoot;
};

}  // namespace

// Frames last 1/30 s, so the 0.4 s clip must still play after 11 of them and be over after the
// twelfth. The entry in started() remains after the sound has ended.
TEST_F(HeadlessSoundTest, HeadlessSoundEndsAfterItsClipLength) {
    App app(Headless());
    const AudioClip* clip = AudioClip::Load("Audios/Short");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.4f, 0.002f);
    EXPECT_EQ(AudioClip::Load("Audios/Short"), clip);  // decoded once

    auto* source = app.persistentScene().CreateObject("Se")->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    app.StepFrames(11);  // 0.367 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 11.0f / 30, 1e-4);
    app.StepFrames(1);  // 0.4 s
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(app.sound().started().size(), 1u);
    EXPECT_EQ(app.sound().started()[0].clip, clip);
}

// Two steps of 0.3 s reach 0.6 s, one full pass of 0.4 s plus 0.2 s, and the position is reported
// within the clip.
TEST_F(HeadlessSoundTest, LoopingSoundWrapsAndStopsOnlyWhenTold) {
    App app(Headless());
    auto* source = app.persistentScene().CreateObject("Bgm")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Audios/Short");
    source->loop = true;
    source->Play();
    app.Step(0.3f);
    app.Step(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(app.sound().playingCount(), 0);
}

// The one-shots run from 0 to 0.4 s and from 0.2 to 0.6 s. At 0.45 s only the second is left, and
// at 0.65 s neither. The source counts as playing while a one-shot of its own is still running.
TEST_F(HeadlessSoundTest, OneShotsOverlapAndEndOnTheirOwn) {
    App app(Headless());
    auto* source = app.persistentScene().CreateObject("Se")->AddComponent<AudioSource>();
    const AudioClip* clip = AudioClip::Load("Audios/Short");
    source->PlayOneShot(clip);
    app.Step(0.2f);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(app.sound().playingCount(), 2);
    app.Step(0.25f);  // the first has ended, the second has not
    EXPECT_EQ(app.sound().playingCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    app.Step(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessSoundTest, PauseHoldsPlaybackWhereItWas) {
    App app(Headless());
    auto* source = app.persistentScene().CreateObject("Se")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Audios/Short");
    source->Play();
    app.Step(0.1f);
    app.SetPaused(true);
    // Longer than the whole clip, so the sound would have ended if the pause let time through.
    app.Step(1.0f);
    app.SetPaused(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
}

// A source that belongs to a scene, unlike those in the persistent scene, is silenced as soon as
// another scene is loaded, without a further step.
TEST_F(HeadlessSoundTest, SourcesOnSceneObjectsStopWithTheirScene) {
    App app(Headless());
    app.LoadSceneFromText("S", R"({"objects":[{"name":"Se","components":[
        {"type":"AudioSource","clip":"Audios/Short","loop":true,"volume":0.5,"playOnAwake":true}]}]})");
    app.StepFrames(1);
    EXPECT_EQ(app.sound().playingCount(), 1);
    ASSERT_EQ(app.sound().started().size(), 1u);
    EXPECT_TRUE(app.sound().started()[0].loop);
    EXPECT_FLOAT_EQ(app.sound().started()[0].volume, 0.5f);
    app.LoadSceneFromText("T", R"({"objects":[]})");
    EXPECT_EQ(app.sound().playingCount(), 0);
}

// A missing file must also finish its request, with a null clip and one log line, or a caller
// waiting for isDone would wait forever.
TEST_F(HeadlessSoundTest, BackgroundLoadCompletesOnAWorker) {
    App app(Headless());
    auto request = AudioLoadRequest::Start("Audios/Short");
    auto missing = AudioLoadRequest::Start("Audios/Nope");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a request that never finishes into a failed assertion instead of a
    // hanging test.
    while ((!request->isDone() || !missing->isDone()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->clip(), nullptr);
    EXPECT_NEAR(request->clip()->length, 0.4f, 0.002f);
    // Background and direct loading must hand out the same clip object, not two decoded copies.
    EXPECT_EQ(request->clip(), AudioClip::Load("Audios/Short"));
    ASSERT_TRUE(missing->isDone());
    EXPECT_EQ(missing->clip(), nullptr);
    EXPECT_EQ(Log::Count("audio clip \"Audios/Nope\" not found"), 1);
}

TEST_F(HeadlessSoundTest, OggClipsKnowTheirLengthToo) {
    const std::string ogg = dir.File("Audios/Tone.ogg");
    const std::string cmd = "sox -n -r 44100 -c 2 " + ogg + " synth 0.75 sine 440 >/dev/null 2>&1";
    // The file is made by an external tool, so a non-zero exit status skips the test rather than
    // failing it.
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sox with OGG support is not installed";
    App app(Headless());
    const AudioClip* clip = AudioClip::Load("Audios/Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.75f, 0.01f);
}
