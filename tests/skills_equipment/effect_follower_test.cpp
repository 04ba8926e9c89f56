// The green-belt follower as the columns make it: one per unit, standing on
// it while the status lasts, gone with the status or the unit.

#include "board/effect_follower_link.h"
#include "skill_fixture.h"
#include "skills_equipment/green_belt_effect.h"

using game::Buff_绿化带效果;

namespace fight_test {
namespace {

class GreenBeltFollower : public SkillScene {
protected:
    game::接口_效果跟随* make(Data_单位主属性& u) { return game::生成_效果跟随(u, "绿化带", index.find<engine::Template>("Buff_绿化带效果")); }
};

TEST_F(GreenBeltFollower, OnePerUnitWhileTheStatusLastsGoneWithTheStatusOrTheUnit) {
    Data_单位主属性* a = plant(0);
    Data_单位主属性* b = plant(2);
    a->状态_Buff_绿化带 = b->状态_Buff_绿化带 = 3;
    game::接口_效果跟随* first = make(*a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(make(*a), first);  // asked again: the live one, not a second
    make(*b);
    frames(1);
    ASSERT_EQ(live<Buff_绿化带效果>().size(), 2u);
    EXPECT_EQ(game::查找_效果跟随(*a, "绿化带"), first);
    EXPECT_EQ(game::查找_效果跟随(*a, "水壶"), nullptr);

    a->状态_Buff_绿化带 = 0;
    scene.destroy(&b->gameObject());
    frames(2);
    EXPECT_TRUE(live<Buff_绿化带效果>().empty());
    EXPECT_EQ(game::查找_效果跟随(*a, "绿化带"), nullptr);
}

}  // namespace
}  // namespace fight_test
