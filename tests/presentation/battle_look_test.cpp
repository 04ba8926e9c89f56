// The moments a player judges the battle by, drawn headless through the real
// main loop and compared with the reference pictures in tests/fixtures/look/
// (within a small per-channel tolerance for anti-aliasing and font hinting).
// Look at them at full size and at half size (a phone's 640 x 360) after a
// visible change, then write them again on purpose (the same run writes the
// half-size pictures of docs/gallery.md into docs/gallery/):
// GREENHOLD_UPDATE_REFERENCE=1 build/release/tests/test_game --gtest_filter='*BattleLook*'
// GREENHOLD_LOOK_WINDOW=1 draws the same moments in a real window (an X
// display, e.g. Xvfb) at fixed frame times, to check the window's own drawing.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "behaviours/plants/sunflower.h"
#include "behaviours/zombies/rugby_zombie.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"
#include "resources/sun_pickup.h"
#include "tests/picture_compare.h"
#include "waves/spawner.h"

namespace {

namespace fs = std::filesystem;
using game::Manager_UI管理器;

// Cell centres of the battle board (docs/board-layout.md).
engine::Vec2 cell(int row, int column) {
    return {-7.6f + 1.65f * float(column - 1), 2.6f - 1.8f * float(row - 1)};
}

struct Moment {
    const char* name;
    const char* scene;
    long frames;  // the screenshot is of the last one
    // Called before each frame with the frame about to run (from 1).
    std::function<void(engine::Application&, long)> step;
};
void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

engine::Vec2 widgetCentre(engine::Application& app, const char* path) {
    engine::GameObject* o = app.scene()->find(path);
    return o ? o->getComponent<engine::Widget>()->canvasRect().center() : engine::Vec2{};
}
void click(engine::Application& app, engine::Vec2 at) {
    engine::InputSystem& in = app.frontend()->input();
    in.queue({engine::InputEvent::Kind::PointerMove, at, false, {}});
    in.queue({engine::InputEvent::Kind::PointerDown, at, false, {}});
    in.queue({engine::InputEvent::Kind::PointerUp, at, false, {}});
}
void hover(engine::Application& app, engine::Vec2 world) {
    const engine::Camera* cam = engine::Camera::mainIn(*app.scene());
    app.frontend()->input().queue({engine::InputEvent::Kind::PointerMove, cam->worldToScreen(world), false, {}});
}
// The battle under way with the pea shooter card carried and a full purse.
void startBattle(engine::Application& app) {
    click(app, widgetCentre(app, "画布/选卡界面/选卡面板/选择卡牌框/豌豆射手"));
}
void pressStart(engine::Application& app) {
    click(app, widgetCentre(app, "画布/选卡界面/选卡面板/开始战斗"));
}
void tap(engine::Application& app, engine::Vec2 world) {
    click(app, engine::Camera::mainIn(*app.scene())->worldToScreen(world));
}
void place(const char* unit, engine::Vec2 at) {
    engine::instantiate(unit, at);
}
void noSpawner(engine::Application& app) {
    if (engine::GameObject* s = app.scene()->find("刷怪器")) app.scene()->destroy(s);
}

// Three cards of the catalogue's second page carried into a battle without
// waves and planted through the bar by the pointer: card k on row k, in the
// column given for it; the purse is filled first. Frames 2 to 52.
void plantFromPageTwo(engine::Application& app, long f, const std::array<const char*, 3>& cards, const std::array<int, 3>& columns) {
    if (f == 2) noSpawner(app);
    if (f == 8) click(app, widgetCentre(app, "画布/选卡界面/选卡面板/翻页/下一页"));
    if (f >= 10 && f < 13) click(app, widgetCentre(app, (std::string("画布/选卡界面/选卡面板/选择卡牌框/") + cards[static_cast<size_t>(f - 10)]).c_str()));
    if (f == 20) pressStart(app);
    if (f == 25) Manager_UI管理器::GetManager->属性_阳光 = 2000;
    for (int card = 1; card <= 3; ++card) {
        if (f == 20 + 10 * card) click(app, widgetCentre(app, ("画布/卡牌栏/携带卡牌框/卡槽" + std::to_string(card)).c_str()));
        if (f == 22 + 10 * card) tap(app, cell(card, columns[static_cast<size_t>(card - 1)]));
    }
}

void collectSun(engine::Application& app, long f) {
    if (f == 2) noSpawner(app);
    if (f == 10) startBattle(app);
    if (f == 20) pressStart(app);
    if (f == 30)
        if (engine::GameObject* o = engine::instantiate("阳光", {1.0f, 2.0f})) o->getComponent<game::Data_阳光>()->属性_阳光类型 = game::类型_阳光类型::天降;
    if (f == 120) hover(app, {1.0f, 2.0f});
}

// Twenty shooters against a mixed crowd, a row-1 bucket at the top edge
// and zombies eating plants in rows 1 and 4.
void crowd(engine::Application& app, long f) {
    if (f == 2) noSpawner(app);
    if (f == 10) startBattle(app);
    if (f == 20) pressStart(app);
    if (f == 30) {
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 4; ++column) place("豌豆射手", cell(row, column));
        const char* kinds[] = {"普通僵尸", "路障僵尸", "铁桶僵尸"};
        for (int row = 1; row <= 5; ++row)
            for (int k = 0; k < 3; ++k) place(kinds[(row + k) % 3], {1.0f + 2.3f * float(k) + 0.4f * float(row), cell(row, 1).y});
        place("铁桶僵尸", {cell(1, 4).x + 0.6f, cell(1, 4).y});
        place("路障僵尸", {cell(4, 4).x + 0.6f, cell(4, 4).y});
    }
}

// The heavy kinds: a gardener about to spray, a giant at half health, a tennis zombie.
void heavyZombies(engine::Application& app, long f) {
    if (f == 2) noSpawner(app);
    if (f == 10) startBattle(app);
    if (f == 20) pressStart(app);
    if (f == 30) {
        for (int row = 1; row <= 5; ++row) place("豌豆射手", cell(row, 2));
        if (engine::GameObject* o = engine::instantiate("园丁僵尸", {cell(2, 2).x + 1.9f, cell(2, 1).y})) {
            auto* r = o->getComponent<game::Data_单位主属性>();
            r->攻击_间隔 = r->攻击_间隔上限;
        }
        if (engine::GameObject* o = engine::instantiate("巨人僵尸", {cell(4, 2).x + 3.0f, cell(4, 1).y})) {
            auto* r = o->getComponent<game::Data_单位主属性>();
            r->抗性_生命值 = 0.5f * r->抗性_生命值_上限;
        }
        place("网球僵尸", {cell(5, 2).x + 6.4f, cell(5, 1).y});
    }
}

// One status per row, held on every frame: rally (row 1; no flag zombie,
// whose rally would reach every row), rage (row 2, the giant), herbicide
// (row 3, a shooter), hurt (row 4); row 5 untinted to compare.
void statuses(engine::Application& app, long f) {
    if (f == 2) noSpawner(app);
    if (f == 10) startBattle(app);
    if (f == 20) pressStart(app);
    if (f == 30) {
        place("普通僵尸", {-0.5f, cell(1, 1).y});
        place("巨人僵尸", {3.0f, cell(2, 1).y});
        place("豌豆射手", cell(3, 3));
        place("普通僵尸", {1.5f, cell(4, 1).y});
        place("豌豆射手", cell(5, 3));
        place("普通僵尸", {1.5f, cell(5, 1).y});
    }
    if (f < 31) return;
    for (auto& o : app.scene()->objects()) {
        auto* r = o->getComponent<game::Data_单位主属性>();
        if (!r || o->destroyed()) continue;
        const float y = o->transform().position().y;
        auto row = [&](int n) { return std::fabs(y - cell(n, 1).y) < 0.5f; };
        if (row(1)) r->状态_旗帜 = 1;
        if (row(2)) r->状态_巨人狂暴 = 1;
        if (row(3)) r->状态_中毒_除草剂 = 1;
        if (row(4) && r->判断_阵营 == 2) r->状态_受伤 = 0.2f;
        r->移动_移动速度 = 0;  // they stand for the picture
    }
}

// Sets one comfort option before the first frame, then plays the moment.
std::function<void(engine::Application&, long)> withSetting(const char* key, void (*moment)(engine::Application&, long)) {
    return [key, moment](engine::Application& app, long f) {
        if (f == 1) engine::settings().setInt(key, 1);
        moment(app, f);
    };
}

// The plants the other moments leave out, planted straight onto the board
// against a few zombies: bamboo gunner, sapling, boxing cabbage, sword bamboo
// and blossom guard, one to a row.
void morePlants(engine::Application& app, long f) {
    if (f == 2) noSpawner(app);
    if (f == 10) startBattle(app);
    if (f == 20) pressStart(app);
    if (f == 30) {
        const char* plants[] = {"竹笋炮手", "树苗", "拳击白菜", "剑竹", "繁花守卫"};
        for (int row = 1; row <= 5; ++row) place(plants[row - 1], cell(row, 3));
        place("普通僵尸", {cell(1, 3).x + 6.0f, cell(1, 1).y});
        place("路障僵尸", {cell(3, 3).x + 2.6f, cell(3, 1).y});
        place("普通僵尸", {cell(4, 3).x + 2.2f, cell(4, 1).y});
        place("铁桶僵尸", {cell(5, 3).x + 5.0f, cell(5, 1).y});
    }
}

// The pause menu open, larger texts switched on by the pointer.
void settingsPanel(engine::Application& app, long f) {
    if (f == 10) startBattle(app);
    if (f == 20) pressStart(app);
    if (f == 30) click(app, widgetCentre(app, "画布/选项/菜单"));
    if (f == 40) click(app, widgetCentre(app, "画布/菜单栏/面板/放大文字"));
}

const Moment kMoments[] = {
    {"menu", "主菜单", 30, [](engine::Application&, long) {}},
    {"level_select", "选关", 30, [](engine::Application&, long) {}},
    {"rewarded_panel", "选关", 60, [](engine::Application& app, long f) {
         if (f == 20) click(app, widgetCentre(app, "画布/解锁"));
     }},
    {"sandbox", "沙盒", 30, [](engine::Application&, long) {}},
    // The almanac: a plant's page and a zombie's page (its chapter's first) mid-stride.
    {"almanac_plant", "图鉴", 40, [](engine::Application&, long) {}},
    {"almanac_zombie", "图鉴", 70, [](engine::Application& app, long f) {
         if (f == 10) click(app, widgetCentre(app, "画布/图鉴/面板/类别/僵尸"));
         if (f == 20) click(app, widgetCentre(app, "画布/图鉴/面板/动画/行走"));
     }},
    {"card_choice", "战斗", 20, [](engine::Application& app, long f) {
         if (f == 10) startBattle(app);
     }},
    {"held_card", "战斗", 40, [](engine::Application& app, long f) {
         if (f == 2) noSpawner(app);
         if (f == 10) startBattle(app);
         if (f == 20) pressStart(app);
         if (f == 25) Manager_UI管理器::GetManager->属性_阳光 = 300;
         if (f == 30) click(app, widgetCentre(app, "画布/卡牌栏/携带卡牌框/卡槽1"));
         if (f == 32) hover(app, cell(3, 4));
     }},
    // Twenty shooters against a mixed crowd, a row-1 bucket at the top edge
    // and zombies eating plants in rows 1 and 4.
    {"crowd", "战斗", 200, crowd},
    // A fifteen-wave battle with the kinds that change the fight: a flag zombie
    // rallying (the tinted common kinds walk faster), a newspaper zombie
    // reading and one enraged by its torn paper, and a rugby zombie ramming
    // the front shooter of row 5 after its wind-up.
    {"zombie_kinds", "战斗", 150, [](engine::Application& app, long f) {
         if (f == 1) engine::settings().setInt("EnemyNum", 15);
         if (f == 10) startBattle(app);
         if (f == 20) pressStart(app);
         if (f == 30) {
             for (int row = 1; row <= 5; ++row) place("豌豆射手", cell(row, 1));
             place("旗帜僵尸", {4.0f, cell(1, 1).y});
             place("普通僵尸", {6.0f, cell(1, 1).y});
             place("路障僵尸", {5.0f, cell(2, 1).y});
             place("读报僵尸", {2.5f, cell(3, 1).y});
             if (engine::GameObject* o = engine::instantiate("读报僵尸", {1.0f, cell(4, 1).y})) o->getComponent<game::Data_单位主属性>()->抗性_防具_生命值 = 0;
             if (engine::GameObject* o = engine::instantiate("橄榄球僵尸", {-4.2f, cell(5, 1).y}))
                 if (auto* ai = o->getComponent<game::AI_橄榄球僵尸>()) ai->攻击_特殊间隔 = ai->攻击_特殊间隔上限;
         }
     }},
    // The heavy kinds late in a battle: a gardener spraying its row, a giant
    // at half health roaring (the camera thrown by the shake) beside plants
    // it has stunned, and a tennis zombie serving its one ball at row 5.
    {"heavy_zombies", "战斗", 96, heavyZombies},
    // A sun on its way to the counter, in front of the card bar; then the
    // counter's pulse and "+25" as it arrives.
    {"sun_flying", "战斗", 134, [](engine::Application& app, long f) { collectSun(app, f); }},
    {"sun_arrived", "战斗", 160, [](engine::Application& app, long f) { collectSun(app, f); }},
    // The last wave out and nobody left: the spawner's victory.
    {"win", "战斗", 120, [](engine::Application& app, long f) {
         if (f == 10) startBattle(app);
         if (f == 20) pressStart(app);
         if (f == 30)
             if (engine::GameObject* s = app.scene()->find("刷怪器")) {
                 auto* spawner = s->getComponent<game::Data_刷怪器>();
                 spawner->波数 = spawner->波数_上限 = 1;
                 spawner->状态_刷怪状态 = false;
                 spawner->波数_时间 = 0;
             }
     }},
    // Four shooters dressed through the cards: nut shell, flower sprig,
    // green-leaf mark and (on a leaf plant) sawtooth leaf, top to bottom.
    {"equipment", "战斗", 100, [](engine::Application& app, long f) {
         const char* cards[] = {"豌豆射手", "坚果壳", "插花", "绿叶印记", "锯齿叶"};
         if (f == 2) noSpawner(app);
         if (f >= 10 && f < 15) click(app, widgetCentre(app, (std::string("画布/选卡界面/选卡面板/选择卡牌框/") + cards[f - 10]).c_str()));
         if (f == 20) pressStart(app);
         if (f == 25) Manager_UI管理器::GetManager->属性_阳光 = 2000;
         if (f == 30)
             for (int row = 1; row <= 4; ++row)
                 if (engine::GameObject* o = engine::instantiate("豌豆射手", cell(row, 2))) o->getComponent<game::Data_单位主属性>()->标签_绿叶 = row == 4;
         for (int piece = 1; piece <= 4; ++piece) {
             if (f == 30 + 10 * piece) click(app, widgetCentre(app, ("画布/卡牌栏/携带卡牌框/卡槽" + std::to_string(piece + 1)).c_str()));
             if (f == 32 + 10 * piece) tap(app, cell(piece, 2));
         }
     }},
    // The producer and the wall plants planted through their cards: a
    // sunflower throwing a sun, a twin flower before and after its second
    // life, nut walls in each wear stage (the last one bitten).
    {"producers", "战斗", 150, [](engine::Application& app, long f) {
         plantFromPageTwo(app, f, {"向日葵", "双生花", "坚果墙"}, {1, 1, 3});
         if (f == 60) {
             place("双生花", {cell(4, 1).x, cell(4, 1).y - 0.3f});
             place("坚果墙", {cell(4, 3).x, cell(4, 3).y - 0.3f});
             place("坚果墙", {cell(5, 3).x, cell(5, 3).y - 0.3f});
             place("普通僵尸", {cell(5, 3).x + 0.7f, cell(5, 3).y});
         }
         if (f == 70)
             for (auto& o : app.scene()->objects())
                 if (auto* r = o->getComponent<game::Data_单位主属性>(); r && !o->destroyed()) {
                     const float y = o->transform().position().y;
                     if (r->属性_名字 == "坚果墙" && y < cell(4, 3).y) r->抗性_生命值 = y < cell(5, 3).y ? 500 : 1200;
                     if (r->属性_名字 == "双生花" && y > cell(3, 1).y) r->抗性_生命值 = 0;
                 }
         if (f == 70)
             if (engine::GameObject* o = app.scene()->find("向日葵"))
                 if (auto* ai = o->getComponent<game::AI_向日葵>()) ai->技能_间隔 = ai->技能_间隔上限;
     }},
    // The mine and the two throwers planted through their cards: a risen mine
    // waiting in row 1 and one blowing up in row 4, a melon high over row 3,
    // cabbages lobbed over a stand-in wall in row 2 and along row 5.
    {"mines_and_throwers", "战斗", 125, [](engine::Application& app, long f) {
         plantFromPageTwo(app, f, {"土豆地雷", "卷心菜投手", "西瓜投手"}, {4, 1, 1});
         if (f == 60) {
             place("土豆地雷", {cell(4, 4).x, cell(4, 4).y - 0.3f});
             place("卷心菜投手", {cell(5, 1).x, cell(5, 1).y - 0.3f});
             place("豌豆战士", {cell(2, 3).x, cell(2, 3).y - 0.3f});
             place("普通僵尸", {cell(2, 3).x + 0.7f, cell(2, 3).y - 0.3f});
             place("路障僵尸", {cell(3, 6).x, cell(3, 6).y - 0.3f});
             place("普通僵尸", {cell(4, 4).x + 1.0f, cell(4, 4).y - 0.3f});
             place("铁桶僵尸", {cell(5, 6).x, cell(5, 6).y - 0.3f});
             place("普通僵尸", {cell(1, 4).x + 4.0f, cell(1, 4).y - 0.3f});
         }
         if (f == 62)
             for (auto& o : app.scene()->objects())
                 if (auto* r = o->getComponent<game::Data_单位主属性>(); r && !o->destroyed() && r->判断_阵营 == 1) r->攻击_间隔 = r->攻击_间隔上限;
     }},
    // The three skill cards used from the bar: a barrage above its cell with
    // a petal out, the rake's blow on a cone zombie, the can pouring over a
    // damaged shooter that already shows its watering.
    {"skills", "战斗", 122, [](engine::Application& app, long f) {
         const char* cards[] = {"繁花轰击", "钉耙", "水壶"};
         if (f == 2) noSpawner(app);
         if (f == 6) click(app, widgetCentre(app, "画布/选卡界面/选卡面板/卡牌筛选/技能"));
         if (f >= 10 && f < 13) click(app, widgetCentre(app, (std::string("画布/选卡界面/选卡面板/选择卡牌框/") + cards[f - 10]).c_str()));
         if (f == 18) pressStart(app);
         if (f == 20) {
             Manager_UI管理器::GetManager->属性_阳光 = 2000;
             place("向日葵", {cell(3, 3).x, cell(3, 3).y - 0.3f});
             place("普通僵尸", {cell(3, 6).x, cell(3, 6).y - 0.3f});
             place("路障僵尸", {cell(4, 5).x, cell(4, 5).y - 0.3f});
             if (engine::GameObject* o = engine::instantiate("豌豆射手", {cell(2, 2).x, cell(2, 2).y - 0.3f})) o->getComponent<game::Data_单位主属性>()->抗性_生命值 = 120;
         }
         const int slots[] = {28, 60, 64};
         for (int card = 1; card <= 3; ++card) {
             if (f == slots[card - 1]) click(app, widgetCentre(app, ("画布/卡牌栏/携带卡牌框/卡槽" + std::to_string(card)).c_str()));
             if (f == slots[card - 1] + 2) tap(app, card == 1 ? cell(3, 4) : card == 2 ? cell(4, 5)
                                                                                       : cell(2, 2));
         }
     }},
    {"defeat", "战斗", 120, [](engine::Application& app, long f) {
         if (f == 2) noSpawner(app);
         if (f == 10) startBattle(app);
         if (f == 20) pressStart(app);
         if (f == 30) place("普通僵尸", {-9.2f, cell(3, 1).y});
     }},
    // The comfort settings, each beside the moment it changes.
    {"statuses", "战斗", 60, statuses},
    {"statuses_colour_blind", "战斗", 60, withSetting("设置_色盲色调", statuses)},
    {"statuses_no_hurt_flash", "战斗", 60, withSetting("设置_关闭受伤闪光", statuses)},
    {"crowd_larger_texts", "战斗", 200, withSetting("设置_放大文字", crowd)},
    {"heavy_zombies_no_shake", "战斗", 96, withSetting("设置_关闭震动", heavyZombies)},
    {"settings_panel", "战斗", 50, settingsPanel},
    {"more_plants", "战斗", 150, morePlants},
};

// The moments docs/gallery.md shows, written at half size (640 x 360, the
// phone check) into docs/gallery/ by the same update run as the references.
const char* const kGallery[] = {"menu", "level_select", "almanac_plant", "almanac_zombie", "card_choice", "held_card", "crowd", "zombie_kinds", "heavy_zombies", "producers", "mines_and_throwers",
                                "more_plants", "skills", "equipment", "win", "defeat", "sandbox", "settings_panel", "statuses_colour_blind"};

bool inGallery(const char* name) {
    for (const char* g : kGallery)
        if (std::string(g) == name) return true;
    return false;
}

// Each output pixel the mean of a 2 x 2 block.
SDL_Surface* halfSize(const SDL_Surface& full) {
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, full.w / 2, full.h / 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (!half) return nullptr;
    for (int y = 0; y < half->h; ++y) {
        const auto* a = static_cast<const Uint8*>(full.pixels) + 2 * y * full.pitch;
        const auto* b = a + full.pitch;
        auto* out = static_cast<Uint8*>(half->pixels) + y * half->pitch;
        for (int x = 0; x < half->w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int i = 8 * x + c;
                out[4 * x + c] = static_cast<Uint8>((a[i] + a[i + 4] + b[i] + b[i + 4] + 2) / 4);
            }
    }
    return half;
}

class BattleLook : public ::testing::TestWithParam<Moment> {};

TEST_P(BattleLook, MatchesItsReferencePicture) {
    const Moment& m = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("greenhold_look_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string reference = std::string(GREENHOLD_FIXTURES) + "/look/" + m.name + ".png";
    const std::string shot = (dir / (std::string(m.name) + ".png")).string();
    const bool update = std::getenv("GREENHOLD_UPDATE_REFERENCE") != nullptr;

    engine::AppOptions o;
    o.headless = std::getenv("GREENHOLD_LOOK_WINDOW") == nullptr;
    o.fixedDt = true;
    o.scene = m.scene;
    o.seed = 1;
    o.screenshotFile = update ? reference : shot;
    o.screenshotFrame = m.frames;
    o.frames = m.frames;
    o.settingsFile = (dir / (std::string(m.name) + ".settings.json")).string();
    fs::remove(o.settingsFile);
    fs::remove(shot);
    engine::log::setQuiet(true);
    game::registerClasses();
    {
        engine::Application app(o);
        ASSERT_EQ(app.start(), 0);
        engine::settings().setInt("设置_英语", 1);
        for (long f = 1; f <= m.frames; ++f) {
            m.step(app, f);
            ASSERT_TRUE(app.frame() || f == m.frames);
        }
    }
    engine::RulesLog::clear();

    const fs::path galleryDir = fs::path(GREENHOLD_FIXTURES).parent_path().parent_path() / "docs" / "gallery";
    if (inGallery(m.name) && fs::is_directory(galleryDir)) {
        const std::string galleryPicture = (galleryDir / (std::string(m.name) + ".png")).string();
        SDL_Surface* full = test_pictures::loadRgba(update ? reference : shot);
        ASSERT_NE(full, nullptr);
        SDL_Surface* half = halfSize(*full);
        SDL_FreeSurface(full);
        ASSERT_NE(half, nullptr);
        if (update) {
            EXPECT_EQ(IMG_SavePNG(half, galleryPicture.c_str()), 0) << galleryPicture;
        } else {
            SDL_Surface* stored = test_pictures::loadRgba(galleryPicture);
            EXPECT_NE(stored, nullptr) << galleryPicture << " (write it with GREENHOLD_UPDATE_REFERENCE=1)";
            if (stored) {
                EXPECT_EQ(stored->w, half->w);
                if (stored->w == half->w && stored->h == half->h) {
                    EXPECT_LT(test_pictures::differingChannels(*half, *stored, 24), 200) << m.name << ": the gallery picture " << galleryPicture << " is out of date";
                }
                SDL_FreeSurface(stored);
            }
        }
        SDL_FreeSurface(half);
    }
    if (update) GTEST_SKIP() << "reference written to " << reference;

    SDL_Surface* a = test_pictures::loadRgba(shot);
    SDL_Surface* b = test_pictures::loadRgba(reference);
    ASSERT_NE(a, nullptr) << shot;
    ASSERT_NE(b, nullptr) << reference << " (write it with GREENHOLD_UPDATE_REFERENCE=1)";
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    const long off = test_pictures::differingChannels(*a, *b, 24);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // A few edge pixels may differ; a moved widget or a missing unit would not be a few.
    EXPECT_LT(off, 400) << m.name << ": compare " << shot << " with " << reference;
}

// Each comfort setting changes what its moment shows: its reference differs
// from the same moment without it by far more than the tolerance allows (so
// re-recording a setting that stopped working does not pass unseen).
TEST(ComfortLook, EachSettingChangesItsPicture) {
    const std::pair<const char*, const char*> pairs[] = {
        {"heavy_zombies", "heavy_zombies_no_shake"},
        {"statuses", "statuses_colour_blind"},
        {"statuses", "statuses_no_hurt_flash"},
        {"crowd", "crowd_larger_texts"},
    };
    for (const auto& [off, on] : pairs) {
        SDL_Surface* a = test_pictures::loadRgba(std::string(GREENHOLD_FIXTURES) + "/look/" + off + ".png");
        SDL_Surface* b = test_pictures::loadRgba(std::string(GREENHOLD_FIXTURES) + "/look/" + on + ".png");
        ASSERT_TRUE(a && b) << on;
        EXPECT_GT(test_pictures::differingChannels(*a, *b, 24), 4000) << on << " looks like " << off;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, BattleLook, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& i) { return std::string(i.param.name); });

}  // namespace
