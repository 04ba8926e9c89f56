// The almanac: reached from the main menu (a scene of its own) and from the
// card choice (an overlay that keeps the cards chosen), its pages read from
// the templates, both languages, and its list checked when the data loads.

#include <set>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "combat/unit_record.h"
#include "front_end/almanac.h"
#include "front_end_fixture.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/data/template.h"
#include "platform/render/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_painter.h"

namespace front_end_test {
namespace {

using game::Data_UI_图鉴;
using game::Data_图鉴条目;

const char* const kPanel = "画布/图鉴";
const char* const kNext = "画布/图鉴/面板/翻页/下一页";

class Almanac : public FrontEndScenes {
protected:
    Data_UI_图鉴* almanac() const {
        engine::GameObject* o = scene->find(kPanel);
        return o ? o->getComponent<Data_UI_图鉴>() : nullptr;
    }
    std::string value(const char* row) const { return textOf(std::string(kPanel) + "/面板/属性/" + row + "/值"); }
    bool rowShown(const char* row) const { return object(std::string(kPanel) + "/面板/属性/" + row)->activeSelf(); }
    // Every Text under the panel that shows now.
    std::vector<const engine::Text*> shownTexts() const {
        std::vector<engine::Text*> all;
        scene->find(kPanel)->getComponentsInChildren<engine::Text>(all);
        std::vector<const engine::Text*> shown;
        for (const engine::Text* t : all)
            if (t->gameObject().activeInHierarchy() && !t->text.empty()) shown.push_back(t);
        return shown;
    }
};

bool hasChinese(const std::string& s) {
    // CJK ideographs are three bytes in UTF-8 starting 0xE4..0xE9.
    for (unsigned char c : s)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

TEST_F(Almanac, OpensFromTheMainMenuAndGoesBackToIt) {
    load("主菜单");
    frame();
    click("画布/菜单面板/图鉴");
    ASSERT_EQ(loads, std::vector<std::string>{"图鉴"});
    frames(2);
    EXPECT_EQ(textOf("画布/图鉴/面板/翻页/页码"), "1 / " + std::to_string(almanac()->判断_页数()));
    // Every control is a thumb's size: 88 logical pixels, 44 CSS pixels on a phone.
    std::vector<engine::Selectable*> controls;
    object(kPanel)->getComponentsInChildren<engine::Selectable>(controls);
    ASSERT_GE(controls.size(), 10u);
    for (const engine::Selectable* c : controls) {
        const engine::UiRect& r = c->gameObject().getComponent<engine::Widget>()->canvasRect();
        EXPECT_GE(std::min(r.w, r.h), 88.0f) << c->gameObject().name();
    }
    click("画布/图鉴/面板/返回");
    EXPECT_EQ(loads, (std::vector<std::string>{"图鉴", "主菜单"}));
}

TEST_F(Almanac, OverTheCardChoiceItClosesWithTheChosenCardsKept) {
    for (const char* battle : {"战斗", "沙盒"}) {
        SCOPED_TRACE(battle);
        loads.clear();
        settings.setInt("设置_英语", battle == std::string("沙盒") ? 1 : 0);
        load(battle);
        frame();
        click("画布/选卡界面/选卡面板/选择卡牌框/豌豆射手");
        auto* slot = scene->find("画布/卡牌栏/携带卡牌框/卡槽1")->getComponent<game::Data_UI_卡牌>();
        ASSERT_EQ(slot->属性_单位名字, "豌豆射手");
        EXPECT_FALSE(object(kPanel)->activeSelf());

        click("画布/选卡界面/选卡面板/图鉴");
        ASSERT_TRUE(object(kPanel)->activeSelf());
        // Hidden when the scene started, its texts take the language when it first shows.
        EXPECT_EQ(textOf("画布/图鉴/面板/返回/字"), battle == std::string("沙盒") ? "Back" : "返回");
        click(kNext);
        EXPECT_EQ(almanac()->状态_页码, 1);
        // The board under it does not take the taps meant for the panel.
        click("画布/图鉴/面板/返回");
        EXPECT_FALSE(object(kPanel)->activeSelf());
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(slot->属性_单位名字, "豌豆射手");
        EXPECT_TRUE(object("画布/选卡界面")->activeSelf());
    }
}

// Every kind the player can meet has its page: each card of the battle's
// catalogue and each zombie kind the data holds.
TEST_F(Almanac, ListsEveryCardOfTheCatalogueAndEveryZombieKind) {
    load("图鉴");
    frame();
    std::set<std::string> cards, units;
    for (const Data_图鉴条目* e : almanac()->判断_条目()) {
        if (const engine::Template* card = e->属性_卡牌.get())
            engine::readTemplate(*card, [&](const engine::GameObject& root) { cards.insert(root.getComponent<game::Data_UI_卡牌>()->卡牌介绍_名字); });
        if (e->属性_单位.get()) units.insert(e->属性_单位->name);
    }
    load("战斗");
    for (const engine::Transform* t : scene->find("画布/选卡界面/选卡面板/选择卡牌框")->transform().children()) {
        const std::string& card = t->gameObject().getComponent<game::Data_UI_卡牌>()->卡牌介绍_名字;
        EXPECT_TRUE(cards.count(card)) << card << " has no almanac page";
    }
    for (const std::string& name : gameData().names(engine::Template::kResourceKind)) {
        const engine::Template* t = gameData().find<engine::Template>(name);
        const auto camp = engine::nodeNumber(t->root, "Data_单位主属性", "判断_阵营");
        if (!camp || *camp != 2 || !engine::nodeHasComponent(t->root, "僵尸框架")) continue;
        EXPECT_TRUE(units.count(name)) << "zombie kind " << name << " has no almanac page";
    }
}

// Paging from the first to the last page: each page names its kind, shows
// it (its skeleton, or its card's picture), and stops at the ends.
TEST_F(Almanac, PagesThroughEveryKindAndStopsAtTheEnds) {
    load("图鉴");
    frame();
    Data_UI_图鉴* a = almanac();
    const int pages = a->判断_页数();
    ASSERT_GT(pages, 30);
    std::set<std::string> names;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        frame();
        EXPECT_EQ(a->状态_页码, page);
        EXPECT_EQ(textOf("画布/图鉴/面板/翻页/页码"), std::to_string(page + 1) + " / " + std::to_string(pages));
        const std::string name = textOf("画布/图鉴/面板/名字");
        EXPECT_TRUE(names.insert(name).second) << "'" << name << "' twice";
        EXPECT_FALSE(textOf("画布/图鉴/面板/简介").empty());
        const engine::SkeletonAnimation* figure = a->UI_骨骼.get();
        const bool skeleton = figure->gameObject().activeSelf() && figure->data() && !figure->currentAnimation(0).empty();
        const bool picture = a->UI_图像->gameObject().activeSelf() && a->UI_图像->picture.get();
        EXPECT_NE(skeleton, picture) << name;
        EXPECT_EQ(a->UI_上一页->interactable, page > 0);
        EXPECT_EQ(a->UI_下一页->interactable, page < pages - 1);
        click(kNext);
    }
    EXPECT_EQ(a->状态_页码, pages - 1);
}

// Statistics come from the unit's template and the card, as the data holds
// them now: a changed template shows on its page.
TEST_F(Almanac, StatisticsAreReadFromTheTemplatesAndTheCard) {
    load("图鉴");
    frame();
    auto number = [](const char* t, const char* cls, const char* field) { return *engine::nodeNumber(gameData().find<engine::Template>(t)->root, cls, field); };
    auto shown = [](double v) {
        std::string s = std::to_string(v);
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    };
    frame();
    EXPECT_EQ(textOf("画布/图鉴/面板/名字"), "豌豆射手");
    EXPECT_EQ(value("生命值"), shown(number("豌豆射手", "Data_单位主属性", "抗性_生命值_上限")));
    EXPECT_EQ(value("攻击力"), shown(number("豌豆射手", "Data_单位主属性", "攻击_伤害")));
    EXPECT_EQ(value("阳光"), shown(number("卡牌_豌豆射手", "Data_UI_卡牌", "属性_阳光花费")));
    EXPECT_EQ(value("冷却"), shown(number("卡牌_豌豆射手", "Data_UI_卡牌", "属性_冷却_上限")));
    EXPECT_FALSE(rowShown("速度"));  // plants stand still
    EXPECT_FALSE(rowShown("防具"));

    // The cone zombie: its gear's health from its overrides, its walk, and
    // its cone on its head as a new one wears it.
    click("画布/图鉴/面板/类别/僵尸");
    click(kNext);
    frame();
    EXPECT_EQ(textOf("画布/图鉴/面板/名字"), "路障僵尸");
    EXPECT_EQ(value("防具"), shown(number("路障僵尸", "Data_单位主属性", "抗性_防具_生命值上限")));
    EXPECT_TRUE(rowShown("速度"));
    EXPECT_FALSE(rowShown("阳光"));
    EXPECT_EQ(almanac()->UI_骨骼->slotDisplay("防具"), 0);
    click("画布/图鉴/面板/动画/行走");
    EXPECT_EQ(almanac()->UI_骨骼->currentAnimation(0), "walk0");
    // The next kind is met standing, without the last one's gear.
    click(kNext);
    EXPECT_EQ(almanac()->UI_骨骼->currentAnimation(0), "stand0");
    EXPECT_EQ(almanac()->UI_骨骼->slotDisplay("防具"), 3);  // the bucket
}

// The figure is drawn by its widget inside the stage, for every kind, and
// never in the world behind the panel (over the battle it would stand on the
// board).
class PlacementPainter : public engine::UiPainter {
public:
    std::vector<engine::Vec2> origins;  // each skeleton picture's pivot, canvas pixels
    void drawPicture(const engine::Widget&, const engine::Picture&, const engine::UiRect&, engine::Color, const engine::PictureRectOptions&) override {}
    void drawPictureTransformed(const engine::Widget&, const engine::Picture&, const engine::Affine2& m, engine::Color) override { origins.push_back(m.apply({0, 0})); }
    void fillRect(const engine::Widget&, const engine::UiRect&, engine::Color, const engine::PictureRectOptions&) override {}
    void drawText(const engine::Text&, const engine::UiRect&) override {}
};

TEST_F(Almanac, TheFigureStandsInsideItsStageAndNotInTheWorld) {
    load("图鉴");
    frame();
    const Data_UI_图鉴* a = almanac();
    const engine::UiRect stage = object("画布/图鉴/面板/展台")->getComponent<engine::Widget>()->canvasRect();
    engine::DrawList world;
    for (int page = 0; page < a->判断_页数(); ++page) {
        SCOPED_TRACE(page);
        frames(20);
        world.build(*scene);
        for (const engine::DrawCommand& c : world.commands()) EXPECT_NE(c.object, &a->UI_骨骼->gameObject());
        PlacementPainter painter;
        widgets.draw(*scene, painter);
        EXPECT_EQ(a->UI_骨骼->gameObject().activeSelf(), !painter.origins.empty());
        for (engine::Vec2 p : painter.origins) {
            EXPECT_TRUE(p.x > stage.x && p.x < stage.right() && p.y > stage.y && p.y < stage.bottom()) << p.x << ", " << p.y;
        }
        click(kNext);
    }
}

// A finger drawn across the stage turns the page: left for the next, right
// for the one before; a short or mostly upright stroke, or one that starts
// off the stage, turns nothing; a tap switches the animation.
TEST_F(Almanac, ASwipeAcrossTheStageTurnsThePageAndATapTheAnimation) {
    load("图鉴");
    frames(2);
    const engine::UiRect stage = object("画布/图鉴/面板/展台")->getComponent<engine::Widget>()->canvasRect();
    const engine::Vec2 c = stage.center();
    auto swipe = [&](engine::Vec2 from, engine::Vec2 by) {
        input.queue({engine::InputEvent::Kind::PointerMove, from, true, {}});
        input.queue({engine::InputEvent::Kind::PointerDown, from, true, {}});
        frame();
        for (int i = 1; i <= 4; ++i) {
            input.queue({engine::InputEvent::Kind::PointerMove, {from.x + by.x * float(i) / 4, from.y + by.y * float(i) / 4}, true, {}});
            frame();
        }
        input.queue({engine::InputEvent::Kind::PointerUp, {from.x + by.x, from.y + by.y}, true, {}});
        frame();
        return almanac()->状态_页码;
    };
    EXPECT_EQ(swipe(c, {-200, 10}), 1);
    EXPECT_EQ(swipe(c, {-200, 0}), 2);
    EXPECT_EQ(swipe(c, {200, -20}), 1);
    EXPECT_EQ(swipe(c, {-40, 0}), 1);                  // too short
    EXPECT_EQ(swipe(c, {-120, 160}), 1);               // more down than across
    EXPECT_EQ(swipe({c.x + 700, c.y}, {-400, 0}), 1);  // began on the statistics
    EXPECT_EQ(swipe(c, {300, 0}), 0);
    EXPECT_EQ(swipe(c, {300, 0}), 0);  // the first page stays the first

    // A tap on the figure shows its next animation: a plant stands and attacks, a zombie walks too.
    const auto& figure = *almanac()->UI_骨骼;
    EXPECT_EQ(figure.currentAnimation(0), "stand0");
    swipe(c, {4, 2});
    EXPECT_EQ(figure.currentAnimation(0), "attack0");
    swipe(c, {0, 0});
    EXPECT_EQ(figure.currentAnimation(0), "stand0");
    click("画布/图鉴/面板/类别/僵尸");
    for (const char* next : {"walk0", "attack0", "stand0"}) {
        swipe(c, {0, 0});
        EXPECT_EQ(figure.currentAnimation(0), next);
    }
}

// Both languages: each page in Chinese shows the data's Chinese, in English
// the English, and no Chinese is left on an English page.
TEST_F(Almanac, EveryPageShowsTheChosenLanguage) {
    struct Case {
        int page;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {{0, "豌豆射手", "Pea Shooter"}, {14, "水壶", "Watering Can"}, {24, "普通僵尸", "Zombie"}, {31, "巨人僵尸", "Giant Zombie"}};
    for (int english : {0, 1}) {
        SCOPED_TRACE(english);
        settings.setInt("设置_英语", english);
        load("图鉴");
        frames(2);
        EXPECT_EQ(textOf("画布/图鉴/面板/返回/字"), english ? "Back" : "返回");
        EXPECT_EQ(textOf("画布/图鉴/面板/属性/生命值/字"), english ? "Health" : "生命值");
        const int pages = almanac()->判断_页数();
        for (int page = 0; page < pages; ++page) {
            frame();
            for (const Case& c : cases)
                if (c.page == page) {
                    EXPECT_EQ(textOf("画布/图鉴/面板/名字"), english ? c.english : c.chinese);
                }
            const std::vector<const engine::Text*> texts = shownTexts();
            EXPECT_GT(texts.size(), 8u);
            for (const engine::Text* t : texts) EXPECT_TRUE(!english || !hasChinese(t->text)) << "page " << page << ", " << t->gameObject().name() << ": " << t->text;
            EXPECT_TRUE(english || hasChinese(textOf("画布/图鉴/面板/简介"))) << "page " << page;
            click(kNext);
        }
    }
}

TEST_F(Almanac, AnEntryNamingNoKindOrAMissingOneIsRefusedWithFileAndField) {
    auto errorsOf = [&](const std::string& json) {
        engine::Template t;
        engine::DataErrors errors;
        EXPECT_TRUE(engine::parseObjectNode(nlohmann::json::parse(json), "templates/almanac_panel.json", "", t.root, errors));
        engine::Scene scratch("(check)", 1);
        scratch.suppressAwake(true);
        engine::Scene::setCurrent(&scratch);
        {
            engine::Scene::ConstructionScope scope(scratch);
            engine::TreeBuilder b(scratch, gameData(), errors);
            if (engine::GameObject* root = b.build(t.root, "templates/almanac_panel.json", nullptr)) {
                b.resolve(root);
                std::vector<engine::TemplateProblem> problems;
                root->getComponent<Data_图鉴条目>()->checkTemplate(problems);
                for (const auto& p : problems) errors.add({"templates/almanac_panel.json", root->name(), "Data_图鉴条目", p.field, p.message});
            }
        }
        engine::Scene::setCurrent(nullptr);
        return errors.all();
    };
    auto missing = errorsOf(R"({"name": "雪人僵尸", "components": [{"class": "Data_图鉴条目", "属性_单位": "雪人僵尸",
        "介绍_名字": "雪人僵尸", "介绍_名字_En": "Snow Zombie", "介绍_简介": "冷。", "介绍_简介_En": "Cold."}]})");
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing[0].file, "templates/almanac_panel.json");
    EXPECT_EQ(missing[0].field, "属性_单位");
    EXPECT_NE(missing[0].toString().find("雪人僵尸"), std::string::npos) << missing[0].toString();

    auto none = errorsOf(R"({"name": "空", "components": [{"class": "Data_图鉴条目"}]})");
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(none[0].field, "属性_卡牌");

    // A zombie page without its own words, and a "card" that is a unit.
    auto mute = errorsOf(R"({"name": "普通僵尸", "components": [{"class": "Data_图鉴条目", "属性_单位": "普通僵尸"}]})");
    EXPECT_EQ(mute.size(), 4u);
    auto notACard = errorsOf(R"({"name": "豌豆射手", "components": [{"class": "Data_图鉴条目", "属性_卡牌": "豌豆射手"}]})");
    ASSERT_EQ(notACard.size(), 1u);
    EXPECT_EQ(notACard[0].field, "属性_卡牌");
}

}  // namespace
}  // namespace front_end_test
