/*
 * Checks what clicking and using a card does to the purse, the cooldowns, the slots, the units and
 * the sandbox fields. A typical case builds its cards with the fixture, selects one with 事件_点击 and
 * then calls 事件_使用 with a world point and the list of units standing there, which bypasses pointer
 * and board; the last case goes through both. The manager holds the state the cards share, namely
 * the held card, the last used card and the purse, so the order of clicks within a case matters.
 * Nothing advances unless a case runs frames or steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/map_cell.h"
#include "card_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace cards_ui_test {
namespace {

using game::卡牌框类型;

// --- cooldown --------------------------------------------------------------

struct CooldownCase {
    float speed;
    // Turned into frames at 60 per second.
    float seconds;  // of scaled frame time
    float progress;
};

// CardScene is already a gtest fixture, so the parameter comes in through WithParamInterface and
// not through TestWithParam, which would add a second Test base.
class CardCooldown : public CardScene, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CardCooldown, ProgressRunsOnScaledTimeTimesGameSpeedUpToTheLimit) {
    const CooldownCase c = GetParam();
    Data_UI_卡牌* k = battleCard("豌豆射手", "测试豌豆射手");
    k->属性_冷却 = 0;
    game->游戏属性_游戏速度 = c.speed;
    // Rounding instead of truncating keeps a float error from costing a frame: 4.9 s has to give
    // 294 steps.
    steps(static_cast<int>(std::lround(c.seconds * 60)));
    // At speed 2 a single frame adds about 0.033, so the tolerance lets float error pass but not a
    // missing frame.
    EXPECT_NEAR(k->属性_冷却, c.progress, 0.02f);
}

// Progress is seconds times speed: 4.9 s at speed 2 gives 9.8, just short of the limit of 10, and
// 8 s would give 16 without the cap.
INSTANTIATE_TEST_SUITE_P(Speeds, CardCooldown,
                         ::testing::Values(CooldownCase{2, 4.9f, 9.8f},   // limit 10 at speed 2: not yet...
                                           CooldownCase{2, 5.0f, 10.0f},  // ...ready after 5 s
                                           CooldownCase{2, 8.0f, 10.0f},  // capped at the limit
                                           CooldownCase{1, 5.0f, 5.0f},
                                           CooldownCase{0, 30.0f, 0.0f}));  // frozen

TEST_F(CardScene, OnlyBattleCardsCoolDown) {
    // A slot in the carried frame is not yet a battle card, so a second of steps leaves its
    // progress at 0 despite the limit.
    Data_UI_卡牌* k = slot("卡槽");
    k->属性_冷却_上限 = 10;
    steps(60);
    EXPECT_EQ(k->属性_冷却, 0);
}

// --- display -----------------------------------------------------------------

// Held, usable, unaffordable and cooling look different by shape: the gold
// frame (and lift), nothing, the grey hatching, the dark cooldown shutter.
TEST_F(CardScene, HeldUsableUnaffordableAndCoolingCardsHaveFourLooksAndAnEmptySlotShowsNoCooldown) {
    Data_UI_卡牌* ready = battleCard("就绪", "测试豌豆射手", 类型_卡牌类型::种植, 100, 10);
    Data_UI_卡牌* cooling = battleCard("冷却中", "测试豌豆射手", 类型_卡牌类型::种植, 100, 10);
    // 2.5 of 10 is a quarter done, so the shutter is expected to cover the other 0.75.
    cooling->属性_冷却 = 2.5f;
    // Costs more than the 1000 sun of the fixture, while its cooldown is complete, so only the
    // price can cause the hatching.
    Data_UI_卡牌* dear = battleCard("太贵", "测试豌豆射手", 类型_卡牌类型::种植, 2000, 10);
    Data_UI_卡牌* held = battleCard("手持", "测试豌豆射手", 类型_卡牌类型::种植, 100, 10);
    Data_UI_卡牌* empty = slot("空槽");
    // Becomes a battle card with no unit and a cooldown limit of 0, the case where progress
    // divided by limit would be 0 / 0.
    empty->设置_战斗卡牌();
    // With the speed at 0 the frame below adds no progress, so the cooling card stays at exactly
    // 2.5.
    game->游戏属性_游戏速度 = 0;
    held->事件_点击();
    frame();

    // One row per card: whether the hatching and the gold frame show, and how much of the card the
    // shutter covers.
    struct Look {
        const char* name;
        Data_UI_卡牌* card;
        bool hatched, framed;
        float shutter;
    } looks[] = {
        {"usable", ready, false, false, 0},
        {"cooling", cooling, false, false, 0.75f},
        {"unaffordable", dear, true, false, 0},
        {"held", held, false, true, 0},
        {"empty slot", empty, false, false, 0},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(shown(l.card->UI_图像_选择遮罩), l.hatched) << l.name;
        EXPECT_EQ(shown(l.card->UI_图像_选择显示), l.framed) << l.name;
        EXPECT_FLOAT_EQ(l.card->UI_图像_冷却遮罩->fillAmount, l.shutter) << l.name;
    }
    EXPECT_EQ(dear->UI_阳光花费显示->text, "2000");
    EXPECT_EQ(dear->UI_阳光花费显示->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ready->UI_阳光花费显示->color, (engine::Color{1, 1, 1, 1}));
    // A cost of 0 has no row: the sun cost shows, the chlorophyll one (0) does not.
    EXPECT_TRUE(dear->UI_阳光花费显示->gameObject().activeSelf());
    // battleCard sets no chlorophyll cost, and the row was created active, so the display code
    // must have hidden it.
    EXPECT_FALSE(dear->UI_叶绿素花费显示->gameObject().activeSelf());
    EXPECT_TRUE(shown(ready->UI_图像_单位显示));

    // Limit 0: no division, no cooldown shown, nothing to pay.
    EXPECT_FALSE(std::isnan(empty->UI_图像_冷却遮罩->fillAmount));
    EXPECT_FALSE(shown(empty->UI_图像_单位显示));
    EXPECT_EQ(empty->UI_阳光花费显示->text, "");

    // A passive card shows no cost at all.
    ready->属性_无法使用 = true;
    // The new flag reaches the cost texts only when a frame updates the card.
    frame();
    EXPECT_EQ(ready->UI_阳光花费显示->text, "");
    EXPECT_EQ(ready->UI_叶绿素花费显示->text, "");
    EXPECT_FALSE(ready->UI_阳光花费显示->gameObject().activeSelf());
}

// --- selection -----------------------------------------------------------------

TEST_F(CardScene, ABattleCardIsSelectedByAClickAndDeselectedByTheNextOneButOnlyWhenReadyAndAffordable) {
    Data_UI_卡牌* a = battleCard("甲", "测试豌豆射手");
    Data_UI_卡牌* b = battleCard("乙", "测试豌豆射手");
    a->事件_点击();
    EXPECT_TRUE(a->状态_选中);
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), a);
    b->事件_点击();  // selecting another deselects the first
    EXPECT_FALSE(a->状态_选中);
    EXPECT_FALSE(shown(a->UI_图像_选择显示));
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), b);
    b->事件_点击();
    EXPECT_FALSE(b->状态_选中);
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), nullptr);

    // Three refusals follow, each with a single cause. Here it is the cooldown, 9.9 of 10.
    b->属性_冷却 = 9.9f;
    b->事件_点击();
    // One sun short of the price of 100, while the card itself is ready.
    ui->属性_阳光 = 99;
    a->事件_点击();
    a->属性_无法使用 = true;
    // The purse is filled again so that only the unusable flag can refuse the third click.
    ui->属性_阳光 = 1000;
    a->事件_点击();
    // Checked once for all three clicks: a card accepted by mistake would still be held here, as
    // no later click deselects it.
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), nullptr);
    EXPECT_FALSE(a->状态_选中 || b->状态_选中);
}

TEST_F(CardScene, TheShovelButtonClickedTwiceStaysHeldAndMarked) {
    Data_UI_卡牌* shovel = card("铲子");
    // This flag marks the standing shovel button. It has no template and is not a battle card, and
    // unlike a battle card it is not let go by a second click.
    shovel->属性_铲子 = true;
    shovel->属性_卡牌类型 = 类型_卡牌类型::铲除;
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手");
    plant->事件_点击();
    shovel->事件_点击();
    EXPECT_FALSE(plant->状态_选中);
    shovel->事件_点击();
    EXPECT_TRUE(shovel->状态_选中);
    EXPECT_TRUE(shown(shovel->UI_图像_选择显示));
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), shovel);
    // Deselecting a card that is not held leaves the held one alone.
    plant->事件_更改选中状态(false);
    // The plant lost its selection when the shovel was clicked, so this call must not clear the
    // manager's held card.
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), shovel);
}

// --- use ----------------------------------------------------------------------

TEST_F(CardScene, PlantingPaysRestartsTheCooldownPlacesTheUnitBelowTheCentreAndLetsGo) {
    Data_UI_卡牌* k = battleCard("豌豆射手", "测试豌豆射手", 类型_卡牌类型::种植, 100, 10);
    k->属性_叶绿素花费 = 5;
    // Exactly the price, so this also pins that an equal amount is enough.
    ui->属性_叶绿素 = 5;
    k->事件_点击();
    // The null list stands for a place where no units are known.
    Data_单位主属性* placed = k->事件_使用({2, 1}, nullptr);
    ASSERT_TRUE(placed);
    // The unit stands 0.3 below the given point: 1 - 0.3 = 0.7.
    EXPECT_EQ(placed->transform().position(), (engine::Vec2{2, 0.7f}));
    EXPECT_EQ(ui->属性_阳光, 900);
    EXPECT_EQ(ui->属性_叶绿素, 0);
    EXPECT_EQ(k->属性_冷却, 0);
    EXPECT_FALSE(k->状态_选中);
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), nullptr);
    EXPECT_EQ(ui->卡牌_上一张使用卡牌.get(), k);
}

TEST_F(CardScene, UsingAToolCardRestartsEveryToolCardOfTheFrameReadyOrNot) {
    Data_UI_卡牌* a = battleCard("工具甲", "测试铲除", 类型_卡牌类型::铲除, 0, 5);
    Data_UI_卡牌* b = battleCard("工具乙", "测试占位", 类型_卡牌类型::技能, 0, 30);
    Data_UI_卡牌* c = battleCard("工具丙", "测试占位", 类型_卡牌类型::技能, 0, 30);
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手");
    a->种族_工具 = b->种族_工具 = c->种族_工具 = true;
    // Still cooling at 12 of 30, yet it is sent back to 0 along with the ready tools.
    c->属性_冷却 = 12;
    a->事件_点击();
    a->事件_使用({0, 0}, nullptr);
    EXPECT_EQ(a->属性_冷却, 0);
    EXPECT_EQ(b->属性_冷却, 0);
    EXPECT_EQ(c->属性_冷却, 0);
    // The plant sits in the same frame but is no tool, so it keeps its full 10.
    EXPECT_EQ(plant->属性_冷却, 10);
    // A card that is no tool restarts only itself.
    plant->事件_点击();
    // Filled by hand, because the first use left it at 0 and a wrong restart could not be seen.
    b->属性_冷却 = 30;
    plant->事件_使用({0, 0}, nullptr);
    EXPECT_EQ(b->属性_冷却, 30);
}

TEST_F(CardScene, TheFreezerReadiesTheLastUsedCardAndBecomesTheLastUsedCardItself) {
    Data_UI_卡牌* slow = battleCard("慢卡", "测试豌豆射手", 类型_卡牌类型::种植, 100, 30);
    Data_UI_卡牌* freezer = battleCard("冰柜", "测试占位", 类型_卡牌类型::技能, 50, 60);
    // With this flag the click itself uses the card; there is no separate call to 事件_使用.
    freezer->属性_立即使用 = true;

    freezer->事件_点击();  // no last used card: nothing happens, nothing is paid
    EXPECT_EQ(ui->属性_阳光, 1000);
    EXPECT_EQ(freezer->属性_冷却, 60);

    slow->事件_点击();
    // This use makes the card the last used one, which is what the freezer acts on.
    slow->事件_使用({0, 0}, nullptr);
    // The freezer adds 15, which would make 41, so the result of 30 also checks the cap at the
    // limit.
    slow->属性_冷却 = 26;  // 4 s left
    ui->属性_阳光 = 1000;
    freezer->事件_点击();
    EXPECT_EQ(slow->属性_冷却, 30);
    EXPECT_EQ(freezer->属性_冷却, 0);
    EXPECT_EQ(ui->属性_阳光, 950);
    // Because the freezer takes this place itself, the steps below put the slow card back by hand
    // before each click.
    EXPECT_EQ(ui->卡牌_上一张使用卡牌.get(), freezer);
    EXPECT_FALSE(freezer->状态_选中);
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), nullptr);

    // With 20 s left it takes 15 off; a ready last card is not a target.
    ui->卡牌_上一张使用卡牌 = slow;
    // 10 of 30 leaves 20 s, and 10 + 15 = 25 stays below the limit.
    slow->属性_冷却 = 10;
    // The freezer's own cooldown restarted when it was used, so it has to be made ready before it
    // can be clicked again.
    freezer->属性_冷却 = 60;
    freezer->事件_点击();
    EXPECT_EQ(slow->属性_冷却, 25);
    freezer->属性_冷却 = 60;
    ui->卡牌_上一张使用卡牌 = slow;
    slow->属性_冷却 = 30;
    freezer->事件_点击();
    // Still at 60, so the freezer was not used: the last card was already complete.
    EXPECT_EQ(freezer->属性_冷却, 60);
}

TEST_F(CardScene, TheShovelRemovesEveryGroundUnitWithOneTemplateCopyEachAndIsNeverTheLastUsedCard) {
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手");
    plant->事件_点击();
    // Gives the manager a last used card, so the final check can tell that the shovel did not
    // replace it.
    plant->事件_使用({0, 0}, nullptr);
    Data_UI_卡牌* shovel = battleCard("铲子", "测试铲除", 类型_卡牌类型::铲除, 0, 5);
    Data_单位主属性* first = unit("甲", {3, 1});
    Data_单位主属性* second = unit("乙", {3, 1});
    Data_单位主属性* zombie = unit("僵尸", {3, 1}, false);
    // The second entry of the first unit is passed over once it is gone.
    const Data_UI_卡牌::单位列表 list{first, zombie, second, first};
    shovel->事件_点击();
    // Digging places no unit, so there is none to return.
    EXPECT_EQ(shovel->事件_使用({3, 1}, &list), nullptr);
    // The destroyed units are read here before any frame runs; adding a frame above could remove
    // the objects these pointers refer to.
    EXPECT_TRUE(first->gameObject().destroyed());
    EXPECT_TRUE(second->gameObject().destroyed());
    EXPECT_FALSE(zombie->gameObject().destroyed());
    const auto copies = live("测试铲除");
    // Four entries give two copies: one for each ground unit, none for the zombie and none for the
    // repeated entry.
    ASSERT_EQ(copies.size(), 2u);
    // The copies appear at the point itself, without the 0.3 drop that planted units get.
    for (auto* c : copies) EXPECT_EQ(c->transform().position(), (engine::Vec2{3, 1}));
    EXPECT_EQ(ui->卡牌_上一张使用卡牌.get(), plant);
}

TEST_F(CardScene, TheUpgradeReplacesALevelledPeaShooterAndKeepsItsExperience) {
    Data_UI_卡牌* upgrade = battleCard("豌豆战士", "测试豌豆战士", 类型_卡牌类型::升级, 150, 20);
    Data_单位主属性* shooter = unit("豌豆射手", {1, 1});
    shooter->经验_等级 = 1;
    shooter->经验_经验值 = 420;
    // Listed before the levelled one, so picking simply the first pea shooter would fail the test.
    Data_单位主属性* young = unit("豌豆射手", {1, 1});  // level 0 stays
    const Data_UI_卡牌::单位列表 list{young, shooter};
    upgrade->事件_点击();
    Data_单位主属性* warrior = upgrade->事件_使用({1, 1}, &list);
    ASSERT_TRUE(warrior);
    EXPECT_EQ(warrior->属性_名字, "豌豆战士");
    EXPECT_EQ(warrior->transform().position(), (engine::Vec2{1, 0.7f}));
    // The new unit takes over the exact value of the one it replaces.
    EXPECT_EQ(warrior->经验_经验值, 420);
    EXPECT_TRUE(shooter->gameObject().destroyed());
    EXPECT_FALSE(young->gameObject().destroyed());
    EXPECT_EQ(ui->属性_阳光, 850);
}

TEST_F(CardScene, EquipmentDressesOnlyTheFirstQualifyingUnitAndLinksThePieceToIt) {
    Data_UI_卡牌* mark = battleCard("印记卡", "绿叶印记", 类型_卡牌类型::装备, 25, 5);
    // Equipment is matched by this name, so it is set to the piece's name in place of the card's
    // own.
    mark->属性_单位名字 = "绿叶印记";
    Data_单位主属性* wearing = unit("已戴", {0, 0});
    // Already wears the same piece and comes first in the list, so it has to be passed over.
    wearing->装备_名字 = "绿叶印记";
    Data_单位主属性* first = unit("甲", {0, 0});
    Data_单位主属性* second = unit("乙", {0, 0});
    const Data_UI_卡牌::单位列表 list{wearing, first, second};
    mark->事件_点击();
    mark->事件_使用({0, 1}, &list);
    EXPECT_EQ(first->装备_名字, "绿叶印记");
    EXPECT_EQ(second->装备_名字, "");
    const auto pieces = live("绿叶印记");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->transform().position(), (engine::Vec2{0, 0.7f}));
    // The piece must point back at its wearer, not just lend the unit its name.
    EXPECT_EQ(pieces[0]->getComponent<测试装备记录>()->Data_主属性.get(), first);
}

// --- catalogue and slots ---------------------------------------------------------

TEST_F(CardScene, ChosenCardsFillTheFirstFreeSlotsInOrderAndAReturnedSlotIsFilledNext) {
    // Created in this order in the catalogue, so their link numbers are 0 to 3. There is one more
    // card than there are slots.
    Data_UI_卡牌* cards[] = {catalogueCard("甲", 卡牌框类型::植物), catalogueCard("乙", 卡牌框类型::升级), catalogueCard("丙", 卡牌框类型::技能), catalogueCard("丁", 卡牌框类型::装备)};
    Data_UI_卡牌* slots[] = {slot("槽1"), slot("槽2"), slot("槽3")};
    for (int i = 0; i < 3; ++i) cards[i]->事件_点击();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cards[i]->状态_选中);
        EXPECT_EQ(slots[i]->属性_单位名字, cards[i]->属性_单位名字);
        EXPECT_EQ(slots[i]->属性_关联卡牌编号, i);
    }
    // The slot's picture follows the frame type of the chosen card: 5 for plants, 9 for upgrades,
    // 13 for skills and 14 for equipment.
    EXPECT_EQ(frameOf(slots[0]), "框5");
    EXPECT_EQ(frameOf(slots[1]), "框9");
    EXPECT_EQ(frameOf(slots[2]), "框13");
    // What is copied, and what is not.
    EXPECT_EQ(slots[0]->属性_阳光花费, 75);
    EXPECT_EQ(slots[0]->属性_冷却_上限, 7.5f);
    EXPECT_EQ(slots[0]->地形适性_雪地, 2);
    EXPECT_TRUE(slots[0]->种族_工具);
    EXPECT_EQ(slots[0]->属性_阵营, 1);
    // The slot shows the right picture, but the type behind it is not copied.
    EXPECT_EQ(slots[0]->属性_卡牌框图像类型, 卡牌框类型::无);

    cards[3]->事件_点击();  // no free slot: nothing happens
    EXPECT_FALSE(cards[3]->状态_选中);

    slots[1]->事件_点击();  // return the second slot
    EXPECT_FALSE(cards[1]->状态_选中);
    EXPECT_FALSE(slots[1]->属性_单位);
    EXPECT_EQ(slots[1]->属性_单位名字, "");
    EXPECT_EQ(slots[1]->属性_阳光花费, 0);
    EXPECT_EQ(slots[1]->属性_冷却_上限, 0);
    // -1 means that no catalogue card is linked; 0 would be the first card.
    EXPECT_EQ(slots[1]->属性_关联卡牌编号, -1);
    // An emptied slot goes back to its own blank frame picture.
    EXPECT_EQ(frameOf(slots[1]), "框16");

    // The middle slot is the only free one, so the fourth card lands there and not at the end.
    cards[3]->事件_点击();
    EXPECT_EQ(slots[1]->属性_单位名字, "丁");
    EXPECT_EQ(slots[1]->属性_关联卡牌编号, 3);
    EXPECT_EQ(frameOf(slots[1]), "框14");

    // Clicking a chosen catalogue card returns its own slot.
    cards[0]->事件_点击();
    EXPECT_FALSE(cards[0]->状态_选中);
    EXPECT_FALSE(slots[0]->属性_单位);
    // Only the slot linked to the clicked card is emptied; its neighbour keeps its card.
    EXPECT_EQ(slots[1]->属性_单位名字, "丁");
}

TEST_F(CardScene, ReturningACardOfASharedTemplateReturnsItsOwnSlot) {
    Data_UI_卡牌* a = catalogueCard("甲");
    Data_UI_卡牌* b = catalogueCard("乙");  // the same template as 甲
    Data_UI_卡牌* s1 = slot("槽1");
    Data_UI_卡牌* s2 = slot("槽2");
    a->事件_点击();
    b->事件_点击();
    // Matching by template would find slot 1 first and return the wrong card; the link number
    // leads to slot 2.
    b->事件_点击();
    EXPECT_TRUE(a->状态_选中);
    EXPECT_FALSE(b->状态_选中);
    EXPECT_EQ(s1->属性_单位名字, "甲");
    EXPECT_FALSE(s2->属性_单位);
}

TEST_F(CardScene, StartingTheBattleTurnsTheSlotsIntoBattleCardsThatCanNoLongerBeReturned) {
    Data_UI_卡牌* c = catalogueCard("甲");
    Data_UI_卡牌* s = slot("槽1");
    c->事件_点击();
    ui->事件_开始战斗();
    EXPECT_TRUE(s->属性_战斗卡牌框);
    EXPECT_FALSE(s->属性_携带卡牌框);
    // Completes the cooldown by hand, so the click below is not refused for being too early.
    s->属性_冷却 = s->属性_冷却_上限;
    // Before the battle this click would have emptied the slot; now it selects the card.
    s->事件_点击();
    EXPECT_TRUE(s->状态_选中);
    EXPECT_EQ(s->属性_单位名字, "甲");
}

// --- intro ------------------------------------------------------------------------

TEST_F(CardScene, TheIntroPanelShowsTheCardWithEveryLineInEnglish) {
    // Switches the intro to English, so the fields ending in _En are expected in place of the
    // Chinese ones.
    settings.setInt("设置_英语", 1);
    Data_UI_卡牌* c = catalogueCard("豌豆射手");
    c->卡牌介绍_名字_En = "Pea Shooter";
    c->卡牌介绍_种族 = "豌豆";
    c->卡牌介绍_种族_En = "Pea";
    c->卡牌介绍_伤害 = "物理";
    c->卡牌介绍_伤害_En = "Physical";
    c->卡牌介绍_简介 = "发射豌豆。";
    c->卡牌介绍_简介_En = "Shoots peas.";
    // These lines have no English twin. They hold a Chinese label, a short code and a value, and
    // the panel turns them into an English label with the value.
    c->卡牌介绍_生命值 = "生命 HP 300";
    c->卡牌介绍_冷却 = "冷却 CD 7.5s";
    c->卡牌介绍_护甲 = "护甲 ARM -";
    // Gives the click a free slot, without which the card could not also become chosen.
    slot("槽1");
    frame();  // the card starts
    c->事件_点击();
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_EQ(ui->卡牌介绍_名字->text, "Pea Shooter");
    EXPECT_EQ(ui->卡牌介绍_种族->text, "Pea");
    EXPECT_EQ(ui->卡牌介绍_伤害->text, "Physical");
    EXPECT_EQ(ui->卡牌介绍_简介->text, "Shoots peas.");
    EXPECT_EQ(ui->卡牌介绍_生命值->text, "Health 300");
    EXPECT_EQ(ui->卡牌介绍_冷却->text, "Cooldown 7.5s");
    EXPECT_EQ(ui->卡牌介绍_护甲->text, "");  // does not apply: not shown
    EXPECT_TRUE(c->状态_选中);               // the same click also chose it
}

TEST_F(CardScene, InChineseTheIntroLinesKeepTheirChineseLabelOnly) {
    // With no language set, the Chinese label stays and only the short code goes: 生命 HP 300
    // becomes 生命 300.
    Data_UI_卡牌* c = catalogueCard("豌豆射手");
    c->卡牌介绍_生命值 = "生命 HP 300";
    c->卡牌介绍_攻速 = "攻速 SPD 1.4s";
    frame();
    // There is no slot in this scene, so the panel is filled even when the card has nowhere to go.
    c->事件_点击();
    EXPECT_EQ(ui->卡牌介绍_生命值->text, "生命 300");
    EXPECT_EQ(ui->卡牌介绍_攻速->text, "攻速 1.4s");
}

// --- sandbox ------------------------------------------------------------------------

TEST_F(CardScene, SandboxSelectionFillsTheFieldsFromTheTemplateAndDeselectionClearsThem) {
    sandbox();
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手");
    Data_UI_卡牌* skill = battleCard("钉耙", "测试技能", 类型_卡牌类型::技能);
    plant->事件_点击();
    // Read from the plant's template; the values it does not set show as 0.
    EXPECT_EQ(sandboxTexts(), (std::vector<std::string>{"300", "2", "0", "0", "20", "0"}));
    skill->事件_点击();
    // The skill record has no health or defence, so those fields are emptied and the plant's
    // numbers do not linger.
    EXPECT_EQ(sandboxTexts(), (std::vector<std::string>{"", "", "", "", "40", "0"}));
    skill->事件_点击();
    EXPECT_EQ(sandboxTexts(), (std::vector<std::string>(6, "")));
}

TEST_F(CardScene, SandboxUsesApplyTheFieldsEachOnItsOwnAndKeepTheCardHeld) {
    sandbox();
    // At 600 a use, the purse of 1000 pays for the first and not for the second.
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手", 类型_卡牌类型::种植, 600, 10);
    plant->事件_点击();
    // Only the first toggle of each pair is touched; camp 2 and facing left follow from its being
    // off.
    ui->沙盒_选项框_阵营1->setIsOn(false);
    ui->沙盒_选项框_方向右->setIsOn(false);
    ui->沙盒_输入框_生命值->setText("1234.5");
    ui->沙盒_输入框_防御->setText("");  // empty: the template's value
    // The player replaces the filled-in 20 by 55, then by a lone "-": the
    // field refuses it and goes back to 55 in red; neither number is applied.
    ui->沙盒_输入框_攻击力->setText("55");
    // The two backspaces below delete both digits of 55, so the minus sign is all that is left
    // when editing ends.
    ui->沙盒_输入框_攻击力->beginEdit();
    ui->沙盒_输入框_攻击力->backspace();
    ui->沙盒_输入框_攻击力->backspace();
    ui->沙盒_输入框_攻击力->insertText("-");
    ui->沙盒_输入框_攻击力->endEdit(true);
    ASSERT_EQ(ui->沙盒_输入框_攻击力->text, "55");
    ui->沙盒_输入框_经验值->setText("310");
    Data_单位主属性* a = plant->事件_使用({0, 0}, nullptr);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->判断_阵营, 2);
    EXPECT_EQ(a->移动_前进方向, -1);
    EXPECT_EQ(a->抗性_生命值_上限, 1234.5f);
    // The typed health sets the current value as well as the maximum, so the unit starts at full
    // health.
    EXPECT_EQ(a->抗性_生命值, 1234.5f);
    EXPECT_EQ(a->抗性_护甲, 2);
    EXPECT_EQ(a->攻击_伤害, 20);
    EXPECT_TRUE(ui->沙盒_输入框_攻击力->invalid());
    EXPECT_EQ(a->经验_经验值, 310);
    // Held for the next tap, without a new test: the purse may go below zero.
    EXPECT_TRUE(plant->状态_选中);
    EXPECT_EQ(ui->卡牌_选中卡牌.get(), plant);
    // Used again without another click, because in the sandbox the first use did not let go of the
    // card.
    ASSERT_TRUE(plant->事件_使用({0, 0}, nullptr));
    // 1000 - 2 * 600 = -200.
    EXPECT_EQ(ui->属性_阳光, -200);
}

TEST_F(CardScene, ASandboxHealthHoldingTextOrNoLifeIsIgnoredAndShownInvalid) {
    sandbox();
    // Replaces the decimal field with one of the Standard type, so that plain words can be entered
    // as well.
    ui->沙盒_输入框_生命值 = inputField("文字框", engine::InputField::ContentType::Standard);
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手");
    plant->事件_点击();
    // A plant of health 0 or below would be paid for and die at once.
    for (const char* text : {"很多", "0", "-5"}) {
        SCOPED_TRACE(text);
        // Clears the mark left by the round before, so each text has to be found invalid by
        // itself.
        ui->沙盒_输入框_生命值->setInvalid(false);
        ui->沙盒_输入框_生命值->setText(text);
        Data_单位主属性* a = plant->事件_使用({0, 0}, nullptr);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->抗性_生命值_上限, 300);
        EXPECT_EQ(a->抗性_生命值, 300);
        EXPECT_TRUE(ui->沙盒_输入框_生命值->invalid());
    }
}

TEST_F(CardScene, ASandboxSkillTakesCampFacingAndAttackFromTheControls) {
    sandbox();
    Data_UI_卡牌* skill = battleCard("钉耙", "测试技能", 类型_卡牌类型::技能);
    skill->事件_点击();
    ui->沙盒_选项框_阵营2->setIsOn(true);
    ui->沙盒_选项框_阵营1->setIsOn(false);
    ui->沙盒_选项框_方向右->setIsOn(false);
    ui->沙盒_输入框_攻击力->setText("75");
    skill->事件_使用({1, 1}, nullptr);
    // The placed object carries a skill record and no unit record, so it is looked up by its
    // template name.
    const auto placed = live("测试技能");
    ASSERT_EQ(placed.size(), 1u);
    const auto* record = placed[0]->getComponent<测试技能记录>();
    EXPECT_EQ(placed[0]->transform().position(), (engine::Vec2{1, 0.7f}));
    EXPECT_EQ(record->判断_阵营, 2);
    EXPECT_EQ(record->移动_前进方向, -1);
    // The typed 75 replaces the 40 of the template.
    EXPECT_EQ(record->攻击_伤害, 75);
}

// --- through the pointer ---------------------------------------------------------

class CardOnCell : public CardScene {
protected:
    void SetUp() override {
        CardScene::SetUp();
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* o = scene.createObject("格子");
        o->setTag("地图格子");
        o->transform().setPosition({-2, 1});
        auto* v = o->addComponent<engine::BoxVolume>();
        // Centred on (-2, 1), this reaches from 0.125 to 1.875 in height, so the taps at 1.3 fall
        // inside it.
        v->size = {1.6f, 1.75f};
        v->isStatic = true;
        cell = o->addComponent<game::Data_地图格子>();
        cell->地形_土地 = cell->属性_允许地面单位 = true;
    }
    // Press and release come in separate frames, as with a real finger.
    void tap(engine::Vec2 world) {
        const engine::Vec2 p = screenOf(world);
        frame({move(p), down(p)});
        frame({up(p)});
    }
    game::Data_地图格子* cell = nullptr;
};

TEST_F(CardOnCell, ATapOnACellPlantsTheHeldCardThereAndASecondTapFindsTheCellTaken) {
    sandbox();  // the card stays held between taps
    Data_UI_卡牌* plant = battleCard("豌豆射手", "测试豌豆射手");
    frame();
    plant->事件_点击();
    tap({-2, 1.3f});
    auto placed = live("测试豌豆射手");
    ASSERT_EQ(placed.size(), 1u);
    // The tap was at height 1.3, but the plant stands 0.3 below the cell's centre at 1, so the
    // cell and not the finger sets the place.
    EXPECT_EQ(placed[0]->transform().position(), (engine::Vec2{-2, 0.7f}));
    EXPECT_EQ(cell->属性_存在单位.size(), 1u);
    // In the very next frame, before the physics has reported the new unit.
    const engine::Vec2 p = screenOf({-2, 1.3f});
    // Press and release share one frame here; tap() would run two and give the physics time to
    // report the plant.
    frame({down(p), up(p)});
    EXPECT_EQ(live("测试豌豆射手").size(), 1u);
    steps(3);  // the physics reports it too: still listed once
    // The plant was listed once on planting and is reported again by the physics, so the cell must
    // not add it twice.
    EXPECT_EQ(cell->属性_存在单位.size(), 1u);
}

}  // namespace
}  // namespace cards_ui_test
