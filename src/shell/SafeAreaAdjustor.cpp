/*
 * Turns the safe area from pixels into anchor fractions of the screen, once in Awake and again
 * whenever Update sees a different area, and logs the result.
 */
#include "shell/SafeAreaAdjustor.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {
// Six significant digits, independent of the locale.
std::string Num(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    // If the conversion fails, the log shows "nan" instead of a half-filled buffer.
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}
std::string Vec(Engine::Vector2 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }
}  // namespace

void SafeAreaAdjustor::Awake() {
    obj_RectTrans = gameObject()->GetComponent<Engine::RectTransform>();
    lastSafeArea = Engine::Screen::safeArea();
    Apply(lastSafeArea);
}

void SafeAreaAdjustor::Update() {
    const Engine::Rect area = Engine::Screen::safeArea();
    // Without this check the anchors would be rewritten and three log lines written every frame.
    if (area == lastSafeArea) return;
    lastSafeArea = area;
    Apply(area);
}

void SafeAreaAdjustor::Apply(Engine::Rect area) {
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // Without a size the divisions below would have no usable result, so the anchors stay as they
    // are.
    if (!obj_RectTrans || w <= 0 || h <= 0) return;
    // On a screen 2000 high, an area with y 100 and height 1800 gives anchors from 0.05 to 0.95.
    obj_RectTrans->anchorMin = {area.x / w, area.y / h};
    obj_RectTrans->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
    Engine::Log::Write("safeAreaPos:" + Num(area.x) + ", " + Num(area.y));
    Engine::Log::Write("safeAreaSize:" + Num(area.width) + ", " + Num(area.height));
    Engine::Log::Write("anchorMin:" + Vec(obj_RectTrans->anchorMin) + "   anchorMax:" + Vec(obj_RectTrans->anchorMax));
}
