/*
 * Drives the game's audio manager through a headless app, one frame at a time, and checks its own
 * arrays of volumes, fade timers and cached names against what the sound device reports. A
 * behaviour on the persistent scene updates the manager on app steps, so loads, fades and
 * automatic stops move on only when a test calls Frames, Seconds or app.Step. Music has to be
 * activated and loaded before it can play, which ReadyBgm does, while effects are played straight
 * by name. Source volumes are expected to be the master volume times the requested volume, so many
 * expected numbers are such products.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioCtrl.h"
#include "platform/App.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "support/HeadlessOptions.h"
#include "support/MusicSupport.h"

using Quorbel::AudioCtrl;

namespace {

// Thirty of these make one second, so Frames(30) and Seconds(1) advance the same time.
constexpr float FRAME = 1.0f / 30;

// Stands in for the scene controller, which calls the audio manager once a frame.
class AudioTicker : public Engine::Behaviour {
public:
    // Without this call the fades in these tests would stand still, since app.Step knows nothing
    // of them by itself.
    void Update() override { AudioCtrl::GetInstance().Update(); }
};

// The twelve one-shot effects of the game, all real assets.
const std::vector<std::string> SHOTS = {"SeSelectOn",  "SeBtnStart",  "SeClickNg",    "SeRankup",
                                        "SeCountDown", "SeCountStart", "SeBtnOnKaxtsu", "SePickupOk",
                                        "SePickupNg",  "SePickHit",   "SeEscape",     "SeExplosion"};

class AudioCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests expect an exact count of a log message, so messages from earlier tests
        // must not be left in the log.
        Engine::Log::Clear();
        // On the persistent scene the ticker outlives LoadSceneFromText, so the manager is still
        // updated after a scene switch.
        app.persistentScene().CreateObject("AudioTicker")->AddComponent<AudioTicker>();
    }

    void Frames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i) app.Step(dt);
    }
    // The margin of 1e-4 absorbs rounding in the summed steps. After 30 steps of 1/30 the sum may
    // lie just under 1, and without the margin a 31st step would follow. A time that is no
    // multiple of dt is rounded up to a whole frame.
    void Seconds(float s, float dt = FRAME) {
        for (float t = 0; t < s - 1e-4f; t += dt) app.Step(dt);
    }

    // Activates the music and steps frames until it is ready (the load runs on a worker).
    int ReadyBgm(const std::string& name) {
        // The slot number comes back at once, before the music can be played. IsActivateBgm
        // returns the same number only once the load is done, and -1 until then, so comparing the
        // two proves that the music is ready and kept its slot.
        const int slot = audio.ActivateBgm(name);
        EXPECT_TRUE(testsupport::LoadMusic({name}, [&] { app.Step(FRAME); }));
        EXPECT_EQ(audio.IsActivateBgm(name), slot) << name;
        return slot;
    }

    // These two helpers index without a check, so a slot of -1 from a refused call must not reach
    // them.
    Engine::AudioSource& BgmSource(int slot) { return *audio.audioBgm[slot]->GetComponent<Engine::AudioSource>(); }
    Engine::AudioSource& LoopSource(int idx) { return *audio.audioLoop[idx]->GetComponent<Engine::AudioSource>(); }
    int Started() { return static_cast<int>(app.sound().started().size()); }
    const Engine::SoundDevice::Started& LastStarted() { return app.sound().started().back(); }

    // Members are built in the order they are declared, so the app has to stay above the
    // reference: GetInstance is then called with a running app, whose persistent scene holds the
    // audio objects.
    Engine::App app{testsupport::HeadlessOptions()};
    AudioCtrl& audio = AudioCtrl::GetInstance();
};

}  // namespace

TEST_F(AudioCtrlTest, SourcesLiveOnPersistentObjectsAndMusicGoesOnAcrossASceneSwitch) {
    for (auto* obj : audio.audioBgm) EXPECT_EQ(obj->scene(), &app.persistentScene());
    EXPECT_EQ(audio.audioShot->scene(), &app.persistentScene());
    for (auto* obj : audio.audioLoop) EXPECT_EQ(obj->scene(), &app.persistentScene());
    EXPECT_EQ(&AudioCtrl::GetInstance(), &audio);

    app.LoadSceneFromText("First", R"({"objects":[]})");
    const int slot = ReadyBgm("BgmHome");
    ASSERT_TRUE(audio.PlayBgm("BgmHome", AudioCtrl::VOL_BGM, true));
    app.LoadSceneFromText("Second", R"({"objects":[]})");
    Frames(3);
    EXPECT_TRUE(audio.IsPlayBgm("BgmHome"));
    EXPECT_TRUE(LastStarted().loop);
    // VOL_BGM is 0.6 and the master volume is still 1 here, so the source gets the full 0.6.
    EXPECT_FLOAT_EQ(BgmSource(slot).volume, 0.6f);
}

TEST_F(AudioCtrlTest, ActivateBgmFillsFiveSlotsOnceAndRefusesASixthName) {
    // The last name repeats the first and must get slot 0 again. Five calls therefore use four
    // slots, which leaves slot 4 for the jingle and none for the name after it.
    const char* names[] = {"BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3", "BgmHome"};
    const int expected[] = {0, 1, 2, 3, 0};
    EXPECT_EQ(audio.ActivateBgm(""), -1);  // no name, no load
    EXPECT_EQ(audio.bgmResrcReq[0], nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(audio.ActivateBgm(names[i]), expected[i]) << names[i];
    EXPECT_EQ(audio.ActivateBgm("JingleFanfare"), 4);
    EXPECT_EQ(audio.ActivateBgm("SeEscape"), -1);
    const char* held[] = {"BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3", "JingleFanfare"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(audio.bgmFilename[i], held[i]) << i;
}

TEST_F(AudioCtrlTest, MusicThatIsNotReadyIsRefused) {
    ReadyBgm("BgmPuzzle1");
    // This call reserves slot 1, but no frame follows it, so the checks below see a slot that has
    // a name and no usable clip.
    audio.ActivateBgm("BgmHome");  // requested but not yet taken up by a frame
    // Three ways of not being ready: requested but not loaded, never requested, and no name at
    // all.
    for (const std::string name : {"BgmHome", "BgmPuzzle2", ""}) {
        SCOPED_TRACE("\"" + name + "\"");
        const int before = Started();
        EXPECT_EQ(audio.IsActivateBgm(name), -1);
        EXPECT_FALSE(audio.IsPlayBgm(name));
        EXPECT_FALSE(audio.PlayBgm(name, 0.5f, true));
        EXPECT_FALSE(audio.StopBgm(name));
        EXPECT_FALSE(audio.SetBgmVol(name, 0.5f));
        EXPECT_FALSE(audio.FadeBgm(name, 0.5f, 1));
        EXPECT_EQ(Started(), before);
    }
    // A refused call must leave no trace. A volume or fade time stored by one of them would show
    // up here and could act on the music once it is loaded.
    for (int i = 0; i < AudioCtrl::BGM_LIST_MAX; ++i) {
        EXPECT_EQ(audio.bgmVolume[i], 0) << i;
        EXPECT_EQ(audio.bgmFadeTime[i], 0) << i;
    }
    // Ready on the first frame after its load finished, not before.
    EXPECT_EQ(ReadyBgm("BgmHome"), 1);
}

TEST_F(AudioCtrlTest, PlayBgmWithoutForceGoesOnAndWithForceRestarts) {
    const int slot = ReadyBgm("BgmHome");
    // With the master at 0.5 the sources below get half of each requested volume: 0.2 gives 0.1
    // and 0.8 gives 0.4.
    audio.SetBgmMasterVolume(0.5f);
    ASSERT_TRUE(audio.PlayBgm("BgmHome", 0.6f, false));
    const int starts = Started();
    Seconds(1);
    EXPECT_NEAR(BgmSource(slot).time(), 1.0f, 0.01f);

    // Without force, music that already plays takes the new volume but keeps its position, so a
    // caller may repeat the request without an audible restart.
    EXPECT_TRUE(audio.PlayBgm("BgmHome", 0.2f, false));
    EXPECT_EQ(Started(), starts);  // not started again
    EXPECT_FLOAT_EQ(BgmSource(slot).volume, 0.1f);
    // One more frame shows that the position runs on past the first second instead of going back
    // to 0.
    Frames(1);
    EXPECT_GT(BgmSource(slot).time(), 1.0f);

    EXPECT_TRUE(audio.PlayBgm("BgmHome", 0.8f, true));
    EXPECT_EQ(Started(), starts + 1);
    EXPECT_TRUE(LastStarted().loop);
    EXPECT_FLOAT_EQ(LastStarted().volume, 0.4f);
    EXPECT_NEAR(BgmSource(slot).time(), 0.0f, 1e-6f);

    // Stopped, it starts again without force too.
    EXPECT_TRUE(audio.StopBgm("BgmHome"));
    EXPECT_FALSE(audio.IsPlayBgm("BgmHome"));
    EXPECT_TRUE(audio.PlayBgm("BgmHome", 0.6f, false));
    EXPECT_EQ(Started(), starts + 2);
    EXPECT_TRUE(audio.IsPlayBgm("BgmHome"));
}

// Summed frame steps must still land on the target and stop the music, at any frame rate.
TEST_F(AudioCtrlTest, FadeToZeroStopsTheMusicAndAForcedPlayRestartsItAtTheGivenVolume) {
    const int slot = ReadyBgm("BgmPuzzle1");
    // Some steps divide the second evenly and 0.07 does not: 14 steps reach 0.98 s and the 15th
    // reaches 1.05 s, so the last step goes past the end of the fade.
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 24, 0.05f, 0.07f, 0.25f}) {
        SCOPED_TRACE(dt);
        ASSERT_TRUE(audio.PlayBgm("BgmPuzzle1", AudioCtrl::VOL_BGM, true));
        ASSERT_TRUE(audio.FadeBgm("BgmPuzzle1", 0, 1));
        float elapsed = 0;
        // The limit of 2 seconds ends the loop if the fade fails to stop the music, so the test
        // fails rather than hangs.
        while (audio.IsPlayBgm("BgmPuzzle1") && elapsed < 2) {
            app.Step(dt);
            elapsed += dt;
            // Asked again because the step just made may have ended the fade, and the linear
            // formula holds only while it runs.
            if (audio.IsPlayBgm("BgmPuzzle1")) {
                EXPECT_NEAR(audio.bgmVolume[slot], 0.6f * (1 - elapsed), 1e-4f);
            }
        }
        EXPECT_FALSE(audio.IsPlayBgm("BgmPuzzle1"));
        EXPECT_GE(elapsed, 1 - 1e-4f);
        // The music may stop up to one frame late. With steps of 0.07 it stops at 1.05, inside the
        // bound of 1.07.
        EXPECT_LT(elapsed, 1 + dt + 1e-4f);
        // Compared exactly, because the volume has to be set to the target at the end. With steps
        // of 0.07 the plain formula would give 0.6 * (1 - 1.05) = -0.03.
        EXPECT_EQ(audio.bgmVolume[slot], 0);
        EXPECT_EQ(audio.bgmFadeTime[slot], 0);
    }
    // A full second of play at a steady 0.4 shows that nothing of the finished fades is left on
    // the slot.
    ASSERT_TRUE(audio.PlayBgm("BgmPuzzle1", 0.4f, true));
    EXPECT_FLOAT_EQ(LastStarted().volume, 0.4f);
    Seconds(1);
    EXPECT_TRUE(audio.IsPlayBgm("BgmPuzzle1"));
    EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.4f);
    EXPECT_FLOAT_EQ(BgmSource(slot).volume, 0.4f);
}

TEST_F(AudioCtrlTest, MasterVolumeDuringAFadeAppliesAtOnceAndTheFadeGoesOn) {
    const int slot = ReadyBgm("BgmHome");
    // Music started at volume 0 counts as playing. It is a fade arriving at 0 that stops it, so a
    // fade-in can begin from silence.
    ASSERT_TRUE(audio.PlayBgm("BgmHome", 0, true));
    // From 0 to 0.6 in 3 seconds is 0.2 per second, hence a slot volume of 0.2 after one second
    // and 0.4 after two.
    ASSERT_TRUE(audio.FadeBgm("BgmHome", AudioCtrl::VOL_BGM, 3));
    Seconds(1);
    EXPECT_NEAR(audio.bgmVolume[slot], 0.2f, 1e-4f);
    audio.SetBgmMasterVolume(0.5f);
    EXPECT_NEAR(BgmSource(slot).volume, 0.1f, 1e-4f);  // before any frame
    // The slot volume is kept without the master in it, so the fade runs on from 0.2 while the
    // source already plays at 0.1.
    EXPECT_NEAR(audio.bgmVolume[slot], 0.2f, 1e-4f);
    Seconds(1);
    EXPECT_NEAR(BgmSource(slot).volume, 0.5f * 0.4f, 1e-4f);
    // This brings the total to 3.1 seconds, just past the end, so the exact checks below see the
    // finished fade and not its last partial step.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.6f);
    EXPECT_FLOAT_EQ(BgmSource(slot).volume, 0.3f);
    EXPECT_EQ(audio.bgmFadeTime[slot], 0);

    // SetMasterVolume sets both; effects that already play keep theirs.
    const int idx = audio.PlayManagedSe("SeClockBell", 0.7f, true);
    audio.SetMasterVolume(1, 0.5f);
    EXPECT_FLOAT_EQ(BgmSource(slot).volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.seMasterVolume, 0.5f);
    EXPECT_FLOAT_EQ(LoopSource(idx).volume, 0.7f);
}

// The target, not the time, ends a fade: a fade whose seconds run out first
// leaves the volume where it got to and does not stop the music.
TEST_F(AudioCtrlTest, FadeWhoseTimeRunsOutFirstJustStopsChanging) {
    struct Case {
        float from, to, resetTo, expected;
    };
    const Case cases[] = {
        {0.6f, 0.0f, 0.6f, 0.3f},  // a fade-out put back up halfway
        {0.0f, 0.6f, 0.0f, 0.3f},  // a fade-in put back down halfway
    };
    const int slot = ReadyBgm("BgmPuzzle2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_TRUE(audio.PlayBgm("BgmPuzzle2", c.from, true));
        ASSERT_TRUE(audio.FadeBgm("BgmPuzzle2", c.to, 1));
        Seconds(0.5f);
        // Setting the volume does not cancel the fade or change its speed. In the first case 0.6
        // falls to 0.3, is put back to 0.6, and falls by another 0.3 in the half second that
        // remains, which ends at 0.3 and not at the target.
        ASSERT_TRUE(audio.SetBgmVol("BgmPuzzle2", c.resetTo));
        Seconds(0.5f);
        EXPECT_NEAR(audio.bgmVolume[slot], c.expected, 1e-3f);
        // A timer that has run slightly below zero is accepted here, unlike after a fade that
        // reaches its target, where exactly 0 is expected.
        EXPECT_LE(audio.bgmFadeTime[slot], 0);
        Seconds(1);
        EXPECT_NEAR(audio.bgmVolume[slot], c.expected, 1e-3f);
        EXPECT_NEAR(BgmSource(slot).volume, c.expected, 1e-3f);
        EXPECT_TRUE(audio.IsPlayBgm("BgmPuzzle2"));
    }
}

TEST_F(AudioCtrlTest, FadeOfStoppedMusicIsHeldAndAFadeWithoutTimeSetsTheVolumeAtOnce) {
    const int slot = ReadyBgm("BgmPuzzle3");
    ASSERT_TRUE(audio.PlayBgm("BgmPuzzle3", 0.6f, true));
    ASSERT_TRUE(audio.FadeBgm("BgmPuzzle3", 0, 1));
    // Stopped before any frame has passed, so the fade is still whole. Two seconds later the
    // volume is still 0.6 and the timer still 1, because a slot that does not play is not
    // advanced.
    ASSERT_TRUE(audio.StopBgm("BgmPuzzle3"));
    Seconds(2);
    EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.6f);
    EXPECT_FLOAT_EQ(audio.bgmFadeTime[slot], 1);

    // Zero and negative times both mean at once. They must not reach a division by the fade time
    // or leave a timer running.
    for (float fadeTime : {0.0f, -1.0f}) {
        ASSERT_TRUE(audio.PlayBgm("BgmPuzzle3", 0.6f, true));
        ASSERT_TRUE(audio.FadeBgm("BgmPuzzle3", 0.25f, fadeTime));
        EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.25f);
        EXPECT_FLOAT_EQ(BgmSource(slot).volume, 0.25f);
        EXPECT_EQ(audio.bgmFadeTime[slot], 0);
        Frames(3);
        EXPECT_FLOAT_EQ(audio.bgmVolume[slot], 0.25f);
    }
}

// Each play stamps its cache entry with the clock time, and when all ten entries are taken the one
// with the oldest stamp is reused. A cache hit renews the stamp, so the order follows the last
// play and not the first load.
TEST_F(AudioCtrlTest, EleventhOneShotReplacesTheOnePlayedLongestAgoAndCachedOnesAreNotReloaded) {
    Engine::SoundDevice& device = app.sound();
    audio.SetSeMasterVolume(0.5f);
    for (int i = 0; i < 10; ++i) {
        audio.PlayOneShot(SHOTS[i], AudioCtrl::VOL_SE);
        EXPECT_EQ(audio.shotFilenameList[i], SHOTS[i]);
        EXPECT_FLOAT_EQ(LastStarted().volume, 0.35f);
        // The frame moves the clock on, so each entry gets a stamp of its own. Without it the
        // plays would tie and the entry to be replaced would no longer depend on age.
        Frames(1);
    }
    // Kept to compare by address later: an evicted clip object stays valid and loses only its
    // samples, and loading the same sound again fills the same object.
    const Engine::AudioClip* first = audio.shotClipList[0];
    const Engine::AudioClip* second = audio.shotClipList[1];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // The first again: found in the cache, played, and now the most recent.
    const int decoded = device.decodeCount();
    audio.PlayOneShot(SHOTS[0], 1);
    EXPECT_EQ(device.decodeCount(), decoded);
    EXPECT_EQ(LastStarted().clip, first);
    EXPECT_FLOAT_EQ(LastStarted().volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.shotPlayTimeList[0], static_cast<float>(app.clock().time));
    Frames(1);

    // The eleventh takes the second's entry, whose samples are released.
    audio.PlayOneShot(SHOTS[10], 1);
    // Entry 0 was renewed above, so entry 1 is now the oldest and is the one to go.
    EXPECT_EQ(device.decodeCount(), decoded + 1);
    EXPECT_EQ(audio.shotFilenameList[1], SHOTS[10]);
    EXPECT_EQ(second->data, nullptr);
    EXPECT_NE(first->data, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_NE(audio.shotFilenameList[i], SHOTS[1]) << i;
    Frames(1);

    // The evicted one comes back by loading again, and the third gives way.
    audio.PlayOneShot(SHOTS[1], 1);
    // By now entries 0 and 1 have both been renewed, which makes entry 2 the oldest.
    EXPECT_EQ(device.decodeCount(), decoded + 2);
    EXPECT_EQ(audio.shotFilenameList[2], SHOTS[1]);
    EXPECT_NE(second->data, nullptr);
    EXPECT_EQ(LastStarted().clip, second);
}

TEST_F(AudioCtrlTest, OneShotsOfOneFrameTieAndTheFirstEntryGivesWay) {
    for (int i = 0; i < 10; ++i) audio.PlayOneShot(SHOTS[i], 1);  // all at the same time
    // No frame has passed, so all ten stamps are equal and the lowest index is taken.
    audio.PlayOneShot(SHOTS[11], 1);
    EXPECT_EQ(audio.shotFilenameList[0], SHOTS[11]);
    EXPECT_EQ(audio.shotFilenameList[1], SHOTS[1]);
}

TEST_F(AudioCtrlTest, MissingOneShotPlaysNothingButTakesItsEntry) {
    const int before = Started();
    audio.PlayOneShot("SeNoSuchSound", 1);
    // The second call finds the name in the cache, so the failed load is not tried again. That is
    // why one entry is used and the message is logged once.
    audio.PlayOneShot("SeNoSuchSound", 1);
    EXPECT_EQ(Started(), before);
    EXPECT_EQ(audio.shotFilenameList[0], "SeNoSuchSound");
    EXPECT_TRUE(audio.shotFilenameList[1].empty());
    EXPECT_EQ(Engine::Log::Count("\"Audios/SeNoSuchSound\" not found"), 1);
}

TEST_F(AudioCtrlTest, SixthManagedSoundLogsAndGetsMinusOne) {
    // With VOL_JINGLE at 0.5 this master gives the 0.4 expected of each sound below.
    audio.SetSeMasterVolume(0.8f);
    // The bell appears twice and gets a slot each time. Managed sounds are not shared by name,
    // unlike activated music, so that each one can be stopped on its own.
    const char* names[] = {"SeClockBell", "JinglePzlSuccess", "JinglePzlFailure", "JingleFanfare", "SeClockBell"};
    for (int i = 0; i < AudioCtrl::LOOP_LIST_MAX; ++i) {
        EXPECT_EQ(audio.PlayManagedSe(names[i], AudioCtrl::VOL_JINGLE, true), i);
        EXPECT_TRUE(LastStarted().loop);
        EXPECT_FLOAT_EQ(LastStarted().volume, 0.4f);
    }
    const int before = Started();
    // With no free slot the new sound is dropped and those already playing are left alone, in
    // contrast to one-shots, where the oldest entry gives way.
    EXPECT_EQ(audio.PlayManagedSe("JingleFanfare", 0.5f, false), -1);
    EXPECT_EQ(Engine::Log::Count("******* Not Found ManagedSE Idx *********"), 1);
    EXPECT_EQ(Started(), before);

    // A caller may pass the -1 of a refused sound straight back. Both the immediate stop and the
    // fading one must ignore it instead of indexing with it.
    audio.StopManagedSe(-1, 0);
    audio.StopManagedSe(-1, 0.5f);
    Seconds(1);
    for (int i = 0; i < AudioCtrl::LOOP_LIST_MAX; ++i) EXPECT_TRUE(LoopSource(i).isPlaying()) << i;

    audio.StopManagedSe(3, 0);
    EXPECT_FALSE(LoopSource(3).isPlaying());
    EXPECT_EQ(audio.PlayManagedSe("JingleFanfare", 0.5f, false), 3);
}

// A handle is just the slot number and carries no mark of the sound it was given for, so a caller
// that keeps one after its sound has ended can stop a later sound.
TEST_F(AudioCtrlTest, HandleOfAnEndedSoundReachesTheNextSoundOnItsSlot) {
    const int bell = audio.PlayManagedSe("SeClockBell", 0.7f, false);  // 2 s
    const int loop = audio.PlayManagedSe("JinglePzlSuccess", 0.5f, true);
    EXPECT_EQ(bell, 0);
    EXPECT_EQ(loop, 1);
    // Long enough for the 2 second bell to end, while the looping jingle on slot 1 plays on.
    Seconds(2.1f);
    EXPECT_FALSE(LoopSource(bell).isPlaying());
    EXPECT_TRUE(LoopSource(loop).isPlaying());

    const int fanfare = audio.PlayManagedSe("JingleFanfare", 0.5f, false);
    EXPECT_EQ(fanfare, bell);
    EXPECT_EQ(LoopSource(fanfare).clip->path, "Audios/JingleFanfare");
    audio.StopManagedSe(bell, 0);  // the caller's old handle
    EXPECT_FALSE(LoopSource(fanfare).isPlaying());
    EXPECT_TRUE(LoopSource(loop).isPlaying());
}

TEST_F(AudioCtrlTest, ManagedFadeOutStopsTheSoundAndIsNothingOnAnEndedOne) {
    int jingle = -1;
    for (float dt : {1.0f / 30, 1.0f / 60, 0.05f}) {
        SCOPED_TRACE(dt);
        jingle = audio.PlayManagedSe("SeClockBell", 0.7f, true);
        // The fade takes 0.7 down to 0 in half a second, so after 0.25 s the volume is 0.35.
        audio.StopManagedSe(jingle, 0.5f);
        float elapsed = 0;
        while (LoopSource(jingle).isPlaying() && elapsed < 1) {
            app.Step(dt);
            elapsed += dt;
            if (LoopSource(jingle).isPlaying()) {
                EXPECT_NEAR(LoopSource(jingle).volume, 0.7f * (1 - elapsed / 0.5f), 1e-4f);
            }
        }
        EXPECT_FALSE(LoopSource(jingle).isPlaying());
        EXPECT_GE(elapsed, 0.5f - 1e-4f);
        EXPECT_LT(elapsed, 0.5f + dt + 1e-4f);
        // The timer must be cleared with the stop, since the next round reuses this slot.
        EXPECT_EQ(audio.loopFadeTime[jingle], 0);
    }

    // Ended on its own, then told to fade out: nothing happens, and the next
    // sound on that slot starts clear of the old fade.
    const int count = audio.PlayManagedSe("SeCountDown", 0.7f, false);  // 0.2 s
    EXPECT_EQ(count, jingle);
    Seconds(0.3f);
    ASSERT_FALSE(LoopSource(count).isPlaying());
    const int before = Started();
    // Nothing plays on the slot, so no fade may be stored. A stored one would take hold of the
    // next sound put there.
    audio.StopManagedSe(count, 0.5f);
    Seconds(1);
    EXPECT_EQ(Started(), before);
    EXPECT_EQ(app.sound().playingCount(), 0);

    const int next = audio.PlayManagedSe("JingleFanfare", 0.5f, true);
    EXPECT_EQ(next, count);
    // Twice the length of the refused fade, so a leftover of it would have lowered or stopped the
    // new sound by now.
    Seconds(1);
    EXPECT_TRUE(LoopSource(next).isPlaying());
    EXPECT_FLOAT_EQ(LoopSource(next).volume, 0.5f);
}

// Music is opened for streaming, not decoded: its load reads the file's headers
// (the real length is known), holds no samples, and takes no turn at the decoder.
TEST_F(AudioCtrlTest, MusicIsStreamedFromItsFileAndItsLoadDecodesNothing) {
    Engine::SoundDevice& device = app.sound();
    const int decoded = device.decodeCount();
    for (const char* name : {"BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3"}) {
        const int slot = ReadyBgm(name);
        // Must end the test on failure, as BgmSource would otherwise index with -1.
        ASSERT_GE(slot, 0);
        const Engine::AudioClip* clip = BgmSource(slot).clip;
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->streamed()) << name;
        EXPECT_EQ(clip->data, nullptr) << name;
        EXPECT_GT(clip->length, 20) << name;
    }
    // The count is unchanged over four loads, so none of them went through the decoder.
    EXPECT_EQ(device.decodeCount(), decoded);

    // A streamed track plays, loops and reports its time like a decoded one.
    const int home = audio.IsActivateBgm("BgmHome");
    ASSERT_TRUE(audio.PlayBgm("BgmHome", AudioCtrl::VOL_BGM, true));
    Frames(30);
    EXPECT_TRUE(audio.IsPlayBgm("BgmHome"));
    EXPECT_NEAR(BgmSource(home).time(), 1.0f, 0.01f);
    EXPECT_TRUE(LastStarted().loop);
}

// Two streamed tracks sound at once through a cross-fade: frame by frame each
// voice gets exactly master × its slot volume, the slot volumes move linearly,
// the faded-out one stops at 0 and the other ends at its target.
TEST_F(AudioCtrlTest, CrossFadeOfTwoStreamedTracksIsExactEveryFrame) {
    const int home = ReadyBgm("BgmHome");
    const int puzzle = ReadyBgm("BgmPuzzle1");
    audio.SetBgmMasterVolume(0.5f);
    ASSERT_TRUE(audio.PlayBgm("BgmHome", AudioCtrl::VOL_BGM, true));
    Frames(2);
    ASSERT_TRUE(audio.FadeBgm("BgmHome", 0, 1));
    ASSERT_TRUE(audio.PlayBgm("BgmPuzzle1", 0, true));
    ASSERT_TRUE(audio.FadeBgm("BgmPuzzle1", AudioCtrl::VOL_BGM, 1));
    Engine::SoundDevice& device = app.sound();
    // Voice numbers are taken after both plays have started and kept, so the device can still be
    // asked about the home voice once the fade has stopped it.
    const int homeVoice = BgmSource(home).voice();
    const int puzzleVoice = BgmSource(puzzle).voice();
    // Stops one frame short of the full second, because the home track has to end on frame 30,
    // checked after the loop. At frame 15 both slot volumes are 0.3 and both voices get 0.15.
    for (int f = 1; f <= 29; ++f) {
        Frames(1);
        SCOPED_TRACE(f);
        const float t = static_cast<float>(f) * FRAME;
        ASSERT_TRUE(device.IsPlaying(homeVoice));
        ASSERT_TRUE(device.IsPlaying(puzzleVoice));
        EXPECT_NEAR(audio.bgmVolume[home], AudioCtrl::VOL_BGM * (1 - t), 1e-5);
        EXPECT_NEAR(audio.bgmVolume[puzzle], AudioCtrl::VOL_BGM * t, 1e-5);
        // Read from the device rather than the source, which shows that the volume arrives at the
        // voice in the same frame.
        EXPECT_FLOAT_EQ(device.VolumeOf(homeVoice), 0.5f * audio.bgmVolume[home]);
        EXPECT_FLOAT_EQ(device.VolumeOf(puzzleVoice), 0.5f * audio.bgmVolume[puzzle]);
    }
    Frames(1);
    EXPECT_FALSE(device.IsPlaying(homeVoice));
    EXPECT_FALSE(audio.IsPlayBgm("BgmHome"));
    EXPECT_FLOAT_EQ(audio.bgmVolume[puzzle], AudioCtrl::VOL_BGM);
    EXPECT_FLOAT_EQ(device.VolumeOf(puzzleVoice), 0.5f * AudioCtrl::VOL_BGM);
    EXPECT_TRUE(audio.IsPlayBgm("BgmPuzzle1"));
}

TEST_F(AudioCtrlTest, PreloadedEffectsAreDecodedOnceBehindTheFramesAndNotWhenPlayed) {
    Engine::SoundDevice& device = app.sound();
    const int before = device.decodeCount();
    // One a frame (headless frames wait for the worker loads they start).
    int frames = 0;
    // PreloadSe is called again before each frame until it reports that all is loaded. The limit
    // of 100 frames keeps a preload that does not finish from hanging the test.
    while (!audio.PreloadSe() && frames < 100) {
        // Read after the call in the loop condition, so the difference counts what the frame
        // itself decodes.
        const int decodedBefore = device.decodeCount();
        Frames(1);
        ++frames;
        EXPECT_LE(device.decodeCount() - decodedBefore, 1) << "frame " << frames;
    }
    // Asking again once the preload is complete must still answer true.
    EXPECT_TRUE(audio.PreloadSe());
    const int decoded = device.decodeCount();
    EXPECT_GE(decoded - before, 16);
    for (const char* name : {"JingleFanfare", "JinglePzlSuccess", "SePickupOk"})
        EXPECT_GE(audio.PlayManagedSe(name, AudioCtrl::VOL_JINGLE, false), 0) << name;
    audio.PlayOneShot("SeSelectOn", AudioCtrl::VOL_SE);
    // The three managed sounds and the one-shot come from the preloaded clips, so playing them
    // adds no decode.
    EXPECT_EQ(device.decodeCount(), decoded);
    EXPECT_NE(LastStarted().clip, nullptr);
    // Catches a name in the preload list, or among the sounds played here, that has no asset
    // behind it.
    EXPECT_FALSE(Engine::Log::Contains("not found"));
}
