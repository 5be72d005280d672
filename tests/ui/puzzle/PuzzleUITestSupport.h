#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/HomeSceneStateTestSupport.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/puzzle/PuzzleUICtrl.h"
#include "ui/puzzle/ScoreRankCtrl.h"

namespace puzzleui {

// The home scene on the headless backend, settled on the home screen, with the
// stage interface shown as a stage's set-up shows it.
struct PuzzleApp : homestate::HomeApp {
    explicit PuzzleApp(const std::filesystem::path& dir, uint32_t seed = 5)
        : HomeApp(dir, seed, homestate::T0()) {
        StepToIdle();
        // As a stage's set-up does: the home screen gives way to the stage's.
        ctrl().ObjHomeUI->SetActive(false);
        ctrl().HomeHeader->SetActive(false);
        ctrl().ObjGameUI->SetActive(true);
        ctrl().PuzzleHeader->SetActive(true);
        sound0 = app.sound().started().size();
    }

    PuzzleUICtrl& ui() {
        auto* c = ctrl().ObjGameUI->GetComponent<PuzzleUICtrl>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // `steps` 20 ms steps, in frames of at most 15 (the engine caps a frame at 1/3 s).
    void Steps(int steps) {
        for (; steps > 0; steps -= 15) app.Step(0.02f * static_cast<float>(std::min(steps, 15)));
    }

    // Names of the sounds started since the last call, by their file stem.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> names;
        const auto& started = app.sound().started();
        for (size_t i = sound0; i < started.size(); ++i) {
            std::string path = started[i].clip ? started[i].clip->path : std::string("?");
            const size_t slash = path.find_last_of('/');
            if (slash != std::string::npos) path = path.substr(slash + 1);
            const size_t dot = path.find('.');
            names.push_back(dot == std::string::npos ? path : path.substr(0, dot));
        }
        sound0 = started.size();
        return names;
    }
    size_t sound0 = 0;
};

inline std::string SpriteName(const Engine::Image* img) {
    return img && img->sprite ? img->sprite->path : std::string();
}

class PuzzleUITest : public homestate::HomeSceneStateTest {};

}  // namespace puzzleui
