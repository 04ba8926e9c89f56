// The bamboo-shoot gunner and its shell: the most armoured target, the shell
// passing everything else, a lost aim and the second idle.

#include "behaviours/plants/bamboo_gunner.h"

#include "fight_fixture.h"
#include "projectiles/bamboo_shell.h"
#include "projectiles/projectile_record.h"

using game::AI_竹笋炮手;
using game::Data_子弹主属性;

namespace fight_test {
namespace {

class BambooGunner : public FightScene {
protected:
    Data_单位主属性* gunner(float x = -3, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return unit("测试竹笋炮手", x, row, [&](Data_单位主属性& r) {
            r.攻击_间隔 = r.攻击_间隔上限;
            if (setup) setup(r);
        });
    }
    // An enemy stake with the given armour: it only takes hits.
    Data_单位主属性* enemy(float x, float armour = 0, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return stake(x, 1, [&](Data_单位主属性& r) {
            r.判断_阵营 = 2;
            r.抗性_护甲 = armour;
            if (setup) setup(r);
        });
    }
    // Until the gunner's first scans have run (each unit's first scan comes a
    // frame after the one before it).
    void scanned(Data_单位主属性* g) {
        frameUntil([&] { return g->判断_当前目标.get() != nullptr; }, 120);
        frames(2);
    }
    static void fire(Data_单位主属性* g) { behaviour<game::行为框架>(g)->响应_事件响应("frameEvent", "ATTACK"); }
    std::vector<Data_子弹主属性*> shells() const { return live<Data_子弹主属性>(); }
    // Armour 0 keeps the damage formula out of the way: health lost = damage.
    static bool hit(const Data_单位主属性* u) { return u->抗性_生命值 < u->抗性_生命值_上限; }
};

TEST_F(BambooGunner, PrefersArmourThenTheNearerThenTheEarlierEntry) {
    struct Case {
        const char* name;
        std::function<void(Data_单位主属性&)> first, second;
        float firstX, secondX;
        int chosen;  // 0 first, 1 second
    };
    auto armour = [](float a) { return [a](Data_单位主属性& r) { r.抗性_护甲 = a; }; };
    auto gear = [](float a, float health) {
        return [a, health](Data_单位主属性& r) {
            r.抗性_防具_护甲 = a;
            r.抗性_防具_生命值 = r.抗性_防具_生命值上限 = health;
        };
    };
    const Case cases[] = {
        {"armour 10 farther beats armour 0 nearer", armour(0), armour(10), 1, 6, 1},
        {"gear armour counts while the gear holds", gear(8, 100), armour(5), 6, 1, 0},
        {"broken gear's armour does not count", gear(8, 0), armour(5), 1, 6, 1},
        {"equal armour: the nearer", armour(3), armour(3), 6, 1, 1},
        {"equal armour and distance: the earlier entry", armour(3), armour(3), 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* g = gunner();
        Data_单位主属性* u[2] = {enemy(c.firstX, 0, c.first), enemy(c.secondX, 0, c.second)};
        scanned(g);
        EXPECT_EQ(g->判断_当前目标.get(), u[c.chosen]);
        for (auto* o : {g, u[0], u[1]}) scene.destroy(&o->gameObject());
        frames(1);
    }
}

TEST_F(BambooGunner, TheShellPassesTheNearerEnemyAndStrikesTheArmouredOne) {
    Data_单位主属性* g = gunner();
    Data_单位主属性* plain = enemy(0);
    Data_单位主属性* armoured = enemy(4, 10);
    scanned(g);
    ASSERT_EQ(g->判断_当前目标.get(), armoured);
    fire(g);
    ASSERT_EQ(shells().size(), 1u);
    Data_子弹主属性* P = shells()[0];
    EXPECT_EQ(P->判断_当前目标.get(), armoured);
    EXPECT_EQ(P->判断_主人.get(), nullptr);
    EXPECT_FLOAT_EQ(P->移动_移动速度, 16);
    EXPECT_FLOAT_EQ(P->判断_高度, 0.9f);
    EXPECT_EQ(P->gameObject().layer(), 12);
    const float k = P->攻击_力度 / 4;
    EXPECT_GE(k, 0.75f);
    EXPECT_LE(k, 1.5f);
    ASSERT_TRUE(frameUntil([&] { return hit(armoured); }, 120));
    EXPECT_FALSE(hit(plain));
    EXPECT_EQ(sounds("中"), 1);
}

TEST_F(BambooGunner, ALostAimStrikesTheNextUnitAndOneItAlreadyOverlaps) {
    // Lost by dying, by leaving the row, by turning undetectable, or by being
    // removed outright while the shell sits on a plain enemy.
    const std::pair<const char*, std::function<void(Data_单位主属性&, engine::Scene&)>> losses[] = {
        {"died", [](Data_单位主属性& t, engine::Scene&) { t.抗性_生命值 = 0; }},
        {"left the row", [](Data_单位主属性& t, engine::Scene&) { t.判断_行 = 2; }},
        {"undetectable", [](Data_单位主属性& t, engine::Scene&) { t.无法检测_子弹 = true; }},
        {"removed", [](Data_单位主属性& t, engine::Scene& s) { s.destroy(&t.gameObject()); }},
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        Data_单位主属性* g = gunner();
        Data_单位主属性* plain = enemy(0);
        Data_单位主属性* armoured = enemy(8, 10);
        scanned(g);
        fire(g);
        ASSERT_EQ(shells().size(), 1u);
        Data_子弹主属性* P = shells()[0];
        ASSERT_TRUE(frameUntil([&] { return P->transform().position().x > 0.2f; }, 60));
        ASSERT_FALSE(hit(plain));  // passed, though it overlaps it now
        lose(*armoured, scene);
        frames(2);
        EXPECT_TRUE(hit(plain));
        EXPECT_EQ(P->判断_当前目标.get(), nullptr);
        for (auto* o : {g, plain}) scene.destroy(&o->gameObject());
        for (auto* o : live<Data_单位主属性>()) scene.destroy(&o->gameObject());
        for (auto* s : shells()) scene.destroy(&s->gameObject());
        frames(1);
    }
}

TEST_F(BambooGunner, WithoutATargetTheShellHitsTheFirstEnemyItMeets) {
    Data_单位主属性* g = gunner(-3, 1, [](Data_单位主属性& r) { r.攻击_间隔 = 0; });
    Data_单位主属性* first = enemy(1, 0, [](Data_单位主属性& r) { r.判断_阵营 = 1; });  // own camp: passed
    Data_单位主属性* second = enemy(3);
    Data_单位主属性* third = enemy(5, 10);
    frames(1);
    ASSERT_EQ(g->判断_当前目标.get(), nullptr);
    fire(g);
    ASSERT_TRUE(frameUntil([&] { return hit(second); }, 120));
    frames(30);
    EXPECT_FALSE(hit(first));
    EXPECT_FALSE(hit(third));
}

TEST_F(BambooGunner, StandRIsEnteredOneTimeInTenAndAttacksLikeStand) {
    Data_单位主属性* g = gunner(-3, 0);
    frames(1);
    auto* ai = behaviour<AI_竹笋炮手>(g);
    int entered = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        g->动画_当前动画 = "stand";
        ai->响应_事件响应("frameEvent", "STAND");
        entered += state(g) == "stand_r";
    }
    EXPECT_NEAR(entered, trials / 10, trials / 40);
    ai->响应_事件响应("frameEvent", "STAND_R");
    EXPECT_EQ(state(g), "stand");
    // In the second idle, with a target and a full timer, it attacks.
    g->判断_行 = 1;
    manager->单位集_添加(1, g);
    enemy(3);
    scanned(g);
    g->动画_当前动画 = "stand_r";
    frames(1);
    EXPECT_EQ(state(g), "attack");
}

}  // namespace
}  // namespace fight_test
