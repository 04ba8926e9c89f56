/*
 * Drives the battle UI manager's button handlers and per-frame display directly, without a
 * pointer. The tests set up only the widgets a handler touches, assign them to the manager's
 * fields, call the handler or send it as a message, and read the result from the settings, the
 * scene's pending load or the widgets. Scene switches are only requested here, so the pending name
 * is what gets compared. Text and font changes appear after a frame has run.
 */
#include <gtest/gtest.h>

#include "cards_ui/card_filter_box.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_manager_fixture.h"

namespace cards_ui_test {

namespace {

using game::Data_UI_卡牌筛选框;
using game::卡牌筛选类型;

class Buttons : public UiManagerScene {};

TEST_F(Buttons, NextLevelAddsAWaveUpToFifteenAndReloadsTheBattle) {
    // An absent key counts as 0 and so gives 1, while 15 and above stay at 15. The largest int is
    // there because adding one before limiting it would overflow.
    const struct {
        int stored;  // -1: absent
        int next;
    } cases[] = {{-1, 1}, {1, 2}, {14, 15}, {15, 15}, {16, 15}, {2147483647, 15}};
    for (const auto& c : cases) {
        settings.deleteKey("EnemyNum");
        if (c.stored >= 0) settings.setInt("EnemyNum", c.stored);
        // A request left from the previous case would satisfy the check below even if this press
        // asked for nothing.
        scene.clearPendingLoad();
        ui->事件_下一关();
        EXPECT_EQ(settings.getInt("EnemyNum", -1), c.next) << c.stored;
        EXPECT_EQ(scene.pendingLoad().value_or(""), "战斗");
    }
}

TEST_F(Buttons, RestartReloadsTheSceneAndSwitchLoadsTheNamedOne) {
    ui->事件_重新开始();
    EXPECT_EQ(scene.pendingLoad().value_or(""), "战斗");
    ui->事件_场景切换("主菜单");
    EXPECT_EQ(scene.pendingLoad().value_or(""), "主菜单");
    // Without this the main menu request above would still be pending and the last check could not
    // tell that nothing was asked for.
    scene.clearPendingLoad();
    ui->事件_返回主菜单();  // does nothing by design: the button switches scenes by name
    EXPECT_FALSE(scene.pendingLoad());
}

TEST_F(Buttons, DialogsOpenAndClose) {
    engine::GameObject* dialog = scene.createObject("对话框");
    dialog->setActive(false);
    // Sent by method name with an object argument, so the test also fails if the handler cannot be
    // reached through a message.
    managerObject->sendMessage(engine::MethodId("事件_开启对话框"), engine::MethodArg::of(engine::ObjectRef(dialog)));
    EXPECT_TRUE(dialog->activeSelf());
    managerObject->sendMessage(engine::MethodId("事件_关闭对话框"), engine::MethodArg::of(engine::ObjectRef(dialog)));
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(Buttons, StartingTheBattleTurnsCarriedCardsIntoBattleCardsAndSwitchesOnCarriedPassives) {
    engine::ClassRegistry::instance().add<测试卡牌>();
    engine::GameObject* carried = scene.createObject("携带卡牌框");
    ui->UI_携带卡牌框 = carried;
    std::vector<测试卡牌*> cards;
    // The first name is a plant and the second a passive: only the carried passive may be switched
    // on, while 晋升, which no slot holds, stays off.
    for (const char* name : {"豌豆射手", "绿化带", ""}) {
        auto* k = scene.createObject("卡槽", &carried->transform())->addComponent<测试卡牌>();
        k->属性_单位名字 = name;
        cards.push_back(k);
    }
    ui->事件_开始战斗();
    for (auto* k : cards) {
        EXPECT_TRUE(k->属性_战斗卡牌框);
        EXPECT_FALSE(k->属性_携带卡牌框);
    }
    EXPECT_TRUE(ui->被动技能_绿化带);
    EXPECT_FALSE(ui->被动技能_晋升);
}

TEST_F(Buttons, AFilterBoxRecordsItsTypeAndGreysItselfAmongItsSiblings) {
    engine::GameObject* bar = scene.createObject("卡牌筛选");
    ui->卡牌筛选_UI = bar;
    std::vector<Data_UI_卡牌筛选框*> boxes;
    for (int type = 0; type < 5; ++type) {
        engine::GameObject* o = scene.createObject("筛选", &bar->transform());
        auto* box = o->addComponent<Data_UI_卡牌筛选框>();
        box->UI_图像 = o->addComponent<engine::Image>();
        box->属性_卡牌筛选类型 = static_cast<卡牌筛选类型>(type);
        boxes.push_back(box);
    }
    boxes[2]->点击();
    // The second click must turn box 2 white again as well as grey box 3, so exactly one box is
    // grey at the end.
    boxes[3]->点击();
    EXPECT_EQ(ui->卡牌筛选_当前类型, 卡牌筛选类型::技能);
    for (int i = 0; i < 5; ++i) {
        const engine::Color expected = i == 3 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
        EXPECT_EQ(boxes[i]->UI_图像->color, expected) << i;
    }
}

TEST_F(Buttons, CountersShowThePurseAndALongDescriptionGetsASmallerFont) {
    auto* sun = scene.createObject("阳光")->addComponent<engine::Text>();
    auto* chlorophyll = scene.createObject("叶绿素")->addComponent<engine::Text>();
    auto* description = scene.createObject("简介")->addComponent<engine::Text>();
    ui->UI_阳光显示 = sun;
    ui->UI_叶绿素显示 = chlorophyll;
    ui->卡牌介绍_简介 = description;
    ui->属性_阳光 = 150;
    ui->属性_叶绿素 = -25;
    std::string text;
    // Each of these characters takes three bytes in UTF-8, so 199 of them are 597 bytes; a limit
    // of 200 applied to bytes would already shrink the font.
    for (int i = 0; i < 199; ++i) text += "叶";
    description->text = text;
    frame();
    EXPECT_EQ(sun->text, "150");
    EXPECT_EQ(chlorophyll->text, "-25");
    EXPECT_FLOAT_EQ(description->fontSize, 22);
    description->text += "叶";  // 200 characters, not bytes
    frame();
    EXPECT_FLOAT_EQ(description->fontSize, 18);
}

// Three outcomes are kept apart: a number is returned, an empty field gives no value but is not
// marked, and unreadable text gives no value and is marked invalid.
TEST_F(Buttons, ASandboxFieldHoldingNoNumberIsIgnoredAndShownInvalid) {
    auto field = [&](const char* text, engine::InputField::ContentType type) {
        auto* f = scene.createObject("输入框")->addComponent<engine::InputField>();
        f->contentType = type;
        f->text = text;
        return f;
    };
    using Type = engine::InputField::ContentType;
    engine::InputField* good = field("12.5", Type::Decimal);
    // 12.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(Manager_UI管理器::判断_沙盒数值(good), 12.5f);
    EXPECT_FALSE(good->invalid());
    engine::InputField* wide = field("３００", Type::Standard);  // a Chinese keyboard's digits
    EXPECT_EQ(Manager_UI管理器::判断_沙盒数值(wide), 300.0f);
    engine::InputField* empty = field("", Type::Decimal);
    EXPECT_FALSE(Manager_UI管理器::判断_沙盒数值(empty));
    EXPECT_FALSE(empty->invalid());
    // Exponents, nan and inf are forms the standard float parsers accept, so the check has to be
    // stricter than those.
    for (const char* bad : {"abc", "1e5", "nan", "inf", "1.2.3", "-"}) {
        engine::InputField* f = field(bad, Type::Standard);
        EXPECT_FALSE(Manager_UI管理器::判断_沙盒数值(f)) << bad;
        EXPECT_TRUE(f->invalid()) << bad;
    }
    // A missing field counts as no value, so callers need not test the pointer first.
    EXPECT_FALSE(Manager_UI管理器::判断_沙盒数值(nullptr));
}

}  // namespace
}  // namespace cards_ui_test
