/*
 * Drives the game manager in a live scene and checks the state it leaves behind: the list of
 * started units, the six row lists, the scan offset, the game speed and the layers that camps map
 * to. Tests create units or scan components, step the scene so that they start, then compare.
 * Creation alone registers nothing, so the order of create, step and check matters. The final test
 * links layers to physics: changing a unit's camp changes which hit boxes find it.
 */
#include "combat/melee_hit_box.h"
#include "combat/output.h"
#include "combat_fixture.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics_world.h"
#include "test_parts.h"

using game::输出;

namespace combat_test {
namespace {

// Schedules its scan through the manager when it starts, as behaviours do.
class 扫描者 : public engine::Component {
    ENGINE_COMPONENT(扫描者, engine::Component)
public:
    // Registers the method under its own name; nothing here calls it directly, so the calls
    // counted in 次 come through the scheduling done in start.
    static void describe(engine::ClassBuilder<扫描者>& c) { c.method("更新_目标集判断", &扫描者::更新_目标集判断); }
    // -1 marks a value not yet set, which keeps it apart from 0, a delay the manager can really
    // hand out after a wrap.
    float 延迟 = -1;
    double 开始时间 = -1;
    double 首次时间 = -1;
    int 次 = 0;
    void start() override {
        开始时间 = scene().time().time;
        if (auto* m = Manager_游戏管理器::GetManager.get()) 延迟 = m->检测单位_安排扫描(*this);
    }
    void 更新_目标集判断() {
        // The post-increment makes just the first call record the time; later calls add to the
        // count alone.
        if (次++ == 0) 首次时间 = scene().time().time;
    }
};

class Manager : public CombatScene {};

TEST_F(Manager, UnitsRegisterInStartOrderAndTakeTheirCampLayer) {
    EXPECT_EQ(Manager_游戏管理器::GetManager.get(), manager);
    Data_单位主属性* a = unit("a", {0, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 1; });
    Data_单位主属性* b = unit("b", {0, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 2; });
    Data_单位主属性* c = unit("c", {0, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 3; });
    EXPECT_TRUE(manager->Obj总单位集.empty());  // only once started
    steps(1);
    ASSERT_EQ(manager->Obj总单位集.size(), 3u);
    EXPECT_EQ(manager->Obj总单位集[0].get(), a);
    EXPECT_EQ(manager->Obj总单位集[2].get(), c);
    EXPECT_EQ(a->gameObject().layer(), 6);
    EXPECT_EQ(b->gameObject().layer(), 10);
    EXPECT_EQ(c->gameObject().layer(), 0);  // camp 3 changes nothing
    EXPECT_EQ(c->判断_阵营, 3);

    // A destroyed unit reads as absent, and the manager drops it the next
    // frame, keeping the order of the rest.
    scene.destroy(&b->gameObject());
    // Index 1 is b's entry, still in the list; had it been removed already, c would stand here and
    // read as present.
    EXPECT_FALSE(manager->Obj总单位集[1]);
    steps(2);
    ASSERT_EQ(manager->Obj总单位集.size(), 2u);
    EXPECT_EQ(manager->Obj总单位集[0].get(), a);
    EXPECT_EQ(manager->Obj总单位集[1].get(), c);
}

TEST_F(Manager, RowListsOneToSixOnly) {
    for (int i : {0, 7, -1, 100}) EXPECT_EQ(manager->单位集_获取(i), nullptr) << i;
    for (int i = 1; i <= 6; ++i) {
        ASSERT_NE(manager->单位集_获取(i), nullptr);
        for (int j = 1; j < i; ++j) EXPECT_NE(manager->单位集_获取(i), manager->单位集_获取(j));
    }
    EXPECT_EQ(manager->单位集_获取(3), &manager->Obj单位集3);

    Data_单位主属性* u = unit("u");
    Data_单位主属性* w = unit("w");
    manager->单位集_添加(0, u);
    manager->单位集_添加(7, u);
    manager->单位集_添加(2, u);
    manager->单位集_添加(2, w);
    manager->单位集_添加(2, u);  // entering the same row twice lists it twice
    ASSERT_EQ(manager->Obj单位集2.size(), 3u);
    manager->单位集_删除(7, u);
    // The row is u, w, u before this call, so removing u leaves w, u.
    manager->单位集_删除(2, u);  // first occurrence only
    ASSERT_EQ(manager->Obj单位集2.size(), 2u);
    EXPECT_EQ(manager->Obj单位集2[0].get(), w);
    EXPECT_EQ(manager->Obj单位集2[1].get(), u);
    scene.destroy(&w->gameObject());
    steps(1);
    // A row keeps the destroyed unit's entry in place after the step, so code that walks a row has
    // to test entries before use.
    EXPECT_FALSE(manager->Obj单位集2[0]);
    EXPECT_EQ(manager->Obj单位集2[1].get(), u);
}

TEST_F(Manager, ScanOffsetStaggersStartsOneFrameTimeApart) {
    manager->检测单位_时间点 = 0.25f;
    const float f = 0.02f;
    扫描者* s[3];
    for (auto*& x : s) x = scene.createObject("扫描")->addComponent<扫描者>();
    // All three start in this step, in creation order. Each takes the current offset and moves it
    // on by one frame: 0.25, 0.27, 0.29, leaving 0.31.
    scene.step(f);
    EXPECT_NEAR(s[0]->延迟, 0.25f, 1e-6);
    EXPECT_NEAR(s[1]->延迟, 0.25f + f, 1e-6);
    EXPECT_NEAR(s[2]->延迟, 0.25f + 2 * f, 1e-6);
    EXPECT_NEAR(manager->检测单位_时间点, 0.25f + 3 * f, 1e-6);

    // 40 steps make 0.8 s, well beyond the largest delay of 0.29, so the first scans are over
    // before the checks.
    steps(40, f);
    for (auto* x : s) {
        EXPECT_GE(x->首次时间 + 1e-9, x->开始时间 + x->延迟);
        EXPECT_LT(x->首次时间, x->开始时间 + x->延迟 + f + 1e-6);
    }
    // The 0.01 s period is shorter than the frame: one scan per frame.
    const int 之前 = s[0]->次;
    steps(10, f);
    EXPECT_EQ(s[0]->次 - 之前, 10);
}

TEST_F(Manager, ScanOffsetWrapsToZeroOncePastTheLimit) {
    manager->检测单位_时间点 = 0.99f;
    扫描者* a = scene.createObject("a")->addComponent<扫描者>();
    扫描者* b = scene.createObject("b")->addComponent<扫描者>();
    // a takes 0.99 and the offset moves to 1.01, over the limit of 1, so b gets 0 and leaves 0.02.
    scene.step(0.02f);
    EXPECT_NEAR(a->延迟, 0.99f, 1e-6);
    EXPECT_FLOAT_EQ(b->延迟, 0);  // 1.01 > 1 became 0
    EXPECT_NEAR(manager->检测单位_时间点, 0.02f, 1e-6);

    manager->检测单位_时间上限 = 0.03f;  // a smaller limit wraps sooner
    scene.createObject("c")->addComponent<扫描者>();
    scene.createObject("d")->addComponent<扫描者>();
    scene.step(0.02f);
    // c takes 0.02, the move to 0.04 passes 0.03 and wraps, then d takes 0 and leaves 0.02 again.
    EXPECT_FLOAT_EQ(manager->检测单位_时间点, 0.02f);
}

TEST_F(Manager, GameSpeedScalesBattleTime) {
    EXPECT_FLOAT_EQ(manager->游戏属性_游戏速度, 1);
    manager->游戏属性_游戏速度 = 2;
    scene.step(0.05f);
    EXPECT_FLOAT_EQ(Manager_游戏管理器::判断_游戏帧时间(), 0.1f);
    scene.destroy(&manager->gameObject());
    scene.step(0.05f);
    EXPECT_FLOAT_EQ(Manager_游戏管理器::判断_游戏速度(), 1);  // without a manager, time runs plain
}

TEST_F(Manager, AUnitStartedWithoutAManagerWarnsOnceAndStillTakesItsLayer) {
    scene.destroy(&manager->gameObject());
    steps(1);
    ASSERT_FALSE(Manager_游戏管理器::GetManager);
    // Emptied before the units start, so that the count below covers their warnings alone.
    engine::log::clearHistory();
    Data_单位主属性* a = unit("a", {0, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 1; });
    Data_单位主属性* b = unit("b", {0, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 2; });
    a->移动_击退 = 5;
    steps(3);
    EXPECT_EQ(a->gameObject().layer(), 6);
    EXPECT_EQ(b->gameObject().layer(), 10);
    EXPECT_GT(a->transform().position().x, 0);  // the record runs on
    int warnings = 0;
    for (const std::string& line : engine::log::history())
        if (line.find("Manager_游戏管理器") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Manager, CampLayerFunctions) {
    struct 案例 {
        int 阵营;
        int 单位层, 子弹层, 近战层;
    };
    const 案例 表[] = {{1, 6, 12, 15}, {2, 10, 13, 16}, {0, 0, 0, 0}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const 案例& c : 表) {
        SCOPED_TRACE(c.阵营);
        Data_单位主属性* u = unit("u");
        // 9 is a camp that no case uses, so a refused call shows as 9 left standing.
        u->判断_阵营 = 9;
        输出::输出_阵营_单位(u, c.阵营);
        EXPECT_EQ(u->gameObject().layer(), c.单位层);
        // The expected layer doubles as a flag: camp 2 gives layer 10 and is stored, while camp 3
        // expects layer 0 and keeps the 9.
        EXPECT_EQ(u->判断_阵营, c.单位层 ? c.阵营 : 9);

        engine::GameObject* p = scene.createObject("子弹");
        auto* 子弹 = p->addComponent<测试子弹>();
        输出::输出_阵营_子弹(子弹, c.阵营);
        EXPECT_EQ(p->layer(), c.子弹层);
        EXPECT_EQ(子弹->判断_阵营, c.子弹层 ? c.阵营 : 0);

        engine::GameObject* h = scene.createObject("近战碰撞");
        输出::输出_阵营_近战碰撞(&h->transform(), c.阵营);
        EXPECT_EQ(h->layer(), c.近战层);
    }
    // Null targets have to be accepted; no expectation follows because returning at all is the
    // check.
    输出::输出_阵营_单位(nullptr, 1);
    输出::输出_阵营_子弹(static_cast<测试子弹*>(nullptr), 1);
    输出::输出_阵营_近战碰撞(nullptr, 1);
}

TEST_F(Manager, ALayerChangeDecidesWhichHitBoxesMeetTheUnit) {
    auto& layers = scene.physics().layers();
    layers = engine::LayerMatrix::none();
    layers.set(15, 10, true);  // camp-1 hit boxes meet camp-2 units only

    Data_单位主属性* 主人 = unit("豌豆", {0, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 1; });
    engine::GameObject* 盒 = scene.createObject("近战碰撞", &主人->transform());
    盒->addComponent<engine::BoxVolume>()->size = {2, 1};
    盒->addComponent<game::Data_近战碰撞主属性>()->Data_主属性 = 主人;
    输出::输出_阵营_近战碰撞(&盒->transform(), 1);

    Data_单位主属性* 敌 = unit("僵尸", {0.5f, 0}, [](Data_单位主属性& r) { r.判断_阵营 = 1; });  // starts on layer 6
    敌->gameObject().addComponent<engine::BoxVolume>();
    steps(3, 0.02f);
    EXPECT_TRUE(主人->判断_当前目标集.empty());
    // The unit has been inside the box from the start, but layer 6 does not meet 15. Moving it to
    // layer 10 without moving its body is enough for the next step to list it.
    输出::输出_阵营_单位(敌, 2);
    steps(1, 0.02f);
    ASSERT_EQ(主人->判断_当前目标集.size(), 1u);
    EXPECT_EQ(主人->判断_当前目标集[0].get(), 敌);
}

}  // namespace
}  // namespace combat_test
