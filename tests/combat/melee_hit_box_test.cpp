/*
 * Checks how a melee hit box maintains its owner's current target set as bodies begin and stop
 * overlapping it. The fixture hangs one box on an owner unit; tests then place, move, shrink or
 * destroy bodies, run physics steps and read the set. A change of position counts only once a step
 * has run. The set holds one entry per overlapping volume, not per unit.
 */
#include "combat/melee_hit_box.h"
#include "combat_fixture.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics_world.h"
#include "test_parts.h"

namespace combat_test {
namespace {

class MeleeHitBox : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        // With all layers meeting, the results depend on position and component type alone, not on
        // camp.
        scene.physics().layers() = engine::LayerMatrix::all();
        主人 = unit("树苗", {0, 0});
        engine::GameObject* 盒 = scene.createObject("近战碰撞", &主人->transform());
        // The box reaches from x -1 to 1 around the owner, so bodies placed at 0.5 are inside and
        // those at 5 are outside.
        盒->addComponent<engine::BoxVolume>()->size = {2, 1};
        盒->addComponent<game::Data_近战碰撞主属性>()->Data_主属性 = 主人;
    }
    // A unit with a body volume; far away unless placed.
    Data_单位主属性* body(const std::string& name, engine::Vec2 pos) {
        Data_单位主属性* u = unit(name, pos);
        u->gameObject().addComponent<engine::BoxVolume>()->size = {0.4f, 0.4f};
        return u;
    }
    void physicsSteps(int n) { steps(n, 0.02f); }
    // Keeps order and duplicates, so comparing with a whole vector also checks how often a unit is
    // listed.
    std::vector<Data_单位主属性*> set() const {
        std::vector<Data_单位主属性*> out;
        for (auto& r : 主人->判断_当前目标集) out.push_back(r.get());
        return out;
    }
    Data_单位主属性* 主人 = nullptr;
};

TEST_F(MeleeHitBox, AUnitWalkingInAndOut) {
    Data_单位主属性* z = body("僵尸", {5, 0});
    physicsSteps(1);
    EXPECT_TRUE(set().empty());
    z->transform().setPosition({0.5f, 0});
    physicsSteps(1);
    EXPECT_EQ(set(), (std::vector<Data_单位主属性*>{z}));
    z->transform().setPosition({5, 0});
    physicsSteps(1);
    EXPECT_TRUE(set().empty());
}

TEST_F(MeleeHitBox, TwoVolumesOfOneUnitListItTwiceAndMustBothLeave) {
    Data_单位主属性* z = body("僵尸", {0.5f, 0});
    z->gameObject().addComponent<engine::BoxVolume>()->offset = {0, 0.2f};
    physicsSteps(1);
    EXPECT_EQ(set(), (std::vector<Data_单位主属性*>{z, z}));
    // getComponent returns the volume that body() added; the offset one still overlaps, so one of
    // the two entries must remain.
    z->gameObject().getComponent<engine::BoxVolume>()->size = {0, 0};  // the first volume shrinks away
    physicsSteps(1);
    EXPECT_EQ(set(), (std::vector<Data_单位主属性*>{z}));
}

TEST_F(MeleeHitBox, ADestroyedUnitLeavesAnAbsentEntryAndProjectilesAreIgnored) {
    Data_单位主属性* a = body("a", {0.5f, 0});
    Data_单位主属性* b = body("b", {-0.5f, 0});
    engine::GameObject* 子弹 = scene.createObject("子弹");
    子弹->addComponent<engine::BoxVolume>();
    子弹->addComponent<测试子弹>();
    physicsSteps(1);
    ASSERT_EQ(set().size(), 2u);
    scene.destroy(&a->gameObject());
    // The projectile's leaving must take nothing from the set either, so the size stays 2 below.
    子弹->transform().setPosition({9, 9});
    physicsSteps(2);
    ASSERT_EQ(主人->判断_当前目标集.size(), 2u);
    int absent = 0;
    // Absent entries are counted rather than looked up by index, because the order in which a and
    // b were listed is not fixed here.
    for (auto& r : 主人->判断_当前目标集) absent += r ? 0 : 1;
    EXPECT_EQ(absent, 1);
    // b leaves: its entry goes, the absent one stays.
    b->transform().setPosition({5, 0});
    physicsSteps(1);
    ASSERT_EQ(主人->判断_当前目标集.size(), 1u);
    EXPECT_FALSE(主人->判断_当前目标集[0]);
}

}  // namespace
}  // namespace combat_test
