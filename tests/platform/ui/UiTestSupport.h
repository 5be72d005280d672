/*
 * Shared base of the UI tests: a fixture that loads scenes from JSON text, finds objects by path
 * and plays touches, plus doubles that record what the UI calls and draws. A test may set the
 * screen, then calls Load, and only after that uses Obj, Get or the touch helpers, which all work
 * on the current scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Binder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"

namespace UiTest {

// A behaviour whose handlers the layouts' controls name as "UiProbe.Click" / "UiProbe.Value".
class UiProbe : public Engine::Behaviour {
public:
    // The handlers write into this very probe, so a test reads the counts from the instance in the
    // scene.
    void Bind(Engine::Binder& b) override {
        b.Handler("Click", [this] { ++clicks; });
        b.ValueHandler("Value", [this](float v) { values.push_back(v); });
    }
    int clicks = 0;
    std::vector<float> values;
};

// Records what the canvas renderer draws.
class RecordingPainter : public Engine::Painter {
public:
    struct Tris {
        const Engine::Sprite* sprite;
        std::vector<Engine::Vertex> vertices;
        std::vector<int> indices;
        Engine::Vector2 rasterSize;
    };
    struct TextCall {
        std::string text;
        std::string font;
        float sizePx;
        Engine::Color color;
        Engine::TextAlign align;
        Engine::Rect rect;
    };
    // Keeps the order across both kinds of call; `index` points into `texts` or `tris`, depending
    // on `isText`.
    struct Call {
        bool isText;
        size_t index;
    };
    void DrawTriangles(const Engine::Sprite* sprite, const Engine::Vertex* v, int vc, const int* idx, int ic,
                       Engine::Vector2 raster) override {
        // Taken before the push, the size is the index the new entry will get. The arrays are
        // copied, so the recording does not depend on the caller's buffers.
        calls.push_back({false, tris.size()});
        tris.push_back({sprite, {v, v + vc}, {idx, idx + ic}, raster});
    }
    void DrawText(std::string_view utf8, std::string_view font, float size, Engine::Color color,
                  Engine::TextAlign align, Engine::Rect rect, float) override {
        calls.push_back({true, texts.size()});
        texts.push_back({std::string(utf8), std::string(font), size, color, align, rect});
    }
    std::vector<Tris> tris;
    std::vector<TextCall> texts;
    std::vector<Call> calls;
};

// A screen of a chosen size, the UI types registered, a clean log and pointer.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterUiComponents();
        Engine::Registry::Register<UiProbe>("UiProbe");
        Engine::Screen::Use(&screen);
        Engine::Log::Clear();
        Engine::EventSystem::Reset();
    }
    // Runs before the members are destroyed, so the global screen pointer is cleared while
    // `screen` still exists.
    void TearDown() override {
        Engine::Screen::Use(nullptr);
        Engine::EventSystem::Reset();
    }
    void SetScreen(int w, int h) {
        screen.width = w;
        screen.height = h;
        screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    // Takes one or more comma-separated objects. The former scene is destroyed, and pointers from
    // Obj or Get into it die with it.
    void Load(const std::string& objectsJson) {
        scene = Engine::LoadSceneText("UiTest", R"({"objects":[)" + objectsJson + "]}");
    }
    // A wrong path fails the test but still returns null, since ASSERT_ macros cannot be used in a
    // function returning a value.
    Engine::GameObject* Obj(const char* path) {
        Engine::GameObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Get(const char* path) {
        Engine::GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // One frame of the first touch.
    void Touch(Engine::TouchPhase phase, Engine::Vector2 at) {
        input.touchCount = 1;
        input.touches[0] = {0, at, phase};
        Engine::EventSystem::ProcessInput(*scene, input);
        input.BeginFrame();
    }
    void Tap(Engine::Vector2 at) {
        Touch(Engine::TouchPhase::Began, at);
        Touch(Engine::TouchPhase::Ended, at);
    }
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 4) {
        Touch(Engine::TouchPhase::Began, from);
        // With 4 steps the moves land at 1/4, 2/4, 3/4 and the whole way. The cast matters:
        // integer division would give 0 until the last step.
        for (int i = 1; i <= steps; ++i)
            Touch(Engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        // Lifts where the last move ended, so the final frame adds no movement.
        Touch(Engine::TouchPhase::Ended, to);
    }

    Engine::ScreenInfo screen;
    Engine::InputState input;
    std::unique_ptr<Engine::Scene> scene;
};

// `eps` applies to x and y separately. Failures are reported at these lines, so loops over cases
// need a SCOPED_TRACE to tell which one failed.
inline void ExpectNear(Engine::Vector2 a, Engine::Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace UiTest
