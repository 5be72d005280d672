#pragma once
#include "platform/App.h"

namespace testsupport {

// Options of a headless application that starts without a scene; a test loads
// its scene itself once the game's behaviours are registered, and sets any other
// option (data folder, seed, screen) on the result. A new save is Japanese.
inline Engine::AppOptions HeadlessOptions() {
    Engine::AppOptions o;
    o.headless = true;
    o.firstScene = "";
    o.language = "jp";  // a new save is Japanese, whatever the machine's locale
    return o;
}

}  // namespace testsupport
