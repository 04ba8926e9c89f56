// The cabbage and melon throwers: the target they prefer, and the throw:
// the shell's start, its aim led by the target's speed, and an aim with no
// target or behind the plant.

#include "behaviours/plants/cabbage_thrower.h"

#include <cmath>

#include "behaviours/plants/melon_thrower.h"
#include "fight_fixture.h"
#include "projectiles/projectile_record.h"

using game::Data_子弹主属性;

namespace fight_test {
namespace {

// Scenes for the throwers. The throw itself is tested by calling 攻击_投掷 directly through throwOnce,
// while the targeting tests let frames run and read 判断_当前目标. Units share row 1 unless a test
// passes another row.
class Thrower : public FightScene {
protected:
    // The timer starts at its upper limit, so the plant can throw as soon as it has a target
    // instead of charging first.
    Data_单位主属性* cabbage(float x = 0, int row = 1) {
        return unit("测试卷心菜投手", x, row, [](Data_单位主属性& r) { r.攻击_间隔 = r.攻击_间隔上限; });
    }
    // The camp is set before the case's own setup runs, so a setup could still override it.
    Data_单位主属性* enemy(float x, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return stake(x, 1, [&](Data_单位主属性& r) {
            r.判断_阵营 = 2;
            if (setup) setup(r);
        });
    }
    static game::投手框架* ai(Data_单位主属性* p) { return behaviour<game::投手框架>(p); }
    // Throws without waiting for timer or target. It takes the last entry of the live list as the
    // new shell. The count check does not stop the test, and null comes back only when no shell
    // exists, so callers assert on the result.
    Data_子弹主属性* throwOnce(Data_单位主属性* p) {
        const size_t before = live<Data_子弹主属性>().size();
        ai(p)->攻击_投掷();
        auto shells = live<Data_子弹主属性>();
        EXPECT_EQ(shells.size(), before + 1);
        return shells.empty() ? nullptr : shells.back();
    }
};

// The obstacle tag outranks distance; distance decides only between two units with the same tag.
// An obstacle at 2 loses to a plain unit at 5, but two obstacles at 2 and 5 give the one at 2.
TEST_F(Thrower, PrefersWhatIsNoObstacleThenTheNearer) {
    struct Case {
        const char* what;
        float nearX;
        bool nearObstacle;
        float farX;
        bool farObstacle;
        bool farChosen;
    };
    const Case cases[] = {
        {"an obstacle nearer", 2, true, 5, false, true},
        {"two without the tag", 2, false, 5, false, false},
        {"two obstacles", 2, true, 5, true, false},
        {"equal edges: the earlier stays", 5, false, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data_单位主属性* p = cabbage();
        Data_单位主属性* nearer = enemy(c.nearX, [&](Data_单位主属性& r) { r.判断_标签_障碍物 = c.nearObstacle; });
        Data_单位主属性* farther = enemy(c.farX, [&](Data_单位主属性& r) { r.判断_标签_障碍物 = c.farObstacle; });
        frames(10);
        EXPECT_EQ(p->判断_当前目标.get(), c.farChosen ? farther : nearer);
        // Units left over at 2 and 5 would compete for the next case's plant, so each case clears
        // its own.
        for (Data_单位主属性* u : {p, nearer, farther}) scene.destroy(&u->gameObject());
        frames(1);
    }
}

TEST_F(Thrower, NeverTargetsCorpsesOrWhatFliesOrCrawls) {
    Data_单位主属性* p = cabbage();
    // Health equal to the corpse threshold already counts as a corpse, so this unit is passed over
    // although it is the nearest in front.
    enemy(2, [](Data_单位主属性& r) { r.抗性_生命值_尸体 = r.抗性_生命值; });
    enemy(3, [](Data_单位主属性& r) { r.判断_碰撞类型 = game::单位_碰撞类型::飞行; });
    enemy(4, [](Data_单位主属性& r) { r.判断_碰撞类型 = game::单位_碰撞类型::低矮; });
    enemy(-2);  // behind
    frames(40);
    EXPECT_EQ(p->判断_当前目标.get(), nullptr);
    // With a full timer the plant would have left its stand if any of the four had counted as a
    // target.
    EXPECT_EQ(state(p), "stand");
}

// The shell's flight time is 1 / speed factor at game speed 1 and it comes
// down where it was aimed, so its speed over the ground is the factor times
// the distance to the aim point.
TEST_F(Thrower, TheShellIsAimedAtTheTargetLedByItsSpeedAndNeverBehind) {
    struct Case {
        const char* what;
        float targetX, speed, direction;
        float aimFromPlant;  // where it comes down, from the plant
    };
    const Case cases[] = {
        {"standing", 4, 0, -1, 4},
        {"walking left", 4, 1.5f, -1, 2.5f},
        {"walking right", 4, 0.5f, 1, 4.5f},
        {"its lead behind the plant", 1, 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data_单位主属性* p = cabbage(0);
        Data_单位主属性* t = enemy(c.targetX);
        frames(1);
        // Speed, direction and target are written after the frame and the throw follows at once,
        // so no behaviour step can replace them before the aim is taken.
        t->移动_当前速度 = c.speed;
        t->移动_当前方向 = c.direction;
        p->判断_当前目标 = t;
        Data_子弹主属性* P = throwOnce(p);
        ASSERT_TRUE(P);
        EXPECT_NEAR(P->移动_移动速度, P->移动_速度倍率 * c.aimFromPlant, 1e-4f);
        EXPECT_GE(P->移动_速度倍率, 0.7f);
        EXPECT_LE(P->移动_速度倍率, 1);
        EXPECT_EQ(P->判断_当前目标.get(), t);
        for (engine::GameObject* o : {&p->gameObject(), &t->gameObject(), &P->gameObject()}) scene.destroy(o);
        frames(1);
    }
}

TEST_F(Thrower, WithoutATargetTheShellGoesTenAheadFromThePlantsOwnHeight) {
    struct Case {
        const char* plant;
        float height;
        float direction;
    };
    // The opposite directions show that the ten units follow 移动_前进方向 and not a fixed side.
    for (const Case c : {Case{"测试卷心菜投手", 2, 1}, Case{"测试西瓜投手", 2.5f, -1}}) {
        SCOPED_TRACE(c.plant);
        Data_单位主属性* p = unit(c.plant, 1, 2, [&](Data_单位主属性& r) { r.移动_前进方向 = c.direction; });
        frames(1);
        const int soundsBefore = sounds("射");
        Data_子弹主属性* P = throwOnce(p);
        ASSERT_TRUE(P);
        EXPECT_EQ(P->transform().position(), p->transform().position());
        EXPECT_FLOAT_EQ(P->判断_高度, c.height);
        // Start height and upward speed add up to 25: a start at 2 gives 23, one at 2.5 gives
        // 22.5.
        EXPECT_FLOAT_EQ(P->移动_Y速度, 25 - c.height);
        EXPECT_NEAR(P->移动_移动速度, 10 * P->移动_速度倍率, 1e-4f);
        EXPECT_EQ(P->移动_移动方向, engine::Vec2(c.direction, 0));
        EXPECT_EQ(P->判断_行, 2);
        EXPECT_EQ(P->判断_阵营, 1);
        EXPECT_EQ(P->判断_主人.get(), nullptr);
        EXPECT_FLOAT_EQ(P->攻击_伤害, 20);
        EXPECT_GE(P->攻击_力度, 4 * 0.75f);
        EXPECT_LE(P->攻击_力度, 4 * 1.5f);
        // Base force 4 and base knockback 2 are scaled by the same random factor: at 1.2 they
        // become 4.8 and 2.4, and both quotients are 1.2.
        EXPECT_FLOAT_EQ(P->攻击_力度 / 4, P->攻击_击退 / 2);  // one factor for both
        EXPECT_EQ(sounds("射") - soundsBefore, 1);
        scene.destroy(&p->gameObject());
        scene.destroy(&P->gameObject());
        frames(1);
    }
}

TEST_F(Thrower, ThrowsWhenItsTimerIsFullAndATargetIsInItsRow) {
    Data_单位主属性* p = cabbage();
    enemy(5);
    ASSERT_TRUE(frameUntil([&] { return !live<Data_子弹主属性>().empty(); }, 120));
    // The wait ends on the frame the shell appears, so a low value here shows that throwing
    // restarted the timer.
    EXPECT_LT(p->攻击_间隔, 0.2f);
    // Its timer is full as well and the enemy at 5 is still ahead, so only the differing row keeps
    // it from finding a target.
    Data_单位主属性* rowless = unit("测试卷心菜投手", 0, 0, [](Data_单位主属性& r) { r.攻击_间隔 = r.攻击_间隔上限; });
    frames(30);
    EXPECT_EQ(rowless->判断_当前目标.get(), nullptr);
}

}  // namespace
}  // namespace fight_test
