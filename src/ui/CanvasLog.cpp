/*
 * Writes the canvas's reference resolution and the screen size to the log as plain numbers.
 */
#include "ui/CanvasLog.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace Quorbel {
namespace {

std::string Num(float v) {
    char buf[32];
    // Without a format, to_chars writes the shortest text that reads back as the same value, so
    // 1080.0f becomes "1080".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

void LogCanvasAndScreen(Engine::GameObject* canvas) {
    Engine::Vector2 reference = Engine::Canvas::REFERENCE_RESOLUTION;
    // With no object or no Canvas component on it, the default reference resolution is logged.
    if (auto* c = canvas ? canvas->GetComponent<Engine::Canvas>() : nullptr) reference = c->referenceResolution;
    Engine::Log::Write("CanvasResolutionX=" + Num(reference.x) + " CanvasResolutionY=" + Num(reference.y));
    Engine::Log::Write("ScreenWidth=" + Num(static_cast<float>(Engine::Screen::width())) +
                       " ScreenHeight=" + Num(static_cast<float>(Engine::Screen::height())));
}

}  // namespace Quorbel
