// A pea plant's rank badge is drawn over its own plant in every row: it is
// part of the plant's skeleton group, which the rows order by height, so the
// badge follows its plant instead of a fixed order of its own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>


#include "behaviours/plants/pea_plant_frame.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/data/template.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "tests/headless_app.h"

namespace {

TEST(RankBadge, IsDrawnOverItsOwnPlantInEveryRow) {
    game::registerClasses();
    engine::Application app(test_support::headlessOptions("战斗", "rank_badge"));
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frame());
    if (engine::GameObject* s = app.scene()->find("刷怪器")) app.scene()->destroy(s);
    std::vector<engine::GameObject*> plants;
    // A shooter in column 1 and a warrior in column 2 of every row.
    for (int row = 1; row <= 5; ++row)
        for (const auto& [kind, x] : {std::pair<const char*, float>{"豌豆射手", -7.6f}, {"豌豆战士", -5.95f}}) {
            engine::GameObject* p = engine::instantiate(kind, {x, 2.6f - 1.8f * float(row - 1)});
            ASSERT_TRUE(p) << kind;
            p->getComponent<game::Data_单位主属性>()->经验_经验值 = 1e6f;  // rises to the top rank
            plants.push_back(p);
        }
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.frame());

    engine::DrawList list;
    list.build(*app.scene());
    const auto& commands = list.commands();
    const auto under = [](const engine::GameObject* o, const engine::GameObject* root) {
        for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == root) return true;
        return false;
    };
    for (engine::GameObject* p : plants) {
        const auto* frame = p->getComponent<game::豌豆植物框架>();
        const engine::GameObject* badge = frame && frame->Data_等级.get() ? &frame->Data_等级->gameObject() : nullptr;
        ASSERT_TRUE(badge && badge->activeInHierarchy()) << p->name() << " at " << p->transform().position().y;
        long badgeAt = -1, lastBody = -1;
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].object == badge)
                badgeAt = static_cast<long>(i);
            else if (under(commands[i].object, p) && commands[i].object->name() == "骨骼")
                lastBody = static_cast<long>(i);
        }
        ASSERT_GE(badgeAt, 0) << p->name();
        ASSERT_GE(lastBody, 0) << p->name();
        EXPECT_GT(badgeAt, lastBody) << p->name() << " at y " << p->transform().position().y;
    }
}

}  // namespace
