/*
 * Lookups and touches for one book entry, built so that calls can be nested without a null check
 * at each step. A missing entry, child or component travels through as nullptr and makes the
 * predicates answer false. Entry, ScreenPoint and BookWindowObj also record a test failure, but
 * the test runs on after it.
 */
#pragma once
// Looking at the insect book of a running home scene: entries by kind, what their
// picture and badges show, and touches on UI elements by their screen point.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/HomeSceneStateTestSupport.h"

namespace booktest {

using homestate::HomeApp;

// A failed EXPECT does not stop the test, so a negative index is turned into nullptr before it can
// reach bookObjList.
inline Engine::GameObject* Entry(HomeApp& home, int kind) {
    HomeUICtrl& ui = home.ui();
    const int idx = ui.FindBookObjIdx(kind);
    EXPECT_GE(idx, 0) << "no book entry shows kind " << kind;
    return idx >= 0 ? ui.bookObjList[idx] : nullptr;
}

inline Engine::Image* Picture(Engine::GameObject* entry) {
    Engine::GameObject* p = entry ? entry->Find("ImageInsect") : nullptr;
    return p ? p->GetComponent<Engine::Image>() : nullptr;
}

// A missing picture is neither white nor black, so a false result here does not prove that the
// entry is black.
inline bool IsWhite(Engine::GameObject* entry) {
    const Engine::Image* p = Picture(entry);
    return p && p->color == Engine::Color::white();
}

inline bool IsBlack(Engine::GameObject* entry) {
    const Engine::Image* p = Picture(entry);
    return p && p->color == Engine::Color::black();
}

inline bool Shown(Engine::GameObject* obj, const char* child) {
    Engine::GameObject* c = obj ? obj->Find(child) : nullptr;
    return c && c->activeSelf();
}
inline bool BadgeOn(Engine::GameObject* entry) { return Shown(entry, "ImageNotice"); }
inline bool IconBadgeOn(HomeApp& home) { return Shown(home.ctrl().IconLibraly, "ImageNotice"); }

// Without a RectTransform the failure is recorded and the default vector is used, so a following
// tap still goes out, but at that fallback point.
inline Engine::Vector2 ScreenPoint(Engine::GameObject* obj) {
    const auto* rt = obj ? obj->GetComponent<Engine::RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    const Engine::Vector3 p = rt ? rt->position() : Engine::Vector3{};
    return {p.x, p.y};
}

// A finger down and up again on the point, one frame each.
inline void TapAt(HomeApp& home, Engine::Vector2 point) {
    home.app.QueueTouch(Engine::TouchPhase::Began, point);
    home.app.StepFrames(1);
    home.app.QueueTouch(Engine::TouchPhase::Ended, point);
    home.app.StepFrames(1);
}
inline void Tap(HomeApp& home, Engine::GameObject* obj) { TapAt(home, ScreenPoint(obj)); }

inline Engine::GameObject* BookWindowObj(HomeApp& home, const char* path) {
    Engine::GameObject* obj = home.ui().LibralyWindow ? home.ui().LibralyWindow->Find(path) : nullptr;
    EXPECT_NE(obj, nullptr) << path;
    return obj;
}

}  // namespace booktest
