// Sun in the battle scene as the player sees it: collected under the card
// bar's decorative background (but not under a card), drawn in front of the
// bar on its way, counted on the counter only once it arrives, with "+25".

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "cards_ui/battle_ui_manager.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "resources/sun_pickup.h"

namespace {

using game::Manager_UI管理器;

// Runs the whole application headless on the battle scene, with a fixed seed. The application
// stays in the fixture's app member because the tests keep raw pointers and references into its
// scene, and these are valid no longer than it is.
class BattleSun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the directory name keeps test processes running at the same time out
        // of each other's settings. The settings file itself is deleted below, so a test does not
        // start from what an earlier one saved.
        const auto dir = std::filesystem::temp_directory_path() / ("greenhold_battle_sun_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        o.headless = true;
        o.scene = "战斗";
        o.seed = 1;
        o.settingsFile = (dir / "settings.json").string();
        std::filesystem::remove(o.settingsFile);
        engine::log::setQuiet(true);
        game::registerClasses();
    }
    engine::Vec2 centre(engine::Application& app, const char* path) {
        return app.scene()->find(path)->getComponent<engine::Widget>()->canvasRect().center();
    }
    // A sun resting in the world under a screen point.
    game::Data_阳光* sunUnder(engine::Application& app, engine::Vec2 screen) {
        // The point goes through the main camera, so the sun ends up under the widget however the
        // view is placed.
        const engine::Vec2 at = engine::Camera::mainIn(*app.scene())->screenToWorld(screen);
        engine::GameObject* o = engine::instantiate("阳光", at);
        auto* s = o->getComponent<game::Data_阳光>();
        s->属性_阳光类型 = game::类型_阳光类型::天降;
        s->位置_Y落点 = at.y - 1;
        return s;
    }
    void hover(engine::Application& app, engine::Vec2 screen) {
        // This just queues the move; it takes effect in the frame the caller runs next.
        app.frontend()->input().queue({engine::InputEvent::Kind::PointerMove, screen, false, {}});
    }
    // The battle scene with the battle started (the card choice closed).
    engine::Application& battle() {
        app = std::make_unique<engine::Application>(o);
        EXPECT_EQ(app->start(), 0);
        EXPECT_TRUE(app->frame());
        Manager_UI管理器::GetManager->事件_开始战斗();
        EXPECT_TRUE(app->frame());
        return *app;
    }
    engine::AppOptions o;
    std::unique_ptr<engine::Application> app;
};

TEST_F(BattleSun, APointerOnTheBarsBackgroundCollectsButOneOnACardDoesNot) {
    engine::Application& app = battle();
    struct Case {
        const char* where;
        const char* widget;
        bool collected;
    } cases[] = {
        {"the sun counter's icon (decorative)", "画布/卡牌栏/阳光/图标", true},
        {"the wave bar (decorative)", "画布/波数进度", true},
        {"an empty card slot (a control)", "画布/卡牌栏/携带卡牌框/卡槽3", false},
        {"the pause button", "画布/选项/暂停", false},
    };
    // A reference, so every read below sees the manager's current value.
    int& purse = Manager_UI管理器::GetManager->属性_阳光;
    for (const Case& c : cases) {
        const engine::Vec2 p = centre(app, c.widget);
        // The game may destroy a collected sun during a frame, so it is held by an ObjectRef that
        // can be tested afterwards; a plain pointer would dangle.
        engine::ObjectRef ref(&sunUnder(app, p)->gameObject());
        ASSERT_TRUE(app.frame());
        // Read afresh in each round, since the collecting rows raise the purse: after the first
        // row it stands 25 higher, and the second must add another 25 to that.
        const int before = purse;
        hover(app, p);
        ASSERT_TRUE(app.frame());
        EXPECT_EQ(purse - before, c.collected ? 25 : 0) << c.where;
        // The pointer is moved away first, so that the next sun does not appear under a pointer
        // left from this round. A sun that was not collected is then removed by hand, or it would
        // still lie there in later rounds.
        hover(app, {640, 700});
        if (ref) app.scene()->destroy(ref.get());
        ASSERT_TRUE(app.frame());
    }
}

TEST_F(BattleSun, TheCounterShowsSunWhenItArrivesWithPlusTwentyFiveOverTheBar) {
    engine::Application& app = battle();
    Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    const int before = ui->属性_阳光;
    const engine::Text* counter = ui->UI_阳光显示.get();
    game::Data_阳光* s = sunUnder(app, {640, 400});
    engine::ObjectRef ref(&s->gameObject());
    ASSERT_TRUE(app.frame());
    hover(app, {640, 400});
    ASSERT_TRUE(app.frame());
    // Paid at pick-up, shown on arrival.
    EXPECT_EQ(ui->属性_阳光, before + 25);
    // One more frame gives the counter a chance to redraw, so the old number below means that the
    // amount is being held back.
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(counter->text, std::to_string(before));
    // On the way it is a picture of the screen canvas, drawn after the bar.
    const engine::GameObject* flying = app.scene()->find("画布/飞行拾取物");
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->getComponent<engine::Image>()->picture.get());
    // Wait for the sun object to go, for at most 120 frames. If it never arrives, ref is still set
    // and the assertion after the loop fails instead of the test hanging.
    int frames = 0;
    while (ref && frames++ < 120) ASSERT_TRUE(app.frame());
    ASSERT_FALSE(ref);
    // The label gets a frame to catch up after the arrival before its text is read.
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(counter->text, std::to_string(before + 25));
    const engine::GameObject* plus = app.scene()->find("画布/卡牌栏/阳光/增量");
    ASSERT_TRUE(plus);
    EXPECT_TRUE(plus->activeSelf());
    EXPECT_EQ(plus->getComponent<engine::Text>()->text, "+25");
    EXPECT_FALSE(app.scene()->find("画布/飞行拾取物"));
}

}  // namespace
