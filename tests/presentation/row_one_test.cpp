// Every zombie kind walking in row 1 stays below the top bar: its head, gear,
// banner and health bar are drawn clear of the bar's bottom edge on every
// frame of its walk.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>


#include "combat/game_manager.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/picture.h"
#include "platform/ui/widget.h"
#include "tests/headless_app.h"

namespace {

class RowOne : public ::testing::TestWithParam<const char*> {};

// Follows one zombie for up to 150 frames and keeps the highest screen point that any of its
// pictures reaches, then compares that with the bar's lower edge.
TEST_P(RowOne, AZombieWalkingInRowOneStaysBelowTheTopBar) {
    game::registerClasses();
    engine::Application app(test_support::headlessOptions("战斗", "row_one"));
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frame());
    // Removing the spawner leaves the zombie created below as the one under test.
    if (engine::GameObject* s = app.scene()->find("刷怪器")) app.scene()->destroy(s);
    game::Manager_游戏管理器::GetManager->游戏属性_游戏速度 = 1;  // walking, with the card choice still open
    const float barBottom = app.scene()->find("画布/卡牌栏")->getComponent<engine::Widget>()->canvasRect().bottom();
    engine::GameObject* zombie = engine::instantiate(GetParam(), {3.0f, 2.6f});
    ASSERT_TRUE(zombie);
    const engine::Camera* cam = engine::Camera::mainIn(*app.scene());
    // Walks up the parents, so pictures on nested children count as the zombie's own.
    const auto mine = [&](const engine::GameObject* g) {
        for (const engine::Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == zombie) return true;
        return false;
    };
    // Screen y grows downwards, so the highest point is the smallest y; the huge start value gives
    // way to the first corner measured.
    float top = 1e9f;
    for (int f = 0; f < 150 && !zombie->destroyed(); ++f) {
        ASSERT_TRUE(app.frame());
        // Rebuilt after every frame, because the pose and position change as the zombie walks.
        engine::DrawList list;
        list.build(*app.scene());
        for (const engine::DrawCommand& c : list.commands()) {
            if (!c.picture || !mine(c.object)) continue;
            const engine::Vec2 lo = c.picture->worldMin(), hi = lo + c.picture->worldSize();
            // All four corners are transformed, since a rotated or flipped picture can have any of
            // them on top.
            for (engine::Vec2 corner : {lo, hi, engine::Vec2{lo.x, hi.y}, engine::Vec2{hi.x, lo.y}}) top = std::min(top, cam->worldToScreen(c.world.apply(corner)).y);
        }
    }
    EXPECT_GT(top, barBottom) << GetParam() << " reaches up to " << top << " px, the bar ends at " << barBottom;
}

// Each name becomes a separate test with its own application, so one kind cannot affect another.
INSTANTIATE_TEST_SUITE_P(Kinds, RowOne, ::testing::Values("普通僵尸", "路障僵尸", "铁桶僵尸", "旗帜僵尸", "读报僵尸", "橄榄球僵尸", "园丁僵尸"));

}  // namespace
