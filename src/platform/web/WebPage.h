#pragma once
#include <functional>

#include "platform/engine/Math.h"

namespace Engine {

class App;

// What the game learns from the page it runs in. Only built for the web.
class WebPage {
public:
    // The part of a screen of `width` x `height` pixels (origin bottom left) that
    // lies inside the browser's safe-area insets (a phone's notch and rounded
    // corners), from the page's CSS env(safe-area-inset-*); a page address with
    // ?insets=T,R,B,L (CSS pixels) sets them instead, to try a notch anywhere.
    static Rect SafeArea(int width, int height);
    // Calls `changed(hidden)` when the page is hidden (another tab, the phone's
    // home screen, a locked screen) or shown again.
    static void OnVisibility(std::function<void(bool hidden)> changed);
    // Lets the page's script read the game's state (the automation's "state"
    // answer) as Module.popurinoState(), for the browser checks.
    static void ExposeState(App& app);
};

}  // namespace Engine
