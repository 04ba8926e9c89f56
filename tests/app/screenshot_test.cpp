// The demo scene drawn headless at frame 60 matches the committed reference,
// within a small per-channel tolerance (anti-aliasing, font hinting). To
// regenerate the reference on purpose: GREENHOLD_UPDATE_REFERENCE=1.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "tests/picture_compare.h"

using test_pictures::loadRgba;

TEST(Screenshot, DemoSceneMatchesTheReference) {
    const std::string reference = std::string(GREENHOLD_FIXTURES) + "/demo_reference.png";
    const std::string shot = (std::filesystem::temp_directory_path() / ("greenhold_demo_shot_" + std::to_string(::getpid()) + ".png")).string();
    const bool update = std::getenv("GREENHOLD_UPDATE_REFERENCE") != nullptr;

    engine::AppOptions o;
    o.headless = true;
    o.scene = "演示";
    o.seed = 1;
    o.screenshotFile = update ? reference : shot;
    o.screenshotFrame = 60;
    o.settingsFile = (std::filesystem::temp_directory_path() / ("greenhold_demo_settings_" + std::to_string(::getpid()) + ".json")).string();
    game::registerClasses();
    {
        engine::Application app(o);
        ASSERT_EQ(app.start(), 0);
        ASSERT_EQ(app.run(), 0);
    }
    if (update) GTEST_SKIP() << "reference written to " << reference;

    SDL_Surface* a = loadRgba(shot);
    SDL_Surface* b = loadRgba(reference);
    ASSERT_NE(a, nullptr) << shot;
    ASSERT_NE(b, nullptr) << reference;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int worst = 0;
    const long off = test_pictures::differingChannels(*a, *b, 24, &worst);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // A few edge pixels may differ; a moved widget or a missing skeleton would not be a few.
    EXPECT_LT(off, 200) << "worst channel difference " << worst;
}
