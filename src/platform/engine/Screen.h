#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

// What the device tells about its screen and language.
struct ScreenInfo {
    int width = 1080;                        // pixels
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};         // pixels, origin bottom left
    std::string systemLanguage = "Japanese"; // the device language's English name
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static const std::string& systemLanguage();

    static void Use(ScreenInfo* info);  // set by the application (or a test)
    static ScreenInfo* Current();
};

}  // namespace Engine
