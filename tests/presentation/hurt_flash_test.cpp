// The hurt flash of the game's own unit templates reaches the screen: the
// same battle drawn twice through the real main loop, once with every unit
// hurt, is brighter where each unit stands.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "cards_ui/battle_ui_manager.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"

namespace {

namespace fs = std::filesystem;

struct Placed {
    const char* unit;
    engine::Vec2 at;
};
// Apart from each other, in rows 2 to 4 of the board. Not the flag zombie: its
// rally glow would take the hurt flash's tint slot on every zombie here.
const Placed kUnits[] = {
    {"豌豆射手", {-5.95f, 0.8f}},
    {"豌豆战士", {-5.95f, -1.0f}},
    {"普通僵尸", {2, 0.8f}},
    {"路障僵尸", {2, -1.0f}},
    {"铁桶僵尸", {2, -2.8f}},
    {"读报僵尸", {5.5f, -1.0f}},
    {"橄榄球僵尸", {5.5f, -2.8f}},
};

void press(engine::Application& app, const char* path) {
    engine::GameObject* o = app.scene()->find(path);
    ASSERT_NE(o, nullptr) << path;
    const engine::Vec2 at = o->getComponent<engine::Widget>()->canvasRect().center();
    engine::InputSystem& in = app.frontend()->input();
    in.queue({engine::InputEvent::Kind::PointerMove, at, false, {}});
    in.queue({engine::InputEvent::Kind::PointerDown, at, false, {}});
    in.queue({engine::InputEvent::Kind::PointerUp, at, false, {}});
}

struct Shot {
    std::vector<Uint8> rgba;
    int w = 0, h = 0;
    std::vector<engine::Vec2> screen;  // each unit's feet on the screen
};

// The battle with kUnits placed and, when hurt, a hurt flash given to all of
// them a few frames before the screenshot.
Shot draw(bool hurt) {
    const fs::path dir = fs::temp_directory_path() / ("greenhold_hurt_flash_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string name = hurt ? "hurt" : "plain";
    engine::AppOptions o;
    o.headless = true;
    o.scene = "战斗";
    o.seed = 1;
    o.frames = 64;
    o.screenshotFrame = 64;
    o.screenshotFile = (dir / (name + ".png")).string();
    o.settingsFile = (dir / (name + ".settings.json")).string();
    fs::remove(o.settingsFile);
    engine::log::setQuiet(true);
    game::registerClasses();
    Shot s;
    {
        engine::Application app(o);
        EXPECT_EQ(app.start(), 0);
        std::vector<game::Data_单位主属性*> units;
        for (long f = 1; f <= o.frames; ++f) {
            if (f == 2)
                if (engine::GameObject* spawner = app.scene()->find("刷怪器")) app.scene()->destroy(spawner);
            if (f == 10) press(app, "画布/选卡界面/选卡面板/选择卡牌框/豌豆射手");
            if (f == 20) press(app, "画布/选卡界面/选卡面板/开始战斗");
            if (f == 30)
                for (const Placed& p : kUnits) {
                    engine::GameObject* u = engine::instantiate(p.unit, p.at);
                    EXPECT_NE(u, nullptr) << p.unit;
                    units.push_back(u ? u->getComponent<game::Data_单位主属性>() : nullptr);
                }
            if (f == 58 && hurt)
                for (auto* u : units)
                    if (u) u->状态_受伤 = 1;
            if (f == o.frames) {
                const engine::Camera* cam = engine::Camera::mainIn(*app.scene());
                for (auto* u : units) s.screen.push_back(cam && u ? cam->worldToScreen(u->transform().position()) : engine::Vec2{});
            }
            EXPECT_TRUE(app.frame() || f == o.frames);
        }
    }
    engine::RulesLog::clear();
    SDL_Surface* raw = IMG_Load(o.screenshotFile.c_str());
    EXPECT_NE(raw, nullptr) << o.screenshotFile;
    if (!raw) return s;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    s.w = rgba->w;
    s.h = rgba->h;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        s.rgba.insert(s.rgba.end(), row, row + s.w * 4);
    }
    SDL_FreeSurface(rgba);
    return s;
}

// Mean of r + g + b over a box the size of a unit standing at feet.
double brightness(const Shot& s, engine::Vec2 feet) {
    double sum = 0;
    long n = 0;
    for (int y = static_cast<int>(feet.y) - 110; y < static_cast<int>(feet.y); ++y)
        for (int x = static_cast<int>(feet.x) - 30; x < static_cast<int>(feet.x) + 30; ++x) {
            if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
            const Uint8* p = &s.rgba[static_cast<size_t>((y * s.w + x) * 4)];
            sum += p[0] + p[1] + p[2];
            ++n;
        }
    return n ? sum / static_cast<double>(n) : 0;
}

TEST(HurtFlash, EveryUnitTemplateOfTheGameFlashesOnTheScreen) {
    const Shot plain = draw(false);
    const Shot hurt = draw(true);
    ASSERT_EQ(plain.screen.size(), std::size(kUnits));
    ASSERT_EQ(hurt.screen.size(), std::size(kUnits));
    ASSERT_EQ(plain.w, hurt.w);
    for (size_t i = 0; i < std::size(kUnits); ++i) {
        SCOPED_TRACE(kUnits[i].unit);
        ASSERT_EQ(plain.screen[i], hurt.screen[i]);  // the flash changes nothing else
        EXPECT_GT(brightness(hurt, hurt.screen[i]), brightness(plain, plain.screen[i]) + 20);
    }
}

}  // namespace
