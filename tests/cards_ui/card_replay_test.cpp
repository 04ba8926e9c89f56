// The card flows as a player runs them: recorded pointer scripts replayed
// through the real main loop on the game's data, ending in a screenshot.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "board/map_cell.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/template.h"

namespace {

using game::Data_UI_卡牌;
using game::Data_单位主属性;
using game::Manager_UI管理器;

class CardReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::log::setQuiet(true);
        engine::registerEngineTypes();
        game::registerClasses();
    }
    engine::AppOptions options(const std::string& scene, const std::string& replay, long frames) {
        dir = std::filesystem::temp_directory_path() / ("greenhold_card_replay_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::AppOptions o;
        o.headless = true;
        o.scene = scene;
        o.seed = 1;
        o.replayFile = std::string(GREENHOLD_FIXTURES) + "/cards/" + replay;
        o.frames = frames;
        o.settingsFile = (dir / (replay + ".settings.json")).string();
        o.screenshotFile = (dir / (replay + ".png")).string();
        o.screenshotFrame = frames;
        std::filesystem::remove(o.settingsFile);
        std::filesystem::remove(o.screenshotFile);
        return o;
    }
    static std::vector<Data_UI_卡牌*> slots() {
        std::vector<Data_UI_卡牌*> out;
        for (engine::Transform* t : Manager_UI管理器::GetManager->UI_携带卡牌框->transform().children())
            if (auto* k = t->gameObject().getComponent<Data_UI_卡牌>()) out.push_back(k);
        return out;
    }
    // Live units by name with their cell: row and column from the world position.
    struct Placed {
        std::string name;
        int row, column;
        float experience;
    };
    static std::vector<Placed> units(const engine::Scene& scene) {
        std::vector<Placed> out;
        for (const auto& o : scene.objects()) {
            const auto* r = o->getComponent<Data_单位主属性>();
            if (!r || o->destroyed()) continue;
            const engine::Vec2 p = o->transform().position();
            // Units stand 0.3 below their cell's centre.
            const int row = static_cast<int>(std::lround((2.6f - (p.y + 0.3f)) / 1.8f)) + 1;
            const int column = static_cast<int>(std::lround((p.x + 7.6f) / 1.65f)) + 1;
            out.push_back({r->属性_名字, row, column, r->经验_经验值});
        }
        return out;
    }

    std::filesystem::path dir;
};

TEST_F(CardReplay, BattleChooseCardsStartPlantAndShovel) {
    const engine::AppOptions o = options("战斗", "battle_cards.replay", 190);
    engine::Application app(o);
    ASSERT_EQ(app.start(), 0);
    // The last frame (the screenshot's) ends the run.
    auto runTo = [&](long frame) {
        while (app.frameNumber() < frame && app.frame()) {
        }
        ASSERT_EQ(app.frameNumber(), frame);
    };
    runTo(80);
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->状态_开始战斗);
    EXPECT_TRUE(ui->被动技能_晋升);
    EXPECT_FALSE(ui->被动技能_绿化带);
    std::vector<std::string> names;
    for (const Data_UI_卡牌* k : slots()) {
        names.push_back(k->属性_单位名字);
        EXPECT_TRUE(k->属性_战斗卡牌框);
        EXPECT_FALSE(k->属性_携带卡牌框);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"豌豆射手", "豌豆战士", "铲子", "冰柜", "晋升", "", "", ""}));
    const int purse = ui->属性_阳光;

    runTo(120);  // planted on row 3, column 2
    ASSERT_EQ(units(*app.scene()).size(), 1u);
    EXPECT_EQ(units(*app.scene())[0].name, "豌豆射手");
    EXPECT_EQ(units(*app.scene())[0].row, 3);
    EXPECT_EQ(units(*app.scene())[0].column, 2);
    EXPECT_EQ(ui->属性_阳光, purse - 100);
    EXPECT_FALSE(slots()[0]->判断_冷却完成());

    runTo(160);  // dug up with the standing shovel
    EXPECT_TRUE(units(*app.scene()).empty());
    EXPECT_EQ(ui->属性_阳光, purse - 100);

    runTo(190);
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), slots()[2]);
    EXPECT_TRUE(std::filesystem::exists(o.screenshotFile));
}

TEST_F(CardReplay, SandboxPlantUpgradeAndShovelThroughThePointer) {
    const engine::AppOptions o = options("沙盒", "sandbox_cards.replay", 300);
    engine::Application app(o);
    ASSERT_EQ(app.start(), 0);
    ASSERT_EQ(app.run(), 0);
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    ASSERT_TRUE(ui);
    std::vector<std::string> placed;
    for (const Placed& u : units(*app.scene())) placed.push_back(u.name + " " + std::to_string(u.row) + "," + std::to_string(u.column) + " " + std::to_string(static_cast<int>(u.experience)));
    // Planted on soil (then dug up), on stone, and with 300 experience typed
    // in on row 4, where the pea warrior took its place and its experience.
    EXPECT_EQ(placed, (std::vector<std::string>{"豌豆射手 3,7 0", "豌豆战士 4,3 300"}));
    EXPECT_EQ(ui->属性_阳光, 9999 - 3 * 100 - 150);
    EXPECT_TRUE(ui->卡牌_选中卡牌->判断_单位名字() == "铲子");  // the sandbox keeps it held
    EXPECT_TRUE(std::filesystem::exists(o.screenshotFile));
}

// The plant templates reach the cells through their small registration
// volume: a plant is listed in its own cell only, never in the one above,
// into which its taller tap volume reaches.
TEST_F(CardReplay, APlantOfTheGameIsListedInItsOwnCellOnly) {
    engine::DataIndex index;
    engine::DataErrors errors;
    ASSERT_TRUE(index.load(GREENHOLD_DATA_DIR, errors)) << (errors.empty() ? "" : errors.all().front().toString());
    engine::DataIndex::setCurrent(&index);
    std::unique_ptr<engine::Scene> scene = engine::loadScene(index, "战斗", 1);
    ASSERT_TRUE(scene);
    engine::Scene::setCurrent(scene.get());
    const engine::Vec2 cell23{-4.3f, 0.8f};  // row 2, column 3
    engine::GameObject* shooter = engine::instantiate("豌豆射手", cell23 - engine::Vec2{0, 0.3f});
    engine::GameObject* warrior = engine::instantiate("豌豆战士", engine::Vec2{-4.3f, -2.8f - 0.3f});  // row 4
    ASSERT_TRUE(shooter && warrior);
    for (int i = 0; i < 3; ++i) scene->step(1.0f / 60);
    std::vector<std::string> listed;
    for (const auto& o : scene->objects())
        if (const auto* c = o->getComponent<game::Data_地图格子>())
            for (const auto& u : c->属性_存在单位)
                if (u.get()) listed.push_back(o->name() + " " + u->属性_名字);
    EXPECT_EQ(listed, (std::vector<std::string>{"格子2_3 豌豆射手", "格子4_3 豌豆战士"}));
    scene.reset();
    engine::Scene::setCurrent(nullptr);
    engine::DataIndex::setCurrent(nullptr);
}

}  // namespace
