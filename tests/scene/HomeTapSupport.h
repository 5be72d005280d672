#pragma once
// Touches on the home scene by screen point, and the sounds it started.
#include <string>
#include <string_view>

#include "HomeSceneStateTestSupport.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSoundDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"

namespace hometap {

// The screen point at the middle of a UI element.
inline Engine::Vector2 CentreOf(const Engine::GameObject* obj) {
    Engine::Vector3 c[4];
    obj->GetComponent<Engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A finger down in one frame and up in the next, at a screen point.
inline void TapAt(Engine::App& app, Engine::Vector2 at) {
    app.QueueTouch(Engine::TouchPhase::Began, at);
    app.StepFrames(1);
    app.QueueTouch(Engine::TouchPhase::Ended, at);
    app.StepFrames(1);
}

// Taps the middle of the element at a path from the scene root; it must be shown.
inline void TapUi(homestate::HomeApp& home, std::string_view path) {
    Engine::GameObject* obj = home.app.scene()->Find(path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(obj->activeInHierarchy()) << path;
    TapAt(home.app, CentreOf(obj));
}

// How many sounds whose clip path holds `name` were started from entry `from` on.
inline int CountStarted(homestate::HomeApp& home, std::string_view name, size_t from = 0) {
    const auto& started = home.app.sound().started();
    int n = 0;
    for (size_t i = from; i < started.size(); ++i)
        if (started[i].clip && started[i].clip->path.find(name) != std::string::npos) ++n;
    return n;
}

constexpr const char* HOME = "Canvas/ObjHomeUI/HomeMain/";
constexpr const char* UPGRADE = "Canvas/ObjHomeUI/UpgradeMask/";

}  // namespace hometap
