// A finger on a window that is not 16:9 lands on the logical screen where it
// touched. SDL's renderer already reports fingers relative to its viewport
// (the letterboxed screen), so mapping them through the window's letterbox a
// second time put every touch off the centre in the wrong place (phones in
// the browser build could not press a button away from the middle).

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/frontend.h"
#include "platform/core/scene.h"

namespace {

SDL_Event finger(Uint32 type, float x, float y, SDL_Window* window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 5;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = SDL_GetWindowID(window);
    return e;
}

}  // namespace

TEST(TouchThroughTheLetterbox, AFingerLandsWhereItTouchesInAWideOrTallWindow) {
    struct Case {
        int w, h;      // window size
        float wx, wy;  // touched point in window pixels
        float lx, ly;  // where it is on the 1280 x 720 screen
    };
    // 1000 x 400: bars left and right, the screen 711 wide from x 144.4.
    // 800 x 800: bars above and below, the screen 450 high from y 175.
    const Case cases[] = {
        {1000, 400, 250, 100, (250 - 1000 / 2.f + 400 * 16 / 18.f) * 720 / 400, 180},
        {1000, 400, 800, 300, (800 - 1000 / 2.f + 400 * 16 / 18.f) * 720 / 400, 540},
        {800, 800, 200, 300, 320, (300 - 175) * 1280 / 800.f},
    };
    for (const Case& c : cases) {
        engine::AppOptions o;
        o.headless = true;  // a hidden window on the dummy driver, for the screenshot path
        o.screenshotFile = "unused.png";
        o.screenshotFrame = 1000000;
        engine::Frontend frontend;
        std::string error;
        ASSERT_TRUE(frontend.open(o, error)) << error;
        engine::Window* window = frontend.window();
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window->sdlWindow(), c.w, c.h);
        window->syncOutputSize();
        // Drawing sets the renderer's viewport to the letterbox, as every frame does.
        window->context().beginFrame({0, 0, 0, 1});
        window->context().endFrame();

        engine::Scene scene("触摸");
        SDL_Event down = finger(SDL_FINGERDOWN, c.wx / c.w, c.wy / c.h, window->sdlWindow());
        SDL_PushEvent(&down);
        frontend.beginFrame(1, scene);
        const engine::Pointer& p = frontend.input().pointer();
        EXPECT_TRUE(p.down) << c.w << "x" << c.h;
        EXPECT_NEAR(p.position.x, c.lx, 1.0f) << c.w << "x" << c.h << " at " << c.wx << "," << c.wy;
        EXPECT_NEAR(p.position.y, c.ly, 1.0f) << c.w << "x" << c.h << " at " << c.wx << "," << c.wy;
        SDL_Event up = finger(SDL_FINGERUP, c.wx / c.w, c.wy / c.h, window->sdlWindow());
        SDL_PushEvent(&up);
        frontend.beginFrame(2, scene);
    }
}
