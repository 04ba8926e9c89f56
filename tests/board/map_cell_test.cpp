/*
 * Exercises a board cell with a card held over it. On each step the cell tests the held card
 * against its terrain and the units it lists, then shows or hides its marker; a tap runs the
 * placement and a touch enlarges the marker for one frame. Units enter the list through physics
 * overlaps or directly when a tap plants them. Most tests change one field of the cell, card or
 * unit and step once before looking at the marker, while the rule tests call the deciding method
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/map_cell.h"
#include "board/map_cell_icon.h"
#include "board_fixture.h"
#include "cards_ui/card.h"
#include "cards_ui/option_box.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheet.h"

namespace board_test {
namespace {

using game::Data_UI_卡牌;
using game::Data_地图格子;
using game::地图格子图标;
using game::地图格子图标类型;
using game::类型_卡牌类型;

class MapCell : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // The plant template below names BoxVolume as a string, so the class must be registered
        // before a plant can be built from it.
        engine::ClassRegistry::instance().add<engine::BoxVolume>();
        dialogSheet();
        addTemplate(R"({"name": "测试植物", "components": [{"class": "Data_单位主属性", "属性_名字": "测试植物", "种植_地面": true, "种植_普通": true}],
                        "children": [{"name": "点击", "components": [{"class": "BoxVolume", "size": [0.6, 1]}]}]})");
        addTemplate(R"({"name": "测试铲除"})");
        cell = makeCell("格子", {0, 0});
        card = scene.createObject("卡牌")->addComponent<Data_UI_卡牌>();
        card->属性_战斗卡牌框 = true;
        card->种植_地面 = card->种植_普通 = true;
        card->地形适性_土地 = 1;
        card->属性_单位.name = "测试植物";
        // The reference is resolved by hand, since the card is built in code; without the pointer
        // a tap would have no template to place.
        card->属性_单位.ptr = index.find<engine::Template>("测试植物");
        steps(1);
    }

    // "UI_对话框" with one picture per index, named after it.
    void dialogSheet() {
        auto sheet = std::make_shared<engine::SpriteSheet>();
        sheet->name = "UI_对话框";
        // Indices 0 to 18 are needed because the highest one the icons use is 18, for equipment.
        for (int i = 0; i < 19; ++i) {
            std::string error;
            auto p = engine::Picture::fromSvg("图标" + std::to_string(i), "test", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)", error);
            ASSERT_TRUE(p) << error;
            index.add(engine::Picture::kResourceKind, p->name, p);
            sheet->spriteNames.push_back(p->name);
        }
        engine::DataErrors errors;
        // Linking looks the pictures up by name in the index, so they all have to be added before
        // this.
        ASSERT_TRUE(sheet->link(index, errors));
        index.add(engine::SpriteSheet::kResourceKind, sheet->name, sheet);
    }
    // A soil cell that allows ground units, with its marker on a child.
    Data_地图格子* makeCell(const std::string& name, engine::Vec2 at) {
        engine::Scene::ConstructionScope scope(scene);
        auto* c = piece<Data_地图格子>(name, at, {1.6f, 1.75f});
        c->gameObject().setTag("地图格子");
        c->地形_土地 = c->属性_允许地面单位 = true;
        engine::GameObject* m = scene.createObject("标记", &c->transform());
        // The marker starts hidden, so when a test sees it shown, the cell has switched it on.
        m->setActive(false);
        c->UI_标记 = m->addComponent<engine::SpriteRenderer>();
        return c;
    }
    // A unit reaching cells through a volume on a child, as the templates build them.
    Data_单位主属性* standing(const std::string& name, engine::Vec2 at, int camp = 1) {
        engine::GameObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        auto* r = o->addComponent<Data_单位主属性>();
        r->属性_名字 = name;
        r->抗性_生命值_上限 = r->抗性_生命值 = 100;
        r->判断_阵营 = camp;
        // Only camp 1 gets the planting flags. A camp 2 unit can therefore be listed by the cell
        // without filling its planting layer.
        r->种植_地面 = r->种植_普通 = camp == 1;
        scene.createObject("点击", &o->transform())->addComponent<engine::BoxVolume>()->size = {0.6f, 1};
        return r;
    }
    void hold() { card->事件_更改选中状态(true); }
    engine::SpriteRenderer* marker() const { return cell->UI_标记.get(); }
    bool markerShown() const { return marker()->gameObject().activeSelf(); }
    std::string markerPicture() const { return marker()->picture.get() ? marker()->picture->name : ""; }
    // Counts plants built from the template by name. Units made by standing() carry other names
    // and stay out of the count, and destroyed objects that are still in the scene's list are
    // skipped.
    int placed() const {
        int n = 0;
        for (const auto& o : scene.objects())
            if (!o->destroyed() && o->name() == "测试植物") ++n;
        return n;
    }

    Data_地图格子* cell = nullptr;
    Data_UI_卡牌* card = nullptr;
};

// An aptitude of 0 means unsuited, 1 neutral and 2 favoured. It matters only for a terrain the
// cell really has.
struct IconCase {
    const char* what;
    bool soil, desert, stone, snow;
    int soilAptitude, desertAptitude, stoneAptitude, snowAptitude;
    地图格子图标类型 icon;
};

// The terrains are walked in order and each one that is not neutral overwrites the icon, so the
// last opinion wins. Soil 2 gives the good icon, then desert 0 turns it bad; soil 0 followed by
// snow 1 stays bad.
TEST_F(MapCell, ThePlantIconFollowsTheTerrainsInTheOrderSoilDesertStoneSnow) {
    const IconCase cases[] = {
        {"soil favoured, desert neutral", true, true, false, false, 2, 1, 1, 1, 地图格子图标类型::种植_好},
        {"soil favoured, desert unsuited", true, true, false, false, 2, 0, 1, 1, 地图格子图标类型::种植_坏},
        {"no terrain", false, false, false, false, 0, 0, 0, 0, 地图格子图标类型::种植},
        {"snow is tested after stone", false, false, true, true, 1, 1, 2, 0, 地图格子图标类型::种植_坏},
        {"neutral everywhere", true, true, true, true, 1, 1, 1, 1, 地图格子图标类型::种植},
        {"a neutral terrain keeps the last opinion", true, false, false, true, 0, 1, 1, 1, 地图格子图标类型::种植_坏},
    };
    // One cell and one card serve all cases, so each case writes all eight values to leave nothing
    // over from the one before.
    for (const IconCase& c : cases) {
        cell->地形_土地 = c.soil;
        cell->地形_沙漠 = c.desert;
        cell->地形_石头 = c.stone;
        cell->地形_雪地 = c.snow;
        card->地形适性_土地 = c.soilAptitude;
        card->地形适性_沙漠 = c.desertAptitude;
        card->地形适性_石头 = c.stoneAptitude;
        card->地形适性_雪地 = c.snowAptitude;
        EXPECT_EQ(cell->判断_图标(*card), c.icon) << c.what;
    }
}

TEST_F(MapCell, EachCardTypeShowsItsSpriteOfTheDialogSheet) {
    const std::pair<地图格子图标类型, const char*> table[] = {
        {地图格子图标类型::种植, "图标13"}, {地图格子图标类型::种植_好, "图标14"}, {地图格子图标类型::种植_坏, "图标15"}, {地图格子图标类型::铲除, "图标16"}, {地图格子图标类型::升级, "图标13"}, {地图格子图标类型::技能, "图标17"}, {地图格子图标类型::装备, "图标18"}};
    for (const auto& [type, picture] : table) {
        地图格子图标::输出_图片(type, marker());
        EXPECT_EQ(markerPicture(), picture);
    }
    // The loop ended on equipment, so the picture to be kept is 图标18.
    地图格子图标::输出_图片(static_cast<地图格子图标类型>(9), marker());  // unknown: unchanged
    EXPECT_EQ(markerPicture(), "图标18");
}

TEST_F(MapCell, TheMarkerShowsOnlyWhileACardIsHeldAndTheTestPasses) {
    steps(1);
    EXPECT_FALSE(markerShown());
    hold();
    steps(1);
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(markerPicture(), "图标13");
    // The card is still held, so this hides the marker through the placement test alone.
    cell->属性_允许地面单位 = false;
    steps(1);
    EXPECT_FALSE(markerShown());
    cell->属性_允许地面单位 = true;
    card->事件_更改选中状态(false);
    steps(1);
    EXPECT_FALSE(markerShown());
}

TEST_F(MapCell, AHoveredMarkerIsLargerAndMoreOpaqueForExactlyTheFramesThePointerIsOverIt) {
    hold();
    steps(1);
    EXPECT_EQ(marker()->transform().localScale(), (engine::Vec2{0.35f, 0.35f}));
    EXPECT_FLOAT_EQ(marker()->color.a, 0.6f);
    // Two touched frames in a row give the same size, so the enlargement is set and not
    // multiplied. The flag is already false after each step: the update uses it up, and the touch
    // has to be repeated every frame.
    for (int i = 0; i < 2; ++i) {
        cell->事件_触碰();
        steps(1);
        EXPECT_EQ(marker()->transform().localScale(), (engine::Vec2{0.45f, 0.45f}));
        EXPECT_FLOAT_EQ(marker()->color.a, 0.8f);
        EXPECT_FALSE(cell->状态_选中状态);
    }
    steps(1);
    EXPECT_EQ(marker()->transform().localScale(), (engine::Vec2{0.35f, 0.35f}));
    EXPECT_FLOAT_EQ(marker()->color.a, 0.6f);
}

TEST_F(MapCell, AUnitIsListedThroughAChildVolumeAndATakenLayerRefusesTheCardUntilTheUnitIsGone) {
    Data_单位主属性* plant = standing("植物", {0.2f, -0.3f});
    // A volume on an object without a parent belongs to no unit here.
    engine::GameObject* loose = scene.createObject("散件");
    loose->addComponent<Data_单位主属性>();
    loose->addComponent<engine::BoxVolume>()->size = {0.5f, 0.5f};
    // The first steps let the physics report the overlap; the list is empty until then.
    steps(2);
    ASSERT_EQ(cell->属性_存在单位.size(), 1u);
    EXPECT_EQ(cell->属性_存在单位[0].get(), plant);

    hold();
    steps(1);
    EXPECT_TRUE(cell->状态_存在普通单位);
    EXPECT_FALSE(markerShown());
    // A refused tap must also leave 状态_点击事件 unset, so it does not pass for a tap that did
    // something.
    cell->事件_点击();
    EXPECT_EQ(placed(), 0);
    EXPECT_FALSE(ui->状态_点击事件);

    scene.destroy(&plant->gameObject());
    // One step is enough for a destroyed unit to leave the list, and the layer is free again in
    // that same step.
    steps(1);
    EXPECT_TRUE(cell->属性_存在单位.empty());
    EXPECT_TRUE(markerShown());
    cell->事件_点击();
    EXPECT_EQ(placed(), 1);
    EXPECT_TRUE(ui->状态_点击事件);
    // Outside sandbox mode a successful planting lets go of the card.
    EXPECT_FALSE(card->状态_选中);
}

TEST_F(MapCell, APlantPlacedByATapIsListedAtOnceSoTheNextTapCannotStackASecondOne) {
    // Without sandbox mode the first tap would release the card, and the second would fail for
    // that reason instead of because of the listed plant.
    ui->沙盒_沙盒模式 = true;  // the card stays held
    hold();
    cell->事件_点击();
    cell->事件_点击();  // the same frame: the physics has not run
    EXPECT_EQ(placed(), 1);
    EXPECT_EQ(cell->属性_存在单位.size(), 1u);
    // The physics now reports a unit that the tap already entered, so adding has to check for
    // duplicates.
    steps(3);  // then the physics reports it: listed once
    EXPECT_EQ(cell->属性_存在单位.size(), 1u);
}

// Neither blocks planting nor is shovelled: a plant pushed off the cell (it
// leaves the list) and a zombie on it (listed, but no plant).
TEST_F(MapCell, APushedPlantOrAZombieNeitherBlocksPlantingNorIsShovelled) {
    struct Case {
        const char* name;
        int camp;
        engine::Vec2 from, to;
        size_t listed;
    };
    // The cell reaches to x = 0.8, so a plant moved to 4.2 is off it and leaves the list. The
    // zombie does not move and stays listed, but has no planting flags.
    const Case cases[] = {
        {"a plant knocked about 4 units away", 1, {0.2f, -0.3f}, {4.2f, -0.3f}, 0},
        {"a zombie standing on the cell", 2, {0, 0}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* u = standing(c.name, c.from, c.camp);
        steps(2);
        ASSERT_EQ(cell->属性_存在单位.size(), 1u);
        u->transform().setPosition(c.to);
        steps(2);
        EXPECT_EQ(cell->属性_存在单位.size(), c.listed);
        // The previous case left the card as a shovel, so both type and template are set back to
        // planting.
        card->属性_卡牌类型 = 类型_卡牌类型::种植;
        card->属性_单位.ptr = index.find<engine::Template>("测试植物");
        hold();
        steps(1);
        EXPECT_TRUE(markerShown());

        // The card changes its type while held. The same unit that did not block planting must now
        // offer nothing to shovel, so the marker goes out and the tap leaves the unit alive.
        card->属性_卡牌类型 = 类型_卡牌类型::铲除;
        card->属性_单位.ptr = index.find<engine::Template>("测试铲除");
        steps(1);
        EXPECT_FALSE(markerShown());
        cell->事件_点击();
        EXPECT_FALSE(u->gameObject().destroyed());
        // Back on the cell, it is listed again.
        u->transform().setPosition(c.from);
        // Leaving the list is not final: a new overlap enters the unit again.
        steps(2);
        EXPECT_EQ(cell->属性_存在单位.size(), 1u);
        scene.destroy(&u->gameObject());
        steps(1);
    }
}

TEST_F(MapCell, TheUpgradeMarkerWaitsForAPeaShooterOfLevelOne) {
    Data_单位主属性* shooter = standing("豌豆射手", {0, -0.3f});
    card->属性_卡牌类型 = 类型_卡牌类型::升级;
    // An upgrade is matched by name: this card looks for a unit named 豌豆射手 on the cell, and the
    // level is tested on top of that.
    card->属性_单位名字 = "豌豆战士";
    steps(2);
    hold();
    steps(1);
    EXPECT_FALSE(markerShown());
    shooter->经验_等级 = 1;
    steps(1);
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(markerPicture(), "图标13");
    // The shooter still has level 1, so the unknown upgrade name is the sole cause of the refusal.
    card->属性_单位名字 = "别的升级";
    steps(1);
    EXPECT_FALSE(markerShown());
}

TEST_F(MapCell, SkillsByName) {
    Data_单位主属性* zombie = standing("僵尸", {0, 0}, 2);
    steps(2);
    card->属性_卡牌类型 = 类型_卡牌类型::技能;
    hold();
    // The cell holds only a camp 2 zombie without planting flags. The first two skills accept
    // that, while the next two and an unknown name do not.
    const std::pair<const char*, bool> names[] = {{"钉耙", true}, {"繁花轰击", true}, {"水壶", false}, {"冰柜", false}, {"别的", false}};
    for (const auto& [name, accepted] : names) {
        card->属性_单位名字 = name;
        EXPECT_EQ(cell->判断_技能(), accepted) << name;
    }
    // The watering can helps the card's own camp, a live, detectable ground unit.
    card->属性_单位名字 = "水壶";
    // Card and zombie now share camp 2, and the ground flag completes the conditions. From here
    // one condition is broken at a time.
    card->属性_阵营 = 2;
    zombie->种植_地面 = true;
    EXPECT_TRUE(cell->判断_技能());
    zombie->无法检测_近战 = true;
    EXPECT_FALSE(cell->判断_技能());
    // Detection is restored first, so the last refusal comes from the health of 0 alone.
    zombie->无法检测_近战 = false;
    zombie->抗性_生命值 = 0;
    EXPECT_FALSE(cell->判断_技能());
}

// The rules are tested on one unit through a static method, so no card or step is involved.
// Wearing the same piece refuses, wearing another does not, and some pieces also ask for a tag to
// be present or absent.
TEST_F(MapCell, EquipmentByPieceName) {
    Data_单位主属性* unit = standing("植物", {0, 0});
    const struct {
        const char* piece;
        const char* wearing;
        bool flower, leaf, qualifies;
    } cases[] = {
        {"绿叶印记", "", false, false, true},
        {"绿叶印记", "绿叶印记", false, false, false},  // not a second copy
        {"坚果壳", "绿叶印记", false, false, true},     // another piece is replaced
        {"插花", "", true, false, false},               // a natural flower
        {"插花", "", false, false, true},
        {"锯齿叶", "", false, false, false},  // needs the leaf tag
        {"锯齿叶", "", false, true, true},
        {"别的", "", false, true, false},
    };
    for (const auto& c : cases) {
        unit->装备_名字 = c.wearing;
        unit->标签_花朵 = c.flower;
        unit->标签_绿叶 = c.leaf;
        EXPECT_EQ(Data_地图格子::判断_装备资格(c.piece, *unit), c.qualifies) << c.piece << " over " << c.wearing;
    }
    // The ground flag is required even for a piece that asks for no tag.
    unit->种植_地面 = false;
    EXPECT_FALSE(Data_地图格子::判断_装备资格("坚果壳", *unit));
}

TEST_F(MapCell, HiddenMarkersStillTakeTaps) {
    // The setting hides the marker only. Touching must not bring it back, and the tap still places
    // a plant because it relies on the placement test and not on what is visible.
    settings.setInt("设置_显示种植", 0);
    hold();
    for (int i = 0; i < 3; ++i) {
        cell->事件_触碰();
        steps(1);
        EXPECT_FALSE(markerShown());
    }
    cell->事件_点击();
    EXPECT_EQ(placed(), 1);
}

TEST_F(MapCell, TapsAreIgnoredWhileTheMenuIsOpenOrNoCardIsHeld) {
    // No card is held yet, so this tap finds nothing to place.
    cell->事件_点击();
    EXPECT_EQ(placed(), 0);
    auto* menu = scene.createObject("菜单")->addComponent<game::Data_UI_选项框>();
    ui->选项_菜单 = menu;
    menu->状态_选中 = true;
    hold();
    steps(1);
    EXPECT_TRUE(markerShown());  // still updated
    cell->事件_点击();
    EXPECT_EQ(placed(), 0);
    // No step runs between closing the menu and the tap, so the menu's state is read at the moment
    // of the tap.
    menu->状态_选中 = false;
    cell->事件_点击();
    EXPECT_EQ(placed(), 1);
}

TEST_F(MapCell, TheCellsOwnPictureIsSwitchedOffWhenItStarts) {
    // The renderer is added before the step in which the cell starts, so the start can find it. At
    // x = 4 the cell stays clear of the fixture's own one.
    auto* own = makeCell("带图格子", {4, 0})->gameObject().addComponent<engine::SpriteRenderer>();
    steps(1);
    EXPECT_FALSE(own->enabled());
}

}  // namespace
}  // namespace board_test
