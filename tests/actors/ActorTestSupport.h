#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "platform/App.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/HeadlessOptions.h"

namespace actortest {

// The frame rates the timing tests run at: the game's own, an odd one, and one
// fast enough that every other frame holds no 20 ms step.
inline const float FRAME_TIMES[] = {1.0f / 30, 1.0f / 47, 0.011f};

// A headless application on an empty scene, with the actors registered, stepped
// by frames of set length. `now` is the game time of the last frame.
class ActorScene : public ::testing::Test {
protected:
    ActorScene() {
        app.MakeCurrent();
        RegisterActorComponents();
        app.LoadSceneFromText("Actors", R"({"objects":[]})");
        Engine::Log::Clear();
    }

    Engine::Scene& scene() { return *app.scene(); }

    // A copy of a pool template, as the scene controller makes them.
    template <class T>
    T* Spawn(const char* prefab) {
        const Engine::ObjectTemplate* tmpl = Engine::Resources::LoadTemplate(prefab);
        EXPECT_NE(tmpl, nullptr) << prefab;
        if (!tmpl) return nullptr;
        T* actor = scene().Instantiate(*tmpl)->template GetComponent<T>();
        EXPECT_NE(actor, nullptr) << prefab;
        return actor;
    }

    void Frame(float dt) {
        app.Step(dt);
        now += dt;
    }

    // Sounds started from index `from` on, as "Name@volume".
    std::vector<std::string> SoundsSince(size_t from) {
        std::vector<std::string> out;
        const auto& started = app.sound().started();
        for (size_t i = from; i < started.size(); ++i) {
            const std::string& path = started[i].clip->path;
            out.push_back(path.substr(path.rfind('/') + 1) + "@" + Num(started[i].volume));
        }
        return out;
    }
    size_t SoundCount() { return app.sound().started().size(); }

    static std::string Num(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", v);
        return buf;
    }
    static std::string SpriteOf(const Engine::GameObject& obj) {
        auto* r = obj.GetComponent<Engine::SpriteRenderer>();
        return r && r->sprite ? r->sprite->path : "";
    }

    Engine::App app{testsupport::HeadlessOptions()};
    double now = 0;
};

// One change an actor showed, and the game time of the frame it showed in.
struct Event {
    double time;
    std::string what;
};

// Checks a recorded run against the expected changes, each given with the wait
// before it. The first change shows in the first frame after the order given at
// `start`. A real-time wait tested once per frame ends in the first frame at least
// `wait` seconds after the previous change, so that gap is in [wait, wait + dt).
struct Expected {
    float wait;
    std::string what;
};
inline void ExpectTimeline(const std::vector<Event>& got, const std::vector<Expected>& want, double start,
                           float dt) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << "change " << i;
        if (i == 0) {
            EXPECT_NEAR(got[0].time, start + dt, 1e-4) << want[0].what;
            continue;
        }
        const double gap = got[i].time - got[i - 1].time;
        EXPECT_GE(gap, want[i].wait - 1e-4) << want[i].what;
        EXPECT_LT(gap, want[i].wait + dt + 1e-4) << want[i].what;
    }
}

}  // namespace actortest
