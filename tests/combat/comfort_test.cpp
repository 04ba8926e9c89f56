// The comfort settings as the units read them: the status tints of both
// sets, the outline that replaces the hurt flash, and the stored values.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "combat/comfort_options.h"
#include "combat/output.h"
#include "combat_fixture.h"
#include "front_end/setting_ranges.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/data/settings.h"
#include "platform/render/mesh_renderer.h"

using game::舒适选项;
using game::输出;

namespace combat_test {
namespace {

class Comfort : public CombatScene {
protected:
    // A unit with a skeleton and a material, so its tint is applied.
    Data_单位主属性* tinted(engine::MeshRenderer** material = nullptr) {
        Data_单位主属性* t = unit("目标");
        auto* 骨骼 = scene.createObject("骨骼", &t->transform())->addComponent<engine::SkeletonAnimation>();
        t->Data_Arm = 骨骼;
        auto* m = scene.createObject("身体", &骨骼->transform())->addComponent<engine::MeshRenderer>();
        if (material) *material = m;
        return t;
    }
    static float luma(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

// Each status held on for a second: the settled tint. In the colour-blind
// set the four statuses and no status at all are ordered by brightness, at
// least 0.2 of luma apart; the usual set is as it always was.
TEST_F(Comfort, TheColourBlindSetTellsTheStatusesApartByBrightness) {
    struct 状态 {
        const char* 名;
        float Data_单位主属性::*计时;
    };
    const 状态 表[] = {
        {"受伤", &Data_单位主属性::状态_受伤},
        {"旗帜", &Data_单位主属性::状态_旗帜},
        {"狂暴", &Data_单位主属性::状态_巨人狂暴},
        {"除草剂", &Data_单位主属性::状态_中毒_除草剂},
    };
    auto settled = [&](const 状态& s) {
        Data_单位主属性* t = tinted();
        t->属性_免疫中毒 = true;  // the tint without the ticks
        for (int i = 0; i < 60; ++i) {
            t->*s.计时 = 1;
            scene.step(1.0f / 60);
        }
        const engine::Color c = t->颜色_当前颜色;
        scene.destroy(&t->gameObject());
        return c;
    };
    engine::Color usual[4], safe[4];
    for (int i = 0; i < 4; ++i) usual[i] = settled(表[i]);
    settings.setInt("设置_色盲色调", 1);
    for (int i = 0; i < 4; ++i) safe[i] = settled(表[i]);

    EXPECT_NEAR(usual[0].r, 2, 1e-2);
    EXPECT_NEAR(usual[1].r, 1.25f, 1e-2);
    EXPECT_NEAR(usual[2].r, 1.25f, 1e-2);  // rally and rage look alike
    EXPECT_NEAR(usual[3].g, 1.5f, 1e-2);

    // hurt > rally > none > rage > herbicide
    const float order[] = {luma(safe[0]), luma(safe[1]), 1, luma(safe[2]), luma(safe[3])};
    for (int i = 0; i + 1 < 5; ++i) EXPECT_GT(order[i] - order[i + 1], 0.2f) << i;
}

// Hurt flashes off: no flash, a thin outline for as long as the flash would
// have shown, and none once it is over.
TEST_F(Comfort, WithoutTheHurtFlashAHurtUnitIsOutlined) {
    engine::MeshRenderer* 材质 = nullptr;
    Data_单位主属性* t = tinted(&材质);
    settings.setInt("设置_关闭受伤闪光", 1);
    输出::输出_状态(t, "受伤", 0.1f);
    steps(3);
    EXPECT_EQ(t->颜色_显示颜色[0], (engine::Color{1, 1, 1, 1}));
    EXPECT_NEAR(材质->color.r, 1, 1e-5);
    EXPECT_GT(材质->outlineWidth, 0);
    steps(10);
    EXPECT_EQ(材质->outlineWidth, 0);

    settings.setInt("设置_关闭受伤闪光", 0);
    输出::输出_状态(t, "受伤", 0.1f);
    steps(3);
    EXPECT_GT(材质->color.r, 1.2f);
    EXPECT_EQ(材质->outlineWidth, 0);
}

// A settings file with damaged comfort entries: each takes its default
// with a warning, every other entry is kept.
TEST(ComfortSettings, ADamagedValueTakesItsDefaultAndNothingElseIsLost) {
    game::registerSettingRanges();
    const auto path = std::filesystem::temp_directory_path() / ("greenhold_comfort_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"int": {"设置_放大文字": 2, "设置_关闭震动": 1, "设置_色盲色调": "yes", "UnlockLevel": 4},
                               "float": {"设置_关闭受伤闪光": 1.0, "设置_音效": 0.5}})";
    engine::Settings s;
    ASSERT_TRUE(s.open(path.string()));
    engine::Settings::setCurrent(&s);
    const 舒适选项& o = 舒适选项::当前();
    EXPECT_TRUE(o.关闭震动);
    EXPECT_FALSE(o.放大文字);
    EXPECT_FALSE(o.色盲色调);
    EXPECT_FALSE(o.关闭受伤闪光);
    EXPECT_EQ(s.getInt("UnlockLevel", 0), 4);
    EXPECT_FLOAT_EQ(s.getFloat("设置_音效", 0), 0.5f);
    for (const char* k : {"设置_放大文字", "设置_色盲色调", "设置_关闭受伤闪光"}) EXPECT_FALSE(s.hasKey(k)) << k;
    // The options follow the store as soon as it changes.
    s.setInt("设置_放大文字", 1);
    EXPECT_TRUE(舒适选项::当前().放大文字);
    engine::Settings::setCurrent(nullptr);
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".before-repair");
}

}  // namespace
}  // namespace combat_test
