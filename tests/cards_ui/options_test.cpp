/*
 * Checks how the pause, speed and menu boxes, together with the defeat flag, decide the game
 * speed, and what else a box switches: its highlight and mask, the menu bar and an advert request.
 * The speed is worked out during a frame, so those tests set the boxes, run a frame and then read
 * it. Before the battle starts the speed is left as it was.
 */
#include <gtest/gtest.h>

#include "ui_manager_fixture.h"

namespace cards_ui_test {
namespace {

using engine::AdOccasion;

class Options : public UiManagerScene {};

TEST_F(Options, TheBoxesSetTheGameSpeedEveryFrameOnceTheBattleHasStarted) {
    const struct {
        bool pause, speed, menu, defeated;
        float expected;
    } cases[] = {
        {false, false, false, false, 1},
        {false, true, false, false, 2},
        {true, true, false, false, 0},
        {false, false, true, false, 0},
        {false, true, true, false, 0},
        {false, true, false, true, 0},  // defeat holds 0 whatever the boxes say
    };
    ui->事件_开始战斗();
    for (const auto& c : cases) {
        ui->选项_暂停->事件_更改选中状态(c.pause);
        ui->选项_加速->事件_更改选中状态(c.speed);
        ui->选项_菜单->事件_更改选中状态(c.menu);
        ui->状态_失败 = c.defeated;
        // No row expects 7, so a frame that left the speed alone would fail here.
        game->游戏属性_游戏速度 = 7;
        frame();
        // On failure the four flags print as digits in column order: 0110 is speed and menu on.
        EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, c.expected) << c.pause << c.speed << c.menu << c.defeated;
    }
}

TEST_F(Options, SwitchingPauseOffWithSpeedUpOnGivesDoubleSpeed) {
    ui->事件_开始战斗();
    ui->选项_暂停->事件_点击();
    // Speed is switched on while paused: pause wins with 0, yet the speed box keeps its state, and
    // 2 appears once pause is clicked off.
    ui->选项_加速->事件_点击();
    frame();
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 0);
    ui->选项_暂停->事件_点击();
    frame();
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 2);
}

TEST_F(Options, BeforeTheBattleTheSpeedIsLeftAloneAndRestrictedBoxesIgnoreClicks) {
    // 0.5 is none of the values the boxes produce (0, 1, 2), so any write would show.
    game->游戏属性_游戏速度 = 0.5f;
    ui->选项_加速->事件_点击();
    frame();
    EXPECT_FALSE(ui->选项_加速->状态_选中);
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 0.5f);
    ui->选项_加速->属性_战斗开始可用 = false;  // an unrestricted box flips at any time
    ui->选项_加速->事件_点击();
    frame();
    EXPECT_TRUE(ui->选项_加速->状态_选中);
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 0.5f);
}

TEST_F(Options, StartingTheBattleSetsSpeedOneAndHidesTheChoiceScreen) {
    engine::GameObject* choice = scene.createObject("选卡界面");
    ui->UI_选卡界面 = choice;
    // Starts from 0, and no frame is run before the checks, so the 1 must come from the start
    // event itself.
    game->游戏属性_游戏速度 = 0;
    ui->事件_开始战斗();
    EXPECT_TRUE(ui->状态_开始战斗);
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 1);
    EXPECT_FALSE(choice->activeSelf());
}

TEST_F(Options, TheSelectionShowsItsHighlightAndMask) {
    Data_UI_选项框* box = ui->选项_暂停.get();
    box->事件_更改选中状态(true);
    EXPECT_TRUE(box->UI_图像_选择显示->gameObject().activeSelf());
    EXPECT_TRUE(box->UI_图像_选择遮罩->gameObject().activeSelf());
    box->事件_更改选中状态(false);
    EXPECT_FALSE(box->UI_图像_选择显示->gameObject().activeSelf());
    EXPECT_FALSE(box->UI_图像_选择遮罩->gameObject().activeSelf());
}

TEST_F(Options, TheMenuBoxAsksForThePauseAdvertAndOpensAndClosesTheMenuBar) {
    Data_UI_选项框* menu = ui->选项_菜单.get();
    menu->事件_打开菜单栏();
    EXPECT_TRUE(menuBar->activeSelf());
    EXPECT_TRUE(menu->状态_选中);
    menu->事件_打开菜单栏();
    EXPECT_FALSE(menuBar->activeSelf());
    EXPECT_FALSE(menu->状态_选中);
    // Closing asks as well as opening, hence two requests for the two calls.
    EXPECT_EQ(ads.count(AdOccasion::Pause), 2);
}

}  // namespace
}  // namespace cards_ui_test
