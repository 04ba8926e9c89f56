// The giant zombie: the stomp (moving only after "WALK1", a shake at each
// "WALK0"), the blow and its splash (four at most, the band, only ahead),
// the roar (reach, rows, body size, once, after a bite ends, even with a
// corpse health), the rage it leaves, and the face stages.

#include "behaviours/zombies/giant_zombie.h"

#include <vector>

#include "fight_fixture.h"
#include "platform/core/trace.h"
#include "presentation/camera_manager.h"
#include "presentation/severed_limb.h"

using game::AI_巨人僵尸;
using game::Manager_镜头管理器;

namespace fight_test {
namespace {

// Every camera shake asked for, as the simulator hears it.
class ShakeLog : public engine::TraceSink {
public:
    // The strength of each shake in the order sent, whether or not the camera acts on it.
    std::vector<float> shakes;
    void onMessage(engine::GameObject&, engine::MethodId method, const engine::MethodArg& arg) override {
        float a = 0;
        if (method.str() == "震动" && arg.toFloat(a)) shakes.push_back(a);
    }
    // Compares floats exactly, which works because the tests pass the same literal the shake
    // carries, such as 0.075f.
    int count(float a) const {
        int n = 0;
        for (float s : shakes) n += s == a;
        return n;
    }
};

// Adds a camera manager and a message log to the fight scene, so tests can tell footfalls (0.075)
// from blows and the fall (0.2) by shake strength.
class GiantZombie : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        scene.createObject("镜头")->addComponent<Manager_镜头管理器>();
        engine::Trace::setSink(&log);
    }
    void TearDown() override {
        // The sink points at a member of this fixture, so it is removed before anything is torn
        // down.
        engine::Trace::setSink(nullptr);
        FightScene::TearDown();
    }
    // Reach 0.5 facing -x, bite 100, force 10, knockback 2, body size 5.
    Data_单位主属性* giant(float x, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试巨人僵尸", x, 1, setup); }
    static AI_巨人僵尸* ai(Data_单位主属性* r) { return behaviour<AI_巨人僵尸>(r); }
    // Counts entries into "spell" over n frames, not frames spent in it: walk, spell, spell, stand
    // gives 1. A roar already running at the call is not counted.
    int spells(Data_单位主属性* g, int n) {
        int entered = 0;
        std::string before = state(g);
        for (int i = 0; i < n; ++i) {
            frames(1);
            entered += state(g) == "spell" && before != "spell";
            before = state(g);
        }
        return entered;
    }
    ShakeLog log;
};

TEST_F(GiantZombie, ItMovesOnlyAfterWalk1AndEveryFootfallShakesTheCamera) {
    Data_单位主属性* g = giant(5);
    frames(1);
    ASSERT_EQ(state(g), "walk");
    EXPECT_FLOAT_EQ(ai(g)->速度_速度倍率, 0);
    // Its speed factor starts at 0: nothing moves it before the first "WALK1".
    ASSERT_TRUE(frameUntil([&] { return ai(g)->速度_速度倍率 == 1 || g->transform().position().x != 5; }, 120));
    // The wait ends on either the factor or a move, so x still at 5 shows that the factor rose
    // first.
    EXPECT_FLOAT_EQ(g->transform().position().x, 5);
    EXPECT_EQ(log.count(0.075f), 1);  // "WALK0" came first
    EXPECT_EQ(sounds("甲"), 1);
    frames(1);
    EXPECT_LT(g->transform().position().x, 5);
    // The next "WALK0" stops it again, with another shake.
    ASSERT_TRUE(frameUntil([&] { return ai(g)->速度_速度倍率 == 0; }, 120));
    EXPECT_EQ(log.count(0.075f), 2);
    const float stopped = g->transform().position().x;
    frames(5);
    EXPECT_FLOAT_EQ(g->transform().position().x, stopped);
}

// Shakes turned off by the player: the camera stays, the simulator still
// hears every shake the giant asks for.
TEST_F(GiantZombie, WithShakesOffTheFootfallsAreStillHeardButTheCameraStays) {
    settings.setInt("设置_关闭震动", 1);
    Manager_镜头管理器* camera = Manager_镜头管理器::GetMannger.get();
    ASSERT_TRUE(camera);
    const engine::Vec2 rest = camera->transform().position();
    Data_单位主属性* g = giant(5);
    // Factor 1 comes with "WALK1", after the first "WALK0", so exactly one footfall shake has been
    // asked for by now.
    ASSERT_TRUE(frameUntil([&] { return ai(g)->速度_速度倍率 == 1; }, 120));
    EXPECT_EQ(log.count(0.075f), 1);
    EXPECT_EQ(camera->transform().position(), rest);
}

// The target at 0.6 has edge 0.3, inside the reach, and takes the full 100. "fourth" at 0.9 has
// edge 0.6, inside the band, and takes 50. "fifth" has edge 0.7, also inside, but four are already
// splashed; the target is not one of the four. "out of band" has edge 0.8.
TEST_F(GiantZombie, ABlowSplashesTheFirstFourAheadWithinTheBandAtHalfStrength) {
    // Edge = dx - 0.3; reach 0.5, band 0.75.
    struct Place {
        const char* name;
        float dx;
        int row;
        float damage;
    };
    const Place places[] = {
        {"target", 0.6f, 1, 100},
        {"first", 0.65f, 1, 50},
        {"second", 0.7f, 1, 50},
        {"behind", -0.3f, 1, 0},
        {"third", 0.8f, 1, 50},
        {"fourth", 0.9f, 1, 50},
        {"fifth", 1.0f, 1, 0},
        {"other row", 0.7f, 2, 0},
        {"out of band", 1.1f, 1, 0},
    };
    std::vector<Data_单位主属性*> stakes;
    // Stakes join the row's list in table order, and that order decides who the first four are.
    // "behind" stands between "second" and "third" to show that a unit not ahead uses up no place.
    for (const Place& p : places) stakes.push_back(stake(5 - p.dx, p.row));
    // Starts the attack timer at 1, so the first blow comes soon.
    Data_单位主属性* g = giant(5, [](Data_单位主属性& r) { r.攻击_间隔 = 1; });
    // The bite sound marks the blow, and health is read in that same frame, before a second blow
    // could add to it.
    ASSERT_TRUE(frameUntil([&] { return sounds("咬") > 0; }, 120));
    EXPECT_EQ(g->判断_当前目标.get(), stakes[0]);
    for (size_t i = 0; i < stakes.size(); ++i) EXPECT_FLOAT_EQ(stakes[i]->抗性_生命值, 1000 - places[i].damage) << places[i].name;
    // One shake for the blow, not one for each unit hit.
    EXPECT_EQ(log.count(0.2f), 1);
}

// "row above" has edge 4 - 0.3 = 3.7, within 5; "too far" has 5.2. "as big" matches the giant's
// body size of 5, so it gets the message but no stun.
TEST_F(GiantZombie, TheRoarPushesAndStunsSmallerUnitsAroundItInThreeRowsOnce) {
    struct Place {
        const char* name;
        float dx;
        int row;
        float size;
        bool reached, stunned;
    };
    // Edge = |dx| - 0.3 against 5 × size 1.
    const Place places[] = {
        {"ahead", -2, 1, 1, true, true},
        {"behind", 3, 1, 1, true, true},
        {"row above", -4, 2, 1, true, true},
        {"two rows off", -1, 3, 1, false, false},
        {"too far", -5.5f, 1, 1, false, false},
        {"as big", -1, 1, 5, true, false},
    };
    std::vector<Data_单位主属性*> units;
    for (const Place& p : places) units.push_back(stake(5 - p.dx, p.row, [&](Data_单位主属性& r) { r.判断_体型 = p.size; }));
    // Half health from the start, so the roar begins on the first frame.
    Data_单位主属性* g = giant(5, [](Data_单位主属性& r) { r.抗性_生命值 = 500; });
    int damaged[std::size(places)] = {};
    // Stands in for the shake log during the roar. The roar's message carries damage 0, so health
    // cannot show who was reached; the messages are counted instead. The checks inside also fail
    // if an ordinary bite lands in this window.
    struct Count : engine::TraceSink {
        std::vector<engine::GameObject*> hit;
        void onMessage(engine::GameObject& t, engine::MethodId, const engine::MethodArg& arg) override {
            if (const auto* d = arg.payload<game::伤害参数>()) {
                EXPECT_FLOAT_EQ(d->伤害值, 0);
                EXPECT_EQ(d->伤害类型_弹药类型, game::伤害_弹药类型::技能);
                hit.push_back(&t);
            }
        }
    } counter;
    engine::Trace::setSink(&counter);
    frames(1);
    EXPECT_EQ(state(g), "spell");
    EXPECT_TRUE(ai(g)->技能_使用技能);  // done as soon as it starts
    ASSERT_TRUE(frameUntil([&] { return sounds("怒") > 0; }, 60));
    // The counter is local to this test, so the sink goes back to the fixture's log before the
    // counter goes out of scope.
    engine::Trace::setSink(&log);
    for (size_t i = 0; i < units.size(); ++i) {
        for (engine::GameObject* o : counter.hit) damaged[i] += o == &units[i]->gameObject();
        EXPECT_EQ(damaged[i], places[i].reached ? 1 : 0) << places[i].name;
        // Checks both ways: a stunned unit has over 4.9 seconds left, and the others must not.
        EXPECT_EQ(units[i]->状态_晕厥 > 4.9f, places[i].stunned) << places[i].name;
        EXPECT_FLOAT_EQ(units[i]->抗性_生命值, 1000) << places[i].name;
    }
    ASSERT_TRUE(frameUntil([&] { return state(g) != "spell"; }, 60));
    // The tolerance of 0.05 covers about three frames of countdown.
    EXPECT_NEAR(g->状态_巨人狂暴, 6, 0.05f);
    // Health is still 500 during these 5 seconds, so low health alone does not bring a second
    // roar.
    EXPECT_EQ(spells(g, 300), 0);  // once a life
}

// Health 300 lies below the corpse health of 400, where the gardener, for one, counts as a corpse
// and its strokes do nothing.
TEST_F(GiantZombie, WithACorpseHealthItStillRoarsOnceAndKeepsStriking) {
    Data_单位主属性* plant = stake(4.4f);
    Data_单位主属性* g = giant(5, [](Data_单位主属性& r) {
        r.抗性_生命值_尸体 = 400;
        r.抗性_生命值 = 300;
    });
    EXPECT_EQ(spells(g, 600), 1);
    EXPECT_GE(sounds("怒"), 1);
    EXPECT_LE(plant->抗性_生命值, 1000 - 100);  // its blows land
    // Exactly 300 after 10 seconds.
    EXPECT_FLOAT_EQ(g->抗性_生命值, 300);       // no corpse decay
}

TEST_F(GiantZombie, HalfHealthDuringABiteRoarsOnlyOnceTheBiteHasEnded) {
    Data_单位主属性* plant = stake(4.4f);
    Data_单位主属性* g = giant(5, [](Data_单位主属性& r) { r.攻击_间隔 = 1; });
    ASSERT_TRUE(frameUntil([&] { return state(g) == "attack"; }, 30));
    // Six frames into the bite, before its blow lands.
    frames(6);
    g->抗性_生命值 = 500;
    ASSERT_TRUE(frameUntil([&] { return state(g) != "attack"; }, 120));
    EXPECT_EQ(state(g), "stand");
    // 1000 - 100: the drop to half health neither cancelled the bite nor repeated it.
    EXPECT_EQ(plant->抗性_生命值, 900);  // the bite landed first
    // The roar starts one frame after the bite gives way to "stand".
    frames(1);
    EXPECT_EQ(state(g), "spell");
}

// The stake at 4.4 has edge 0.6 - 0.3 = 0.3, within reach, so a bite can follow the roar without
// any walking.
TEST_F(GiantZombie, TheRageFromTheRoarEndsWithItsNextBlow) {
    Data_单位主属性* plant = stake(4.4f);
    Data_单位主属性* g = giant(5, [](Data_单位主属性& r) { r.抗性_生命值 = 500; });
    ASSERT_TRUE(frameUntil([&] { return g->状态_巨人狂暴 > 0; }, 120));
    ASSERT_TRUE(frameUntil([&] { return state(g) == "attack"; }, 300));
    // The rage must outlast the wait for the bite, or the zero below would prove nothing about the
    // blow.
    EXPECT_GT(g->状态_巨人狂暴, 0);
    ASSERT_TRUE(frameUntil([&] { return state(g) != "attack"; }, 120));
    EXPECT_FLOAT_EQ(g->状态_巨人狂暴, 0);
    EXPECT_LT(plant->抗性_生命值, 1000);
}

TEST_F(GiantZombie, ItsFaceShowsThreeDamageStagesAndIsHiddenAtDeath) {
    struct Stage {
        float health;
        int head, rightEye, leftEye, mouth, leftPupil;
    };
    // Healing back restores the whole face.
    const Stage stages[] = {{1000, 0, 0, 0, 0, 0}, {600, 1, 1, 0, 0, 0}, {300, 1, 1, 1, 1, -1}, {800, 0, 0, 0, 0, 0}};
    Data_单位主属性* g = giant(5);
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.health);
        g->抗性_生命值 = s.health;
        // The face follows health on the next step, so one frame passes before the slots are read.
        // A display of -1 means the slot is hidden.
        frames(1);
        EXPECT_EQ(slot(g, "头部"), s.head);
        EXPECT_EQ(slot(g, "右眼"), s.rightEye);
        EXPECT_EQ(slot(g, "左眼"), s.leftEye);
        EXPECT_EQ(slot(g, "嘴"), s.mouth);
        EXPECT_EQ(slot(g, "左眼珠"), s.leftPupil);
    }
    g->抗性_生命值 = 0;
    frames(2);
    EXPECT_EQ(state(g), "death");
    for (const char* s : {"头部", "右眼", "右眼珠", "左眼", "左眼珠", "眉毛", "嘴"}) EXPECT_EQ(slot(g, s), -1) << s;
    EXPECT_EQ(live<game::Data_断肢主属性>().size(), 1u);
    // Nothing stands near for it to strike and footfalls shake at 0.075, so a 0.2 shake here comes
    // from the fall.
    ASSERT_TRUE(frameUntil([&] { return log.count(0.2f) > 0; }, 60));  // the fall shakes too
    EXPECT_EQ(sounds("倒"), 1);
}

}  // namespace
}  // namespace fight_test
