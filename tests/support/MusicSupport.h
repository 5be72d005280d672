#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>

#include "audio/AudioCtrl.h"

namespace testsupport {

// Activates the music tracks, as the title scene does, and runs `step` (a frame,
// or one call of the audio manager) until each is ready: the clips load on a
// worker. Fails, naming the track, when one is not ready within the deadline.
template <class Step>
::testing::AssertionResult LoadMusic(std::initializer_list<std::string> names, Step step,
                                     std::chrono::seconds deadline = std::chrono::seconds(20)) {
    Quorbel::AudioCtrl& audio = Quorbel::AudioCtrl::GetInstance();
    for (const std::string& name : names)
        if (audio.ActivateBgm(name) < 0) return ::testing::AssertionFailure() << "music " << name << " refused";
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (const std::string& name : names) {
        while (audio.IsActivateBgm(name) < 0 && std::chrono::steady_clock::now() < until) step();
        if (audio.IsActivateBgm(name) < 0)
            return ::testing::AssertionFailure() << "music " << name << " not ready after " << deadline.count() << " s";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
