#include <gtest/gtest.h>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Reads the whole drawn frame of the window.
Engine::PixelImage Frame(Engine::SdlWindow& window, Engine::Color fill) {
    Engine::SdlPainter& painter = window.BeginFrame();
    painter.Clear(fill);
    Engine::PixelImage image;
    painter.ReadPixels({0, 0, static_cast<float>(window.width()), static_cast<float>(window.height())}, image);
    window.Present();
    return image;
}

}  // namespace

// Runs on SDL's dummy video driver (set for every test), which opens windows without a display.
TEST(SdlWindow, ItsDrawablePixelsAreTheScreenAndFollowAResize) {
    Engine::SdlWindow window;
    if (!window.ok()) GTEST_SKIP() << "no window can be opened here";
    Engine::InputState input;
    Engine::TouchEvent events[8];
    window.Poll(input, events, 8, false);
    EXPECT_EQ(window.width(), Engine::SdlWindow::DEFAULT_WIDTH);
    EXPECT_EQ(window.height(), Engine::SdlWindow::DEFAULT_HEIGHT);
    Engine::PixelImage image = Frame(window, Engine::Color{1, 0, 0, 1});
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    // Wider than 9 : 16 is a wider screen, not a letterboxed reference.
    window.Resize(900, 700);
    window.Poll(input, events, 8, false);
    EXPECT_EQ(window.width(), 900);
    EXPECT_EQ(window.height(), 700);
    image = Frame(window, Engine::Color{0, 0, 1, 1});
    ASSERT_EQ(image.width, 900);
    ASSERT_EQ(image.height, 700);
    // Every pixel is the game's: no bars (the corners are drawn too).
    for (size_t at : {size_t{0}, image.rgba.size() - 4}) {
        EXPECT_EQ(image.rgba[at], 0);
        EXPECT_EQ(image.rgba[at + 2], 255);
    }
}

// Events injected as the desktop would send them: the window goes to the
// background on focus loss or minimising, Escape is handed to the game once per
// press and never closes the window.
TEST(SdlWindow, FocusAndMinimiseSendItToTheBackgroundAndEscapeIsTheGames) {
    using E = Engine::SdlWindow::DesktopEvent;
    const auto Inject = &Engine::SdlWindow::Inject;
    Engine::SdlWindow window;
    if (!window.ok()) GTEST_SKIP() << "no window can be opened here";
    Engine::InputState input;
    Engine::TouchEvent events[8];
    window.Poll(input, events, 8, false);
    ASSERT_FALSE(window.inBackground());

    Inject(E::FocusLost);
    window.Poll(input, events, 8, false);
    EXPECT_TRUE(window.inBackground());
    Inject(E::FocusGained);
    window.Poll(input, events, 8, false);
    EXPECT_FALSE(window.inBackground());
    Inject(E::Minimized);
    window.Poll(input, events, 8, false);
    EXPECT_TRUE(window.inBackground());
    Inject(E::Restored);
    window.Poll(input, events, 8, false);
    EXPECT_FALSE(window.inBackground());

    Inject(E::EscapeDown);
    Inject(E::EscapeRepeat);  // held: the key repeats, the game sees one press
    window.Poll(input, events, 8, false);
    EXPECT_FALSE(window.quit());
    EXPECT_TRUE(window.TakeBackKey());
    EXPECT_FALSE(window.TakeBackKey());
    // A replay owns the input: the real key is ignored.
    Inject(E::EscapeDown);
    window.Poll(input, events, 8, true);
    EXPECT_FALSE(window.TakeBackKey());
    // The close button does quit.
    Inject(E::Close);
    window.Poll(input, events, 8, false);
    EXPECT_TRUE(window.quit());
}
