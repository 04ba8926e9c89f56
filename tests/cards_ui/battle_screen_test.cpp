// The battle and sandbox scenes as the game loads them: every widget the
// battle UI manager needs is bound, and a scripted pointer drives the menu,
// the settings and the option boxes through the real main loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "board/map_cell.h"
#include "board/map_column.h"
#include "board/map_row.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/option_box.h"
#include "combat/game_manager.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/physics/box_volume.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widget.h"
#include "presentation/damage_text.h"
#include "presentation/larger_text.h"
#include "tests/headless_app.h"
#include "waves/spawner.h"

namespace {

using game::Manager_UI管理器;

class BattleScenes : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        engine::log::setQuiet(true);
        engine::registerEngineTypes();
        game::registerClasses();
    }
};

TEST_P(BattleScenes, LoadWithEveryWidgetOfTheManagerBound) {
    engine::DataIndex index;
    engine::DataErrors errors;
    ASSERT_TRUE(index.load(GREENHOLD_DATA_DIR, errors)) << (errors.empty() ? "" : errors.all().front().toString());
    engine::DataIndex::setCurrent(&index);
    std::unique_ptr<engine::Scene> scene = engine::loadScene(index, GetParam(), 1);
    ASSERT_TRUE(scene);

    Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    ASSERT_TRUE(ui);
    const bool sandbox = std::string(GetParam()) == "沙盒";
    EXPECT_EQ(ui->沙盒_沙盒模式, sandbox);
    int unbound = 0, checked = 0;
    for (const engine::FieldInfo& f : ui->classInfo().fields()) {
        nlohmann::json v;
        f.access->toJson(*ui, v);
        const bool reference = f.access->typeName().find("path") != std::string::npos;
        const bool laterIssue = f.name.rfind("卡牌_", 0) == 0 || f.name.rfind("图标_", 0) == 0 || f.name == "物体_阳光";
        const bool sandboxOnly = f.name.rfind("沙盒_", 0) == 0 && f.name != "沙盒_沙盒模式";
        if (!reference || laterIssue || (sandboxOnly && !sandbox)) continue;
        ++checked;
        if (v.is_null()) {
            ADD_FAILURE() << f.name << " is not bound";
            ++unbound;
        }
    }
    EXPECT_EQ(unbound, 0);
    EXPECT_EQ(checked, sandbox ? 39 : 29);

    // Five rows numbered 1..5 from the top, nine columns, on the board layers.
    std::vector<int> rows;
    int columns = 0;
    for (auto& o : scene->objects()) {
        if (auto* r = o->getComponent<game::Data_地图行主属性>()) {
            rows.push_back(r->序号);
            EXPECT_EQ(o->layer(), 20);
            EXPECT_TRUE(o->getComponent<engine::BoxVolume>()->isStatic);
        }
        if (o->getComponent<game::Data_地图列主属性>()) ++columns;
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(columns, 9);
    scene.reset();
    engine::DataIndex::setCurrent(nullptr);
}

// A 640 x 360 phone viewport shows the 1280 x 720 logical screen at half
// size, so a thumb needs 88 logical pixels on a control's smaller side: every
// button, toggle, field and slider of the card choice, the sandbox panel, the
// bar and the pause menu.
TEST_P(BattleScenes, EveryControlIsAThumbWideAtPhoneSize) {
    engine::Application app(test_support::headlessOptions(GetParam(), "thumb"));
    ASSERT_EQ(app.start(), 0);
    app.scene()->find("画布/选卡界面/卡牌介绍")->setActive(true);
    app.scene()->find("画布/菜单栏")->setActive(true);
    ASSERT_TRUE(app.frame());
    ASSERT_TRUE(app.frame());
    std::vector<engine::Selectable*> controls;
    app.scene()->find("画布")->getComponentsInChildren(controls);
    int checked = 0;
    for (const engine::Selectable* c : controls) {
        if (!c->gameObject().activeInHierarchy()) continue;
        const auto* w = c->gameObject().getComponent<engine::Widget>();
        ASSERT_TRUE(w) << c->gameObject().name();
        const engine::UiRect& r = w->canvasRect();
        EXPECT_GE(std::min(r.w, r.h), 88) << c->gameObject().name() << " is " << r.w << " x " << r.h;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// Larger texts switched on: every text that grows (counters, their "+25",
// the bar's labels, the card costs, the wave label) is drawn larger and still
// fits its box's width with the widest value it shows in a battle, in both
// languages, inside the screen.
TEST_P(BattleScenes, LargerTextsStayInsideTheirBoxes) {
    for (int english = 0; english <= 1; ++english) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        engine::Application app(test_support::headlessOptions(GetParam(), english ? "larger_en" : "larger_zh"));
        ASSERT_EQ(app.start(), 0);
        engine::settings().setInt("设置_英语", english);
        engine::settings().setInt("设置_放大文字", 1);
        app.scene()->requestLoad(GetParam());
        ASSERT_TRUE(app.frame());
        std::vector<game::Data_UI_放大文字*> grown;
        for (auto& o : app.scene()->objects()) o->getComponentsInChildren(grown);
        std::sort(grown.begin(), grown.end());
        grown.erase(std::unique(grown.begin(), grown.end()), grown.end());
        // The widest each shows in a battle: a four-digit purse, "+100", a three-digit cost, the last wave.
        Manager_UI管理器::GetManager->属性_阳光 = Manager_UI管理器::GetManager->属性_叶绿素 = 8888;
        auto widest = [&](const std::string& name) -> std::string {
            if (name == "增量") return "+100";
            if (name == "阳光花费" || name == "叶绿素花费") return "888";
            if (name == "文字") return english ? "Wave 15" : "第 15 波";
            return "";
        };
        for (game::Data_UI_放大文字* g : grown) {
            g->gameObject().setActive(true);
            if (std::string w = widest(g->gameObject().name()); !w.empty()) g->gameObject().getComponent<engine::Text>()->setText(w);
        }
        // The largest damage number, in its own world-space box.
        engine::GameObject* number = engine::instantiate("Obj_伤害文字", {0, 0});
        ASSERT_TRUE(number);
        engine::Ref<game::Data_伤害文字> shown = number->getComponent<game::Data_伤害文字>();
        shown->设置_伤害数字(9999, {1, 1, 1, 1});
        ASSERT_TRUE(app.frame());
        ASSERT_TRUE(app.frame());
        ASSERT_TRUE(shown.get());  // the battle has not started: game speed 0, it stays
        {
            const auto* t = shown->gameObject().getComponentInChildren<engine::Text>();
            EXPECT_FLOAT_EQ(t->fontSize, 54);
            EXPECT_LE(t->preferredSize().x, t->canvasRect().w);
            EXPECT_LE(t->preferredSize().y, t->canvasRect().h);
        }
        int checked = 0, larger = 0;
        for (game::Data_UI_放大文字* g : grown) {
            if (!g->gameObject().activeInHierarchy()) continue;
            const auto* t = g->gameObject().getComponent<engine::Text>();
            const engine::Vec2 size = t->preferredSize();
            const engine::UiRect& r = t->canvasRect();
            EXPECT_LE(size.x, r.w + 0.5f) << g->gameObject().name() << " '" << t->text << "' at " << t->fontSize << " px";
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, 1280);
            ++checked;
            const std::string name = g->gameObject().name();
            // Costs and the bar's labels are 20 px; the purse 24 px, grown only as far as four digits fit.
            if (name == "阳光花费" || name == "叶绿素花费" || name == "名称") {
                EXPECT_FLOAT_EQ(t->fontSize, 25) << name;
                ++larger;
            }
            if (name == "数值") {
                EXPECT_GT(t->fontSize, 25) << name;
            }
        }
        EXPECT_GT(checked, 10);
        EXPECT_GT(larger, 4);
    }
}

// Plants stand and zombies walk at the same depth in a row: the mine's
// trigger measures its distance in x and y, so a walking line off the
// planting line would walk past it without ever setting it off.
TEST_P(BattleScenes, ZombiesWalkOnTheLineTheCellsPlantOn) {
    engine::DataIndex index;
    engine::DataErrors errors;
    ASSERT_TRUE(index.load(GREENHOLD_DATA_DIR, errors));
    engine::DataIndex::setCurrent(&index);
    std::unique_ptr<engine::Scene> scene = engine::loadScene(index, GetParam(), 1);
    ASSERT_TRUE(scene);
    std::vector<float> cellLines;
    for (const auto& o : scene->objects())
        if (o->getComponent<game::Data_地图格子>()) cellLines.push_back(o->transform().position().y);
    ASSERT_FALSE(cellLines.empty());
    for (const auto& o : scene->objects())
        if (const auto* spawner = o->getComponent<game::Data_刷怪器>())
            for (const engine::ObjectRef& point : spawner->位置_刷怪点配置) {
                ASSERT_TRUE(point.get());
                const float y = point.get()->transform().position().y;
                EXPECT_TRUE(std::any_of(cellLines.begin(), cellLines.end(), [y](float c) { return std::fabs(c - y) < 1e-4f; })) << point.get()->name() << " at y " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BattleScenes, ::testing::Values("战斗", "沙盒"));

// In English the card choice and the intro of a chosen card carry no Chinese
// at all: every label, line and button of the panel follows the language.
TEST(BattleScreen, EveryLabelOfTheCardPanelIsInEnglish) {
    const auto dir = std::filesystem::temp_directory_path() / ("greenhold_card_panel_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    o.scene = "战斗";
    o.seed = 1;
    o.settingsFile = (dir / "settings.json").string();
    std::ofstream(o.settingsFile) << R"({"int": {"设置_英语": 1}, "float": {}})";
    engine::registerEngineTypes();
    game::registerClasses();
    engine::Application app(o);
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frame());
    std::vector<engine::GameObject*> cards;
    for (engine::Transform* c : app.scene()->find("画布/选卡界面/选卡面板/选择卡牌框")->transform().children()) cards.push_back(&c->gameObject());
    ASSERT_FALSE(cards.empty());
    for (engine::GameObject* c : cards) {
        const std::string card = c->name();
        c->sendMessage(engine::MethodId("事件_点击"));
        ASSERT_TRUE(app.frame());
        std::vector<engine::Text*> texts;
        app.scene()->find("画布/选卡界面")->getComponentsInChildren(texts);
        for (const engine::Text* t : texts) {
            if (!t->gameObject().activeInHierarchy()) continue;
            bool chinese = false;
            for (size_t i = 0; i < t->text.size();) chinese |= engine::nextCodePoint(t->text, i) >= 0x2E80;
            EXPECT_FALSE(chinese) << card << ": " << t->gameObject().name() << " \"" << t->text << "\"";
        }
        if (card == "豌豆射手") {
            EXPECT_EQ(app.scene()->find("画布/选卡界面/卡牌介绍/生命值")->getComponent<engine::Text>()->text, "Health 300");
        }
    }
}

TEST(BattleScreen, AScriptedPointerOpensTheMenuChangesSettingsAndPressesPauseAndSpeedUp) {
    const auto dir = std::filesystem::temp_directory_path() / ("greenhold_battle_screen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string settingsFile = (dir / "settings.json").string();
    std::filesystem::remove(settingsFile);

    engine::AppOptions o;
    o.headless = true;
    o.scene = "战斗";
    o.seed = 1;
    o.replayFile = std::string(GREENHOLD_FIXTURES) + "/battle_menu.replay";
    o.frames = 95;
    o.settingsFile = settingsFile;
    engine::registerEngineTypes();
    game::registerClasses();
    {
        engine::Application app(o);
        ASSERT_EQ(app.start(), 0);
        ASSERT_EQ(app.run(), 0);
        const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
        ASSERT_TRUE(ui);
        EXPECT_TRUE(ui->状态_开始战斗);
        EXPECT_TRUE(ui->选项_暂停->状态_选中);
        EXPECT_TRUE(ui->选项_加速->状态_选中);
        EXPECT_FALSE(ui->选项_菜单->状态_选中);
        EXPECT_FALSE(ui->UI_菜单栏->activeSelf());
        EXPECT_FLOAT_EQ(game::Manager_游戏管理器::GetManager->游戏属性_游戏速度, 0);
    }
    std::ifstream in(settingsFile);
    ASSERT_TRUE(in) << settingsFile;
    const nlohmann::json stored = nlohmann::json::parse(in);
    EXPECT_EQ(stored["int"]["设置_显示伤害"], 1);  // off, then on again
    EXPECT_EQ(stored["int"]["设置_显示生命值"], 1);
    EXPECT_NEAR(stored["float"]["设置_音效"].get<double>(), 0.5, 0.02);
    EXPECT_FLOAT_EQ(stored["float"]["设置_音乐"].get<float>(), 1);
    EXPECT_EQ(stored["int"]["设置_放大文字"], 1);
    EXPECT_FALSE(stored["int"].contains("设置_关闭震动"));  // untouched toggles store nothing
}

}  // namespace
