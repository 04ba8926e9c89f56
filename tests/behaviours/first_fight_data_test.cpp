// The game's own templates for the first fight, with the real skeletons,
// pictures and sounds: they load without errors, and their animations drive
// the behaviours through a small fight.

#include "fight_fixture.h"
#include "presentation/severed_limb.h"
#include "projectiles/projectile_record.h"

namespace fight_test {
namespace {

// Paths relative to the data directory. SetUp keeps a load error when its file equals one of
// these, or when its message quotes one straight after an apostrophe; a template left off this
// list can break without showing up in ours.
const char* const kOurFiles[] = {
    "templates/plain_zombie.json",
    "templates/cone_zombie.json",
    "templates/bucket_zombie.json",
    "templates/pea_shooter.json",
    "templates/pea_warrior.json",
    "templates/pea.json",
    "templates/big_pea.json",
    "templates/severed_arm.json",
    "templates/severed_head.json",
    "templates/severed_cone.json",
    "templates/severed_bucket.json",
    "templates/level_up_effect.json",
    "skeletons/level_up_effect.json",
    "sounds/level_up.json",
    "pictures/level_up_glow.svg",
};

// Holds its own settings, index and scene, since FightScene loads the small fixture set and
// asserts that the whole load succeeds.
class FirstFightData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        registerFightTypes();
        engine::Settings::setCurrent(&settings);
        settings.setInt("设置_显示伤害", 0);
        engine::DataErrors errors;
        // The result of load is dropped on purpose: an error in an unrelated data file must not
        // fail these tests, so each test checks ours instead.
        index.load(GREENHOLD_DATA_DIR, errors);
        // Others' work in progress elsewhere in data/ is theirs to report.
        for (const engine::DataError& e : errors.all())
            for (const char* f : kOurFiles)
                if (e.file == f || e.message.find(std::string("'") + f) != std::string::npos) ours.push_back(e.toString());
        // place passes instantiate just a template name, so the index has to be current before a
        // unit is placed.
        engine::DataIndex::setCurrent(&index);
        engine::Scene::setCurrent(&scene);
        manager = scene.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
    }
    // The global pointers refer to members, so they are cleared before those members are
    // destroyed.
    void TearDown() override {
        engine::DataIndex::setCurrent(nullptr);
        engine::Settings::setCurrent(nullptr);
    }
    // Row n stands at y = -n here, unlike FightScene's rowY. Returns null if the template cannot
    // be instantiated.
    Data_单位主属性* place(const char* name, float x, int row = 1) {
        engine::GameObject* o = engine::instantiate(name, {x, -1.0f * row});
        if (!o) return nullptr;
        auto* r = o->getComponent<Data_单位主属性>();
        r->判断_行 = row;
        manager->单位集_添加(row, r);
        return r;
    }
    // Game time, not real time: 120 seconds are 7200 steps of 1/60. The condition is tested before
    // each step and once more after the last.
    bool until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            scene.step(1.0f / 60);
        }
        return done();
    }
    engine::Settings settings;
    engine::DataIndex index;
    // Declared after the index and settings, so it is destroyed before them.
    engine::Scene scene{"初战", 5};
    Manager_游戏管理器* manager = nullptr;
    std::vector<std::string> ours;
};

TEST_F(FirstFightData, OurTemplatesLoadCleanly) {
    EXPECT_TRUE(ours.empty()) << testing::PrintToString(ours);
    for (const char* name : {"普通僵尸", "路障僵尸", "铁桶僵尸", "豌豆射手", "豌豆战士", "豌豆", "大豌豆", "断肢_胳膊", "断肢_头部", "断肢_路障", "断肢_铁桶", "升级效果"})
        EXPECT_NE(index.find<engine::Template>(name), nullptr) << name;
}

TEST_F(FirstFightData, TwoPeaShootersShootTheConeOffAZombieAndKillIt) {
    ASSERT_TRUE(ours.empty()) << testing::PrintToString(ours);
    Data_单位主属性* front = place("豌豆射手", -5);
    Data_单位主属性* back = place("豌豆射手", -6.6f);
    Data_单位主属性* z = place("路障僵尸", 6);
    ASSERT_TRUE(front && back && z);
    // Units may be destroyed during the fight. These references turn false then, while the raw
    // pointers would dangle.
    const engine::ObjectRef zombie(&z->gameObject()), plant(&front->gameObject());
    bool coneOff = false, headOff = false;
    ASSERT_TRUE(until([&] {
        // Both flags latch, because the zombie's record can no longer be read once it is gone.
        if (zombie) {
            coneOff = coneOff || z->抗性_防具_生命值状态 == 4;
            headOff = headOff || z->抗性_生命值_状态 == 2;
        }
        // Losing the front plant also ends the wait, so a lost fight fails at once instead of
        // after 120 seconds.
        return !zombie || !plant;
    },
                      120));
    ASSERT_TRUE(plant) << "the zombie reached the shooters";
    EXPECT_FALSE(zombie);
    EXPECT_TRUE(coneOff);
    EXPECT_TRUE(headOff);
    EXPECT_GT(front->经验_经验值 + back->经验_经验值, 0);
}

TEST_F(FirstFightData, AZombieEatsAnUndefendedPlant) {
    ASSERT_TRUE(ours.empty()) << testing::PrintToString(ours);
    // Facing +x, the warrior never fires at the zombie coming from behind.
    Data_单位主属性* plant = place("豌豆战士", 0);
    Data_单位主属性* z = place("普通僵尸", -2);
    // 1 turns it towards +x, so it walks from -2 to the plant at 0.
    z->移动_前进方向 = 1;
    const engine::ObjectRef eaten(&plant->gameObject());
    ASSERT_TRUE(until([&] { return !eaten; }, 90));
    EXPECT_FLOAT_EQ(z->抗性_生命值, 220);
    // With nothing left to bite it walks on.
    EXPECT_TRUE(until([&] { return z->动画_当前动画 == "walk"; }, 3)) << z->动画_当前动画;
}

}  // namespace
}  // namespace fight_test
