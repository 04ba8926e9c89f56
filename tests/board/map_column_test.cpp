/*
 * Steps a small scene with one map column and checks which units the column lists and when it
 * hands out the green-belt buff. The fixture builds the column and the effect template and
 * switches the passive on; a test then places plants, advances the scene and reads back 单位集, the
 * units' buff values and the effect objects. Units must be placed before stepping, since the list
 * fills as the scene runs. Entry order matters as well as membership, because the count of equal
 * leaf plants walks that list.
 */
#include <gtest/gtest.h>

#include "board/effect_follower_link.h"
#include "board/map_column.h"
#include "board_fixture.h"
#include "platform/core/field_codec.h"

namespace board_test {

// The green-belt effect as the board sees it: told whom to follow.
class 测试绿化带效果 : public engine::Component, public game::接口_效果跟随 {
    ENGINE_COMPONENT(测试绿化带效果, engine::Component)
public:
    engine::Ref<Data_单位主属性> 跟随;
    void 设置_跟随单位(Data_单位主属性* 单位) override { 跟随 = 单位; }
    const Data_单位主属性* 判断_跟随单位() const override { return 跟随.get(); }
    std::string_view 判断_状态() const override { return "绿化带"; }
};

namespace {

using game::Data_地图列主属性;

class MapColumn : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // The template below names its component by class name, so the class has to be in the
        // registry for that name to mean anything.
        engine::ClassRegistry::instance().add<测试绿化带效果>();
        addTemplate(R"({"name": "Buff_绿化带效果", "components": [{"class": "测试绿化带效果"}]})");
        column = piece<Data_地图列主属性>("列", {0, 0}, {1.6f, 9});
        ui->被动技能_绿化带 = true;
    }
    // A plant in the column at row height y.
    Data_单位主属性* plant(const std::string& name, float y, bool leaf = true) {
        Data_单位主属性* p = unit(name, {0, y}, 1);
        p->标签_绿叶 = leaf;
        return p;
    }
    // Plants go in from the bottom up: with the default start, six end at y 2.5 and seven at 3.8,
    // all within the column's height of 9 around 0.
    void plantRow(const std::string& name, int n, float fromY = -4) {
        for (int i = 0; i < n; ++i) plant(name, fromY + 1.3f * i);
    }
    // Destroyed units can still be in the scene's object list, so they are skipped; otherwise a
    // dead plant with buff left would be counted.
    int underGreenBelt() const {
        int n = 0;
        for (auto& o : scene.objects())
            if (auto* r = o->getComponent<Data_单位主属性>(); r && !o->destroyed() && r->状态_Buff_绿化带 > 0) ++n;
        return n;
    }
    std::vector<测试绿化带效果*> effects() const {
        std::vector<测试绿化带效果*> out;
        for (auto& o : scene.objects())
            if (auto* e = o->getComponent<测试绿化带效果>(); e && !o->destroyed()) out.push_back(e);
        return out;
    }
    Data_地图列主属性* column = nullptr;
};

TEST_F(MapColumn, KeepsTheUnitsStandingInItInOrderOfEntry) {
    Data_单位主属性* a = plant("甲", -2);
    Data_单位主属性* b = plant("乙", 2);
    Data_单位主属性* outside = unit("外", {5, 0});
    steps(2);
    ASSERT_EQ(column->单位集.size(), 2u);
    EXPECT_EQ(column->单位集[0].get(), a);
    EXPECT_EQ(column->单位集[1].get(), b);
    // Only x changes, so the unit leaves sideways while alive, and the one behind it must move up
    // to index 0.
    a->transform().setPosition({5, -2});
    steps(2);
    ASSERT_EQ(column->单位集.size(), 1u);
    EXPECT_EQ(column->单位集[0].get(), b);
    (void)outside;
}

// Units destroyed inside the column send no exit; the list must not keep
// them, or it grows with every zombie killed there over a long battle.
TEST_F(MapColumn, ForgetsUnitsDestroyedInsideIt) {
    for (int wave = 0; wave < 3; ++wave) {
        Data_单位主属性* a = plant("甲", -2);
        plant("乙", 2);
        steps(2);
        scene.destroy(&a->gameObject());
        steps(2);
        plant("丙", 0);
        steps(2);
        // Checked just after a new unit has entered, when the entry of the destroyed one must
        // already be gone.
        for (const auto& r : column->单位集) EXPECT_TRUE(r.get());
        for (auto& o : scene.objects())
            if (auto* u = o->getComponent<Data_单位主属性>(); u && !o->destroyed()) scene.destroy(o.get());
        steps(2);
    }
    // Nine units entered over three waves, so a list that never dropped the dead would hold nine
    // here. Two are tolerated, as each wave ends with two live units being destroyed.
    EXPECT_LE(column->单位集.size(), 2u);
}

TEST_F(MapColumn, SixLeafPlantsOfOneKindAllGetTheGreenBeltWithAFollowingEffect) {
    plantRow("豌豆射手", 6);
    plant("坚果墙", 4.2f, false);  // a plant without the leaf tag does not matter
    steps(61);                     // the first scan runs after one second
    EXPECT_EQ(underGreenBelt(), 6);
    const auto fx = effects();
    ASSERT_EQ(fx.size(), 6u);
    for (auto* e : fx) {
        ASSERT_TRUE(e->跟随);
        EXPECT_EQ(e->跟随->属性_名字, "豌豆射手");
        // Exact equality: the effect has to sit on its plant's position, not merely near it.
        EXPECT_EQ(e->transform().position(), e->跟随->transform().position());
    }
    steps(60);  // refreshed each second, without a second effect
    EXPECT_EQ(effects().size(), 6u);
    // The second scan has to leave the value at about 3; adding to what was left would push it
    // well above.
    EXPECT_NEAR(column->单位集[0]->状态_Buff_绿化带, 3, 0.05f);
}

TEST_F(MapColumn, NoGreenBeltWhenTheWalkIsCutOrTooShortOrPausedOrThePassiveIsOff) {
    // The first row is the one that succeeds; each later row changes a single condition from it,
    // so a wrong count points at that condition.
    const struct {
        const char* what;
        int shooters;
        bool otherKindFirst;
        float speed;
        bool passive;
        int belted;
    } cases[] = {
        {"six of a kind", 6, false, 1, true, 6},
        {"another leaf kind entered first", 6, true, 1, true, 0},
        {"five of a kind", 5, false, 1, true, 0},
        {"paused", 6, false, 0, true, 0},
        {"passive off", 6, false, 1, false, 0},
    };
    for (const auto& c : cases) {
        engine::Scene s{"列", 3};
        engine::Scene::setCurrent(&s);
        game = s.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        ui = s.createObject("UI管理器")->addComponent<game::Manager_UI管理器>();
        ui->被动技能_绿化带 = c.passive;
        game->游戏属性_游戏速度 = c.speed;
        engine::GameObject* col = s.createObject("列");
        col->addComponent<engine::BoxVolume>()->size = {1.6f, 9};
        col->getComponent<engine::BoxVolume>()->isStatic = true;
        col->addComponent<Data_地图列主属性>();
        auto add = [&](const std::string& name, float y) {
            engine::GameObject* o = s.createObject(name);
            o->transform().setPosition({0, y});
            o->addComponent<engine::BoxVolume>()->size = {0.6f, 0.6f};
            auto* r = o->addComponent<Data_单位主属性>();
            r->抗性_生命值_上限 = r->抗性_生命值 = 100;
            r->判断_阵营 = 1;
            r->标签_绿叶 = true;
            r->属性_名字 = name;
        };
        if (c.otherKindFirst) add("小树苗", 4.2f);
        s.step(1.0f / 60);  // the other kind enters first
        // Six shooters reach from -4 to 3.0, which leaves the other kind at 4.2 clear of the
        // topmost one.
        for (int i = 0; i < c.shooters; ++i) add("豌豆射手", -4 + 1.4f * i);
        // 130 steps are about 2.17 seconds, past the first scan at one second, so a zero cannot
        // come from stopping too early.
        for (int i = 0; i < 130; ++i) s.step(1.0f / 60);
        int belted = 0;
        for (auto& o : s.objects())
            if (auto* r = o->getComponent<Data_单位主属性>(); r && r->状态_Buff_绿化带 > 0) ++belted;
        EXPECT_EQ(belted, c.belted) << c.what;
        // The local scene dies at the end of this pass, so the fixture's scene is made current
        // again first.
        engine::Scene::setCurrent(&scene);
    }
}

// Seven less one leaves exactly the six needed, and only two of them stand before the gap, so a
// walk that stopped there would give no buff.
TEST_F(MapColumn, DestroyedEntriesArePassedOverWhileCounting) {
    plantRow("豌豆射手", 7);
    steps(2);
    scene.destroy(&column->单位集[2]->gameObject());  // a destroyed unit does not cut the walk
    steps(60);
    EXPECT_EQ(underGreenBelt(), 6);
}

}  // namespace
}  // namespace board_test
