// The start button of the card choice as a player presses it: outside the
// sandbox a battle with no card is refused with a hint; with a card it starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "cards_ui/battle_ui_manager.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/widget.h"

namespace {

using game::Manager_UI管理器;

struct StartCase {
    const char* scene;
    bool chooseCard;
    bool starts;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// output, in place of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.scene << (c.chooseCard ? " with a card" : " with no card");
}

class StartButton : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartButton, StartsOnlyWithACardOutsideTheSandbox) {
    const StartCase& c = GetParam();
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("greenhold_start_button_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    o.scene = c.scene;
    o.seed = 1;
    o.settingsFile = (dir / "settings.json").string();
    // Cases run in one process share this path, so settings left by an earlier case are removed
    // before the application can open them.
    std::filesystem::remove(o.settingsFile);
    engine::log::setQuiet(true);
    game::registerClasses();
    engine::Application app(o);
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frame());
    const auto press = [&](const char* path) {
        // The path must name an object with a widget, because neither lookup is checked. The click
        // lands on the centre of its rectangle, and move, down and up are queued together so that
        // one frame handles the whole click.
        const engine::Vec2 at = app.scene()->find(path)->getComponent<engine::Widget>()->canvasRect().center();
        engine::InputSystem& in = app.frontend()->input();
        in.queue({engine::InputEvent::Kind::PointerMove, at, false, {}});
        in.queue({engine::InputEvent::Kind::PointerDown, at, false, {}});
        in.queue({engine::InputEvent::Kind::PointerUp, at, false, {}});
        // A failure here leaves only the lambda; the test body goes on after press().
        ASSERT_TRUE(app.frame());
    };
    if (c.chooseCard) press("画布/选卡界面/选卡面板/选择卡牌框/豌豆射手");
    press("画布/选卡界面/选卡面板/开始战斗");
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(Manager_UI管理器::GetManager->状态_开始战斗, c.starts);
    // The choice screen closes exactly when the battle starts, and the hint shows exactly when it
    // is refused.
    EXPECT_EQ(app.scene()->find("画布/选卡界面")->activeSelf(), !c.starts);
    EXPECT_EQ(app.scene()->find("画布/选卡界面/选卡面板/开始战斗/提示")->activeInHierarchy(), !c.starts);
    if (c.starts) return;
    // The hint goes after a moment; choosing a card then starts the battle.
    for (int i = 0; i < 180; ++i) ASSERT_TRUE(app.frame());
    EXPECT_FALSE(app.scene()->find("画布/选卡界面/选卡面板/开始战斗/提示")->activeInHierarchy());
    // The same application goes on from the refusal, which shows that a refused press does not
    // block a later start.
    press("画布/选卡界面/选卡面板/选择卡牌框/豌豆射手");
    press("画布/选卡界面/选卡面板/开始战斗");
    EXPECT_TRUE(Manager_UI管理器::GetManager->状态_开始战斗);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StartButton,
                         ::testing::Values(StartCase{"战斗", false, false}, StartCase{"战斗", true, true}, StartCase{"沙盒", false, true}));

}  // namespace
