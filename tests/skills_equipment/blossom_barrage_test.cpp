// The blossom barrage and its petals: petals by flowers, the target it
// chooses, homing onto it and only it, no petal at nothing, its row when
// lifted, its end, and a paused battle.

#include "skills_equipment/blossom_barrage.h"

#include "board/map_row.h"
#include "platform/render/mesh_renderer.h"
#include "projectiles/barrage_petal.h"
#include "projectiles/projectile_record.h"
#include "skill_fixture.h"

using game::AI_繁花轰击;
using game::BAI_繁花轰击子弹;
using game::Data_子弹主属性;
using game::Data_技能主属性;

namespace fight_test {
namespace {

class BlossomBarrage : public SkillScene {
protected:
    // A barrage already told its row, as the row trigger would tell it.
    AI_繁花轰击* barrage(float x = 0, int row = 2, const std::function<void(Data_技能主属性&)>& setup = {}) {
        // The row is written before the caller's setup runs, so a case can still override it. Both
        // happen before the first frame, when the barrage counts its flowers.
        Data_技能主属性* r = skill("测试繁花轰击", x, row, [&](Data_技能主属性& s) {
            s.判断_行 = row;
            if (setup) setup(s);
        });
        return r ? r->gameObject().getComponent<AI_繁花轰击>() : nullptr;
    }
    Data_单位主属性* flower(float x, int row, int count, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return stake(x, row, [&](Data_单位主属性& r) {
            r.标签_花朵 = true;
            r.标签_计数 = count;
            if (setup) setup(r);
        });
    }
    // Hides the base helper to move the default row from 1 to 2, the row where barrage() stands by
    // default, leaving neighbouring rows free on both sides.
    Data_单位主属性* enemy(float x, int row = 2, const std::function<void(Data_单位主属性&)>& setup = {}) { return SkillScene::enemy(x, row, setup); }
    std::vector<Data_子弹主属性*> petals() const { return live<Data_子弹主属性>(); }
};

// The expected count is 1 plus the flowers' tag counts, held at 10. Tags of 1, 2 and 1 give 5
// petals; tags of 12 and 8 would give 21 and are cut to 10.
TEST_F(BlossomBarrage, CountsOnePetalAndOneMorePerFlowerTagOfItsCampWithinReachUpToTen) {
    struct Flower {
        float x;
        int row;
        int count;
        int camp = 1;
    };
    const struct {
        const char* what;
        std::vector<Flower> flowers;
        int petals;
    } cases[] = {
        {"no flower", {}, 1},
        {"tag counts adding up to 4", {{1, 2, 1}, {-1, 2, 2}, {2, 2, 1}}, 5},
        {"tag counts adding up to 20", {{1, 2, 12}, {-1, 2, 8}}, 10},
        {"the row above counts, two rows away does not", {{1, 1, 1}, {1, 4, 3}}, 2},
        {"the other camp's flower and one beyond 2.5", {{1, 2, 1, 2}, {3, 2, 1}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene with its own manager for each case keeps one case's flowers out of the
        // next case's count.
        engine::Scene s{"繁花", 5};
        engine::Scene::setCurrent(&s);
        manager = s.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
        for (const Flower& f : c.flowers) flower(f.x, f.row, f.count, [&](Data_单位主属性& r) { r.判断_阵营 = f.camp; });
        AI_繁花轰击* b = barrage();
        s.step(1.0f / 60);
        EXPECT_EQ(b->属性_子弹, c.petals);
        // The petals share two seconds, so more petals mean faster fire: 5 petals give an interval
        // of 0.4 s and 10 give 0.2 s.
        EXPECT_NEAR(b->Data_主属性->攻击_间隔上限, 2.0f / c.petals, 1e-5);
        // The fixture's scene has to be current again before the local one is destroyed at the end
        // of the iteration.
        engine::Scene::setCurrent(&scene);
    }
}

// Checks both ends of the count. The flower with tag 2 is listed three times yet adds 2 once,
// giving 3 petals, where adding it per listing would give 7.
TEST_F(BlossomBarrage, AFlowerListedTwiceCountsOnceAndNoCountOrTemplateGivesFewerThanOnePetal) {
    Data_单位主属性* f = flower(1, 2, 2);
    manager->单位集_添加(2, f);  // entered its row a second time
    manager->单位集_添加(3, f);  // and passed through the row below
    AI_繁花轰击* b = barrage();
    frames(1);
    EXPECT_EQ(b->属性_子弹, 3);

    flower(-1, 4, -5);
    AI_繁花轰击* none = barrage(-1, 4, {});
    // Set before the first frame, so the count starts from a template value of 0 with a flower
    // tagged -5 nearby. The result is still held at 1, which also keeps the division behind the
    // interval valid.
    none->属性_子弹 = 0;
    frames(1);
    EXPECT_EQ(none->属性_子弹, 1);
    EXPECT_NEAR(none->Data_主属性->攻击_间隔上限, 2, 1e-5);
}

// The near unit stands at 1 in the barrage's row and the far one at 3 in the row above. Where the
// near unit has 5000 maximum health it would win on toughness, so choosing the far one shows that
// it was excluded rather than outranked.
TEST_F(BlossomBarrage, ChoosesTheToughestEnemyItsPetalsCanHitTheNearerOfEquals) {
    using T = game::单位_碰撞类型;
    const struct {
        const char* what;
        std::function<void(Data_单位主属性&)> near, far;
        bool farChosen;
    } cases[] = {
        {"more max health plus gear", {}, [](Data_单位主属性& r) { r.抗性_防具_生命值上限 = 10; }, true},
        {"equal: the nearer", {}, {}, false},
        {"a low unit the petals cannot hit", [](Data_单位主属性& r) { r.抗性_生命值_上限 = 5000; r.判断_碰撞类型 = T::低矮; }, {}, true},
        {"undetectable by projectiles", [](Data_单位主属性& r) { r.抗性_生命值_上限 = 5000; r.无法检测_子弹 = true; }, {}, true},
        {"a corpse", [](Data_单位主属性& r) { r.抗性_生命值_上限 = 5000; r.抗性_生命值_尸体 = 2000; }, {}, true},
        {"one beyond 4.5", {}, [](Data_单位主属性& r) { r.抗性_生命值_上限 = 5000; r.transform().setPosition({4.9f, 2}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data_单位主属性* a = enemy(1, 2, c.near);
        Data_单位主属性* b = enemy(3, 1, c.far);
        AI_繁花轰击* s = barrage();
        frames(10);  // its first scan waits for its place in the stagger
        EXPECT_EQ(s->判断_当前目标.get(), c.farChosen ? b : a);
        // Units, barrage and any petals already fired are removed before the next case, since a
        // leftover enemy would compete for the choice.
        for (auto* o : {&a->gameObject(), &b->gameObject(), &s->gameObject()}) scene.destroy(o);
        for (auto* p : petals()) scene.destroy(&p->gameObject());
        frames(1);
    }
}

TEST_F(BlossomBarrage, APetalHomesOnItsTargetPassingEveryOtherUnitAndHitsItOnceWithMagic) {
    // The decoy stands between barrage and target with half the target's health, so it is not the
    // one chosen but lies in the petals' path.
    Data_单位主属性* decoy = enemy(2, 2, [](Data_单位主属性& r) { r.抗性_生命值_上限 = r.抗性_生命值 = 500; });
    Data_单位主属性* target = enemy(4, 2);
    flower(-1, 2, 1);
    AI_繁花轰击* b = barrage();
    std::vector<float> forces;
    // The reference turns empty once the barrage is destroyed, which lets the loop below detect
    // its end without touching a dead object.
    const engine::Ref<AI_繁花轰击> alive(b);
    std::vector<game::伤害参数> hits;
    frameUntil([&] {
        // A petal is met again on many frames. Its force serves as its identity, so the checks run
        // once for each new value and the size of the list gives the number of petals.
        for (auto* p : petals())
            if (std::find(forces.begin(), forces.end(), p->攻击_力度) == forces.end()) {
                forces.push_back(p->攻击_力度);
                EXPECT_EQ(p->攻击_伤害, 30);
                EXPECT_NEAR(p->攻击_击退 / 4, p->攻击_力度 / 10, 1e-5);  // one factor for both
                // The shared factor runs from 0.5 to 1.5 on a base force of 10 and a base
                // knockback of 4: a petal with force 12 has knockback 4.8.
                EXPECT_GE(p->攻击_力度, 5);
                EXPECT_LE(p->攻击_力度, 15);
                EXPECT_EQ(p->判断_当前目标.get(), target);
                EXPECT_EQ(p->gameObject().layer(), 12);
            }
        // Both conditions are needed, because the barrage can be gone while its last petal is
        // still flying.
        return !alive && petals().empty();
    });
    // One petal of its own plus one for the flower's tag of 1.
    EXPECT_EQ(forces.size(), 2u);
    EXPECT_EQ(decoy->抗性_生命值, 500);
    // Two petals of 30 each, armour aside.
    EXPECT_NEAR(1000 - target->抗性_生命值, 60, 0.5f);
    EXPECT_EQ(sounds("中"), 2);
    EXPECT_EQ(sounds("射"), 2);
}

// Follows one petal that is held back: the timer fills with nobody to hit, the petal stays
// unspent, and it leaves soon after an enemy arrives.
TEST_F(BlossomBarrage, NoPetalIsFiredAtNothingAndOneIsFiredWhenAnEnemyComes) {
    AI_繁花轰击* b = barrage();
    Data_单位主属性* e = enemy(2);
    frames(2);
    ASSERT_EQ(b->判断_当前目标.get(), e);
    // Gone before the timer fills: the rescan finds nobody, nothing is fired.
    scene.destroy(&e->gameObject());
    e = nullptr;
    frames(130);  // one petal: a 2 s interval
    EXPECT_TRUE(petals().empty());
    EXPECT_EQ(sounds("射"), 0);
    EXPECT_EQ(b->属性_子弹, 1);
    // The timer stays full instead of starting over, which is why three frames are enough for the
    // shot once the new enemy is there.
    EXPECT_GE(b->Data_主属性->攻击_间隔, b->Data_主属性->攻击_间隔上限);
    enemy(3);
    frames(3);
    EXPECT_EQ(petals().size(), 1u);
    EXPECT_EQ(b->属性_子弹, 0);
    // Firing the last petal cuts the remaining life to half a second, whatever was left before.
    EXPECT_NEAR(b->属性_生命周期, 0.5f, 0.05f);  // fading from the last petal on
}

// The target turns invisible in mid-flight. The petal must then lose its health and count as
// having hit, so that it stops instead of flying on to strike something.
TEST_F(BlossomBarrage, APetalWhoseTargetCannotBeHitAnyMoreWiltsWhereItIs) {
    Data_单位主属性* e = enemy(4);
    barrage();
    frameUntil([&] { return !petals().empty(); });
    ASSERT_EQ(petals().size(), 1u);
    Data_子弹主属性* p = petals()[0];
    // Lets the petal fly for a moment first, so the loss of the target happens on the way and not
    // at launch.
    frames(3);
    e->无法检测_隐形 = true;
    frames(2);
    const engine::Vec2 at = p->transform().position();
    EXPECT_LE(p->抗性_生命值, 0);
    EXPECT_TRUE(p->状态_命中);
    frames(3);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_EQ(e->抗性_生命值, 1000);
}

TEST_F(BlossomBarrage, LiftedAboveItsCellItStillTakesTheCellsRow) {
    // Rows 1..3 as the board lays them, 1.75 tall.
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject* o = scene.createObject("行" + std::to_string(i));
        o->transform().setPosition({0, rowY(i)});
        auto* box = o->addComponent<engine::BoxVolume>();
        box->size = {20, 1.75f};
        box->isStatic = true;
        o->addComponent<game::Data_地图行主属性>()->序号 = i;
    }
    // Tapped near the top of row 2: one unit up is inside row 1.
    Data_技能主属性* r = skill("测试繁花轰击", 0, 2);
    // Uses skill() and not barrage(), so the row has to come from the boxes. A row reaches 0.875
    // either side of its centre: the tap at 0.5 is inside row 2, while the lifted position at 1.5
    // is outside it. The row must therefore be taken from the cell and not from where the barrage
    // ends up.
    r->transform().setPosition({0, rowY(2) + 0.5f});
    frames(5);
    EXPECT_EQ(r->判断_行, 2);
    EXPECT_NEAR(r->transform().position().y, rowY(2) + 1.5f, 1e-5);
}

// An enemy within reach is present, so the absence of petals comes from the missing row and not
// from a missing target.
TEST_F(BlossomBarrage, WithoutARowItNeverFiresAndGoesAfterThreeSecondsFadingInTheLastHalf) {
    enemy(2);
    Data_技能主属性* r = skill("测试繁花轰击", 0, 2);
    const engine::Ref<Data_技能主属性> alive(r);
    auto* material = r->Data_Arm->transform().children()[0]->gameObject().getComponent<engine::MeshRenderer>();
    // At 60 frames a second this is 2.5 s of the 3 s life, the last moment at full opacity. Two
    // frames later the fade has begun, and 182 frames in total are past the end.
    frames(150);
    EXPECT_FLOAT_EQ(material->color.a, 1);
    frames(2);
    EXPECT_LT(material->color.a, 1);
    frames(30);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(petals().empty());
}

// The enemy at 4 belongs to the barrage's own camp 2 here and must be passed over for the camp 1
// stake.
TEST_F(BlossomBarrage, AtGameSpeedZeroNothingMovesAndTheBarrageDoesNotAge) {
    enemy(4);
    AI_繁花轰击* b = barrage(0, 2, [](Data_技能主属性& r) { r.判断_阵营 = 2; r.移动_前进方向 = -1; });
    // A camp-2 barrage fires at camp 1, and its petals fly on camp 2's layer.
    Data_单位主属性* plant = stake(3, 2);
    frameUntil([&] { return !petals().empty(); });
    ASSERT_EQ(petals().size(), 1u);
    EXPECT_EQ(petals()[0]->判断_当前目标.get(), plant);
    EXPECT_EQ(petals()[0]->gameObject().layer(), 13);
    // The pause comes while a petal is in flight, so petal, barrage and animation are tested
    // together. The comparisons are exact because a speed of 0 must add nothing at all, even over
    // 120 frames.
    manager->游戏属性_游戏速度 = 0;
    const engine::Vec2 at = petals()[0]->transform().position();
    const float life = b->属性_生命周期;
    frames(120);
    EXPECT_EQ(petals()[0]->transform().position(), at);
    EXPECT_EQ(b->属性_生命周期, life);
    EXPECT_EQ(b->Data_Arm->timeScale, 0);
}

}  // namespace
}  // namespace fight_test
