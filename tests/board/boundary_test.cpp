/*
 * Checks the two volumes at the edges of the board by placing units inside them and stepping the
 * scene until the overlap is reported. The defeat volume reacts to camp 2 only: it sets the defeat
 * state, shows the screen, asks for one advert and stops the game speed. The destroying volume
 * removes what enters it, taking the whole unit when only a child's volume touches.
 */
#include <gtest/gtest.h>

#include "board/defeat_boundary.h"
#include "board/destroy_boundary.h"
#include "board_fixture.h"

namespace board_test {
namespace {

using engine::AdOccasion;
using game::Data_失败边界;
using game::Data_边界销毁;

class DefeatBoundary : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        piece<Data_失败边界>("失败边界", {-10, 0}, {1, 12});
        defeatScreen = scene.createObject("失败界面");
        defeatScreen->setActive(false);
        ui->UI_失败界面 = defeatScreen;
    }
    engine::GameObject* defeatScreen = nullptr;
};

TEST_F(DefeatBoundary, ACampTwoUnitLosesTheBattleAndTheSpeedStaysZero) {
    ui->状态_开始战斗 = true;
    // The boundary spans x from -10.5 to -9.5, so a unit centred at -9.8 overlaps it from the
    // start.
    unit("僵尸", {-9.8f, 0}, 2);
    steps(2);
    EXPECT_TRUE(ui->状态_失败);
    EXPECT_TRUE(defeatScreen->activeSelf());
    EXPECT_EQ(ads.count(AdOccasion::EndOfBattle), 1);
    // The battle is marked as started, so these extra steps show that nothing puts the speed back
    // above 0.
    steps(2);
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 0);
}

TEST_F(DefeatBoundary, ACampOneUnitChangesNothing) {
    unit("豌豆射手", {-9.8f, 0}, 1);
    steps(3);
    EXPECT_FALSE(ui->状态_失败);
    EXPECT_FALSE(defeatScreen->activeSelf());
    EXPECT_TRUE(ads.shown().empty());
    EXPECT_FLOAT_EQ(game->游戏属性_游戏速度, 1);
}

TEST_F(DefeatBoundary, FurtherZombiesAskForNoFurtherAdvert) {
    unit("僵尸1", {-9.8f, 2}, 2);
    steps(2);
    // It enters after the defeat is already set, four units from the first, and must not trigger
    // the advert again.
    unit("僵尸2", {-9.8f, -2}, 2);
    steps(2);
    EXPECT_TRUE(ui->状态_失败);
    EXPECT_EQ(ads.count(AdOccasion::EndOfBattle), 1);
}

class DestroyBoundary : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        piece<Data_边界销毁>("边界", {14, 0}, {2, 30});
    }
};

TEST_F(DestroyBoundary, DestroysWhateverEntersAndAUnitWholeWhenAPartEnters) {
    engine::GameObject* pea = scene.createObject("豌豆");
    pea->transform().setPosition({14, 1});
    pea->addComponent<engine::BoxVolume>();
    Data_单位主属性* zombie = unit("僵尸", {14, -1});
    // A unit whose only volume sits on a child (its tap volume).
    engine::GameObject* body = scene.createObject("僵尸2");
    body->transform().setPosition({14, 3});
    body->addComponent<Data_单位主属性>()->判断_阵营 = 2;
    engine::GameObject* tap = scene.createObject("点击", &body->transform());
    tap->addComponent<engine::BoxVolume>();
    engine::GameObject* bystander = scene.createObject("路人");
    bystander->transform().setPosition({0, 0});
    bystander->addComponent<engine::BoxVolume>();
    // An ObjectRef turns false once its object is gone, so the results are read without touching
    // dangling pointers.
    engine::ObjectRef peaRef(pea), zombieRef(&zombie->gameObject()), bodyRef(body), bystanderRef(bystander);
    steps(2);
    EXPECT_FALSE(peaRef);
    EXPECT_FALSE(zombieRef);
    EXPECT_FALSE(bodyRef);
    EXPECT_TRUE(bystanderRef);
}

}  // namespace
}  // namespace board_test
