#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iosfwd>
#include <sstream>
#include <string>

#include "platform/App.h"
#include "platform/Automation.h"

namespace Engine {
namespace {

std::function<void(bool)> visibilityChanged;
App* stateApp = nullptr;

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (visibilityChanged) visibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

// The insets in CSS pixels, kept up to date by web/pre.js; index 0..3 is
// top, right, bottom, left.
double Inset(int side) {
    return EM_ASM_DOUBLE({
        var i = Module['popurinoInsets'];
        return i ? i[$0] : 0;
    }, side);
}

}  // namespace

Rect WebPage::SafeArea(int width, int height) {
    // The canvas fills the viewport, so CSS pixels scale to the drawable pixels
    // by the canvas's own ratio (the device pixel ratio on a phone).
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const float sx = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1;
    const float sy = cssHeight > 0 ? static_cast<float>(height / cssHeight) : 1;
    const float top = static_cast<float>(Inset(0)) * sy, right = static_cast<float>(Inset(1)) * sx;
    const float bottom = static_cast<float>(Inset(2)) * sy, left = static_cast<float>(Inset(3)) * sx;
    const float w = std::max(0.0f, width - left - right), h = std::max(0.0f, height - top - bottom);
    return {std::min(left, static_cast<float>(width)), std::min(bottom, static_cast<float>(height)), w, h};
}

void WebPage::OnVisibility(std::function<void(bool)> changed) {
    visibilityChanged = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* popurino_state() {
    static std::string answer;
    if (!stateApp) return "{}";
    std::istringstream none;
    std::ostringstream unused;
    Automation automation(*stateApp, none, unused);
    answer = automation.Execute("state");
    return answer.c_str();
}

void WebPage::ExposeState(App& app) {
    stateApp = &app;
    EM_ASM({
        Module['popurinoState'] = function() { return JSON.parse(UTF8ToString(Module['_popurino_state']())); };
    });
}

}  // namespace Engine
