// The whole front end through the real main loop: menu, language, level
// select, a battle and back; the rewarded panel's countdown and skip.

#include "app_flow_fixture.h"
#include "platform/app/ad_overlay.h"
#include "sim/defender.h"
#include "waves/spawner.h"

namespace front_end_test {
namespace {

// The win here is raised as the spawner raises it, so the rest of the way is
// checked whatever the battle's waves are.
TEST_F(GameFlow, MenuInEnglishToALevelAndBackWithTheNextLevelUnlocked) {
    frames(2);
    ASSERT_EQ(app->scene()->name(), "主菜单");
    EXPECT_EQ(textOf("画布/菜单面板/开始游戏/字"), "开始游戏");

    click("画布/菜单面板/English");
    frames(1);
    ASSERT_EQ(app->scene()->name(), "主菜单");
    EXPECT_EQ(textOf("画布/菜单面板/开始游戏/字"), "Start");
    EXPECT_EQ(engine::settings().getInt("设置_英语", 0), 1);

    click("画布/菜单面板/开始游戏");
    ASSERT_EQ(app->scene()->name(), "选关");
    EXPECT_EQ(textOf("画布/标题牌/标题"), "Choose a level");
    EXPECT_FALSE(find("画布/关卡板/封面1")->activeSelf());
    EXPECT_TRUE(find("画布/关卡板/封面2")->activeSelf());

    click("画布/关卡板/关卡1");
    ASSERT_EQ(app->scene()->name(), "战斗");
    EXPECT_EQ(engine::settings().getInt("EnemyNum", 0), 1);
    frames(30);

    // The win, as the spawner declares it: "Win" in the game's log,
    // "UnlockLevel" one up, the win panel shown.
    engine::RulesLog::write("Win");
    engine::settings().setInt("UnlockLevel", engine::settings().getInt("UnlockLevel", 0) + 1);
    find("画布/胜利界面")->setActive(true);
    frames(2);
    click("画布/胜利界面/面板/返回主菜单");
    ASSERT_EQ(app->scene()->name(), "主菜单");
    click("画布/菜单面板/开始游戏");
    ASSERT_EQ(app->scene()->name(), "选关");
    EXPECT_FALSE(find("画布/关卡板/封面2")->activeSelf());
    EXPECT_TRUE(find("画布/关卡板/封面3")->activeSelf());
    // Still English, and the progress is on disk.
    EXPECT_EQ(textOf("画布/标题牌/标题"), "Choose a level");
    frames(1);
    engine::Settings onDisk;
    onDisk.open(settingsFile);
    EXPECT_EQ(onDisk.getInt("UnlockLevel", 0), 2);
    EXPECT_EQ(onDisk.getInt("设置_英语", 0), 1);
}

// The same way with the battle really won: the battle's own spawner, and the
// simulator's scripted player planting and collecting through the real loop.
TEST_F(GameFlow, WinningLevelOneForRealUnlocksLevelTwo) {
    click("画布/菜单面板/开始游戏");
    click("画布/关卡板/关卡1");
    ASSERT_EQ(app->scene()->name(), "战斗");
    bool hasSpawner = false;
    for (const auto& o : app->scene()->objects()) hasSpawner |= o->getComponent<game::Data_刷怪器>() != nullptr;
    if (!hasSpawner) GTEST_SKIP() << "the battle scene has no spawner yet";

    // The scripted player chooses its cards, starts and plays through the app's own input.
    game::ScriptedDefender player{game::DefenderOptions{}};
    std::string error;
    ASSERT_TRUE(player.begin(*app->scene(), error)) << error;
    auto won = [] {
        for (const std::string& l : engine::RulesLog::lines())
            if (l == "Win") return true;
        return false;
    };
    for (int f = 0; f < 60 * 60 * 5 && !won(); ++f) {
        std::vector<engine::InputEvent> events;
        ASSERT_TRUE(player.frame(*app->scene(), app->frontend()->ui(), events, error)) << error;
        for (engine::InputEvent& e : events) app->frontend()->input().queue(std::move(e));
        frames(1);
        ASSERT_EQ(app->scene()->name(), "战斗");
    }
    EXPECT_GT(player.planted(), 0);
    ASSERT_TRUE(won());
    EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), 2);
    ASSERT_TRUE(find("画布/胜利界面")->activeInHierarchy());
    click("画布/胜利界面/面板/返回主菜单");
    ASSERT_EQ(app->scene()->name(), "主菜单");
    click("画布/菜单面板/开始游戏");
    EXPECT_FALSE(find("画布/关卡板/封面2")->activeSelf());
    EXPECT_TRUE(find("画布/关卡板/封面3")->activeSelf());
}

TEST_F(GameFlow, TheRewardedPanelUnlocksWhenItsCountdownRunsOut) {
    click("画布/菜单面板/开始游戏");
    ASSERT_EQ(app->scene()->name(), "选关");
    click("画布/解锁");
    ASSERT_NE(localAds(), nullptr);
    ASSERT_TRUE(localAds()->rewarded().active);
    // The panel takes the pointer: a level button beneath it is not pressed.
    click("画布/关卡板/关卡1");
    EXPECT_EQ(app->scene()->name(), "选关");
    frames(4 * 60);
    EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), 1);
    frames(2 * 60);
    EXPECT_FALSE(localAds()->rewarded().active);
    EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), 2);
    EXPECT_FALSE(find("画布/关卡板/封面2")->activeSelf());
    frames(60);
    EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), 2);  // once
}

TEST_F(GameFlow, SkippingTheRewardedPanelUnlocksNothing) {
    click("画布/菜单面板/开始游戏");
    click("画布/解锁");
    ASSERT_TRUE(localAds()->rewarded().active);
    frames(60);
    const auto skip = engine::AdOverlay::kSkip;
    press({skip.x + skip.w / 2, skip.y + skip.h / 2});
    EXPECT_FALSE(localAds()->rewarded().active);
    frames(10 * 60);
    EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), 1);
    EXPECT_TRUE(find("画布/关卡板/封面2")->activeSelf());
}

}  // namespace
}  // namespace front_end_test
