// A windowed game (SDL's dummy video and sound drivers) draws a frame only
// when something on screen changed: a menu where nothing moves (the level
// select) is drawn until its pictures and texts are up, then left alone.
// (The main menu is drawn every frame: its two idle skeletons move.)

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/render/world_renderer.h"

TEST(Redraw, AMenuWhereNothingMovesIsNotDrawnAgain) {
    engine::AppOptions o;
    o.scene = "选关";
    o.seed = 1;
    o.fixedDt = true;
    o.settingsFile = (std::filesystem::temp_directory_path() / ("greenhold_redraw_settings_" + std::to_string(::getpid()) + ".json")).string();
    game::registerClasses();
    engine::Application app(o);
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frontend()->hasWindow());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.frame());
    const engine::Frontend& f = *app.frontend();
    EXPECT_EQ(f.framesPresented() + f.framesUnchanged(), 30);
    long settled = f.framesPresented();
    EXPECT_LT(settled, 10);
    // Once the backdrop has stood still long enough it is kept as the still
    // layer: drawn once or twice more (looking the same), then left alone.
    for (int i = 0; i < engine::WorldRenderer::kSettledFrames; ++i) ASSERT_TRUE(app.frame());
    EXPECT_LE(f.framesPresented(), settled + 3);
    settled = f.framesPresented();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.frame());
    EXPECT_EQ(f.framesPresented(), settled);
}
