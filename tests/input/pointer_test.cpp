/*
 * Feeds hand-made SDL events to an InputSystem and checks the pointer, key, text and focus state
 * that each new frame shows. The fixture makes its InputSystem the current one, since
 * engine::pointer() answers from whichever is current. A test passes one frame's events to
 * frame(), which handles them and then begins the frame. Mouse events carry window pixels and
 * finger events carry fractions of the window, and both must end up on the 1280 x 720 logical
 * screen.
 */
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "tests/input/sdl_events.h"

using engine::InputSystem;
using engine::Pointer;
using engine::Vec2;

namespace {

class PointerInput : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::setCurrent(&input); }
    // Runs before the fixture's members are destroyed, so the current system never points at a
    // dead InputSystem.
    void TearDown() override { InputSystem::setCurrent(nullptr); }
    // One frame: these events, then the frame begins.
    const Pointer& frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) input.handleEvent(e);
        // Counts up before use, so the first frame of each test is number 1.
        input.beginFrame(++frameNo);
        return engine::pointer();
    }
    InputSystem input;
    long frameNo = 0;
};

TEST_F(PointerInput, MouseExistsFromItsFirstMotionUntilItLeavesTheWindow) {
    EXPECT_FALSE(frame().exists);
    // The reference shows the live pointer, not a copy. The checks below rely on this: they call
    // frame() again, drop its result and read p for the new state.
    const Pointer& p = frame({test::mouseMotion(100, 200)});
    EXPECT_TRUE(p.exists);
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.position, Vec2(100, 200));

    frame({test::mouseButton(true, 110, 210)});
    EXPECT_TRUE(p.pressedThisFrame && p.down);
    frame();
    EXPECT_FALSE(p.pressedThisFrame);
    EXPECT_TRUE(p.down);
    frame({test::mouseButton(false, 120, 220)});
    EXPECT_TRUE(p.releasedThisFrame && p.exists);
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.position, Vec2(120, 220));
    frame();
    EXPECT_FALSE(p.releasedThisFrame);
    EXPECT_TRUE(p.exists);  // a mouse keeps hovering
    frame({test::windowEvent(SDL_WINDOWEVENT_LEAVE)});
    EXPECT_FALSE(p.exists);
}

TEST_F(PointerInput, OtherButtonsAndMouseEventsMadeFromTouchAreIgnored) {
    // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID. The finger events
    // arrive as well, so counting both would handle one touch twice.
    const Pointer& p = frame({test::mouseButton(true, 10, 10, SDL_BUTTON_RIGHT), test::mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(p.down || p.pressedThisFrame || p.exists);
}

TEST_F(PointerInput, AFingerExistsOnlyWhileDownAndInTheFrameItLifts) {
    const Pointer& p = frame({test::finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(p.exists && p.down && p.pressedThisFrame && p.fromTouch);
    // With no window size set, fractions scale by 1280 x 720: 0.5 gives 640 and 0.5 gives 360.
    EXPECT_EQ(p.position, Vec2(640, 360));
    frame({test::finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)});
    EXPECT_EQ(p.position, Vec2(320, 360));
    frame({test::finger(SDL_FINGERUP, 7, 0.25f, 0.75f)});
    EXPECT_TRUE(p.exists && p.releasedThisFrame);
    EXPECT_FALSE(p.down);
    // The position comes from the lift event itself: y is 0.75 * 720 = 540, not the 360 of the
    // last motion.
    EXPECT_EQ(p.position, Vec2(320, 540));
    frame();
    EXPECT_FALSE(p.exists);  // sun landing here later is not collected by itself
    EXPECT_FALSE(p.releasedThisFrame);
}

TEST_F(PointerInput, ATapShorterThanAFrameIsPressedAndReleasedInThatFrame) {
    const Pointer& p = frame({test::finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), test::finger(SDL_FINGERUP, 1, 0.1f, 0.1f)});
    EXPECT_TRUE(p.pressedThisFrame && p.releasedThisFrame && p.exists);
    EXPECT_FALSE(p.down);
    EXPECT_FALSE(frame().exists);
}

TEST_F(PointerInput, OnlyTheFirstFingerDrivesThePointer) {
    const Pointer& p = frame({test::finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), test::finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
    // Neither the motion nor the lift of finger 2 may move or release a pointer that finger 1
    // holds.
    frame({test::finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), test::finger(SDL_FINGERUP, 2, 0.8f, 0.8f)});
    EXPECT_EQ(p.position, Vec2(640, 360));
    EXPECT_TRUE(p.down);
    EXPECT_FALSE(p.releasedThisFrame);
    frame({test::finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(p.releasedThisFrame);
    // The next finger down takes over.
    frame({test::finger(SDL_FINGERDOWN, 2, 0.0f, 0.0f)});
    EXPECT_TRUE(p.pressedThisFrame);
}

TEST_F(PointerInput, WindowPointsGoThroughTheLetterboxToTheLogicalScreen) {
    // A 1000 x 1000 window shows the 1280 x 720 screen scaled by 1000/1280 with
    // bars of 218.75 above and below.
    input.setWindowSize({1000, 1000});
    input.setScreenMapping([](Vec2 w) {
        float s = 1000.0f / 1280.0f;
        return Vec2(w.x / s, (w.y - 218.75f) / s);
    });
    const Pointer& p = frame({test::mouseMotion(500, 500)});
    // The scale is 0.78125, so x is 500 / 0.78125 = 640 and y is (500 - 218.75) / 0.78125 = 360.
    EXPECT_EQ(p.position, Vec2(640, 360));
    frame({test::mouseMotion(333, 333)});
    // Kept on the 1/8 pixel grid.
    EXPECT_EQ(p.position.x * 8, std::round(p.position.x * 8));
    // 333 * 1.28 is 426.24, which lands on 426.25. Rounding to eighths is off by half a step at
    // most, hence 0.0625.
    EXPECT_NEAR(p.position.x, 333 * 1.28f, 0.0625f);
    // The finger is at window y 0.1 * 1000 = 100, which maps to (100 - 218.75) / 0.78125 = -152.
    // The result is not clamped to the screen.
    frame({test::finger(SDL_FINGERDOWN, 1, 0.5f, 0.1f)});
    EXPECT_LT(p.position.y, 0);  // a finger on the top bar is above the screen
}

TEST_F(PointerInput, KeysTextAndFocusLastOneFrame) {
    frame({test::key(SDLK_ESCAPE), test::textInput("1"), test::textInput("2"), test::key(SDLK_BACKSPACE), test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(input.backPressed());
    EXPECT_EQ(input.text(), "12");
    EXPECT_EQ(input.backspaces(), 1);
    EXPECT_TRUE(input.focusLost());
    frame({test::key(SDLK_ESCAPE, 0, true)});
    EXPECT_FALSE(input.backPressed());  // a held key's repeats are not new presses
    EXPECT_EQ(input.text(), "");
    EXPECT_FALSE(input.focusLost());

    // Alt with Return switches fullscreen and must not also count as Enter, or one key press would
    // do two things.
    frame({test::key(SDLK_RETURN, KMOD_LALT)});
    EXPECT_TRUE(input.fullscreenToggled());
    EXPECT_FALSE(input.enterPressed());
    frame({test::key(SDLK_RETURN), test::key(SDLK_AC_BACK)});
    EXPECT_FALSE(input.fullscreenToggled());
    EXPECT_TRUE(input.enterPressed());
    EXPECT_TRUE(input.backPressed());
    frame({test::key(SDLK_F11)});
    EXPECT_TRUE(input.fullscreenToggled());
}

TEST(PointerAbsent, WithoutAnInputSystemThePointerIsAbsent) {
    // Set here as well, so that the result does not depend on which tests ran before.
    InputSystem::setCurrent(nullptr);
    EXPECT_FALSE(engine::pointer().exists);
    EXPECT_FALSE(engine::pointer().releasedThisFrame);
}

}  // namespace
