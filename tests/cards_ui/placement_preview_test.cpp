// The faint preview of a held plant stands in for the marker of the cell it
// covers: that marker is not drawn under it, and comes back once the pointer
// moves on or the card is let go.

#include <gtest/gtest.h>

#include <string>
#include <vector>


#include "board/map_cell.h"
#include "cards_ui/battle_ui_manager.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widget.h"
#include "tests/headless_app.h"

namespace {

TEST(PlacementPreview, TheCoveredCellsMarkerIsNotDrawnUnderThePreview) {
    game::registerClasses();
    engine::Application app(test_support::headlessOptions("战斗", "preview"));
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frame());
    engine::InputSystem& in = app.frontend()->input();
    const auto centre = [&](const char* path) { return test_support::widgetCentre(app, path); };
    const auto tap = [&](engine::Vec2 at) {
        test_support::queueTap(app, at);
        ASSERT_TRUE(app.frame());
    };
    tap(centre("画布/选卡界面/选卡面板/选择卡牌框/豌豆射手"));
    tap(centre("画布/选卡界面/选卡面板/开始战斗"));
    game::Manager_UI管理器::GetManager->属性_阳光 = 1000;
    tap(centre("画布/卡牌栏/携带卡牌框/卡槽1"));

    std::vector<game::Data_地图格子*> cells;
    for (const auto& obj : app.scene()->objects())
        if (auto* c = obj->getComponent<game::Data_地图格子>(); c && !obj->destroyed() && c->UI_标记.get()) cells.push_back(c);
    ASSERT_GT(cells.size(), 2u);
    const engine::Camera* cam = engine::Camera::mainIn(*app.scene());
    engine::GameObject* preview = app.scene()->find("种植预览/图像");
    // The cells whose marker is switched off, after hovering over cell.
    const auto hover = [&](const game::Data_地图格子* cell) {
        in.queue({engine::InputEvent::Kind::PointerMove, cam->worldToScreen(cell->transform().position()), false, {}});
        EXPECT_TRUE(app.frame());
        EXPECT_TRUE(app.frame());
        std::vector<const game::Data_地图格子*> off;
        for (const game::Data_地图格子* c : cells)
            if (!c->UI_标记->enabled()) off.push_back(c);
        return off;
    };
    const game::Data_地图格子* first = cells[cells.size() / 2];
    const game::Data_地图格子* second = cells[1];
    EXPECT_EQ(hover(first), std::vector<const game::Data_地图格子*>{first});
    EXPECT_TRUE(preview->activeInHierarchy());
    EXPECT_TRUE(second->UI_标记->gameObject().activeInHierarchy());  // the other markers still show
    EXPECT_EQ(hover(second), std::vector<const game::Data_地图格子*>{second});
    // Letting the card go takes the preview away and gives the marker back.
    tap(centre("画布/卡牌栏/携带卡牌框/卡槽1"));
    EXPECT_FALSE(preview->activeInHierarchy());
    EXPECT_TRUE(second->UI_标记->enabled());
}

}  // namespace
