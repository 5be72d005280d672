/*
 * Answers from the ScreenInfo last given to Use, or from the defaults after nullptr. Only the
 * pointer is kept, so the caller's object must outlive its use here.
 */
#include "platform/engine/Screen.h"

namespace Engine {
namespace {
ScreenInfo fallbackScreen;
ScreenInfo* currentScreen = &fallbackScreen;
}  // namespace

int Screen::width() { return currentScreen->width; }
int Screen::height() { return currentScreen->height; }
Rect Screen::safeArea() { return currentScreen->safeArea; }
const std::string& Screen::systemLanguage() { return currentScreen->systemLanguage; }
void Screen::Use(ScreenInfo* info) { currentScreen = info ? info : &fallbackScreen; }
ScreenInfo* Screen::Current() { return currentScreen; }

}  // namespace Engine
