// The catalogue box lays out whatever cards the scene lists: the ones the
// filter tab lets through, in reading order, a page at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "card_fixture.h"
#include "cards_ui/card_catalogue.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "tests/headless_app.h"

namespace cards_ui_test {
namespace {

using game::Data_UI_卡牌目录;
using game::卡牌筛选类型;

class CardCatalogue : public CardScene {
protected:
    void SetUp() override {
        CardScene::SetUp();
        engine::Scene::ConstructionScope scope(scene);
        auto* box = catalogue->addComponent<engine::Widget>();
        box->anchorMin = box->anchorMax = box->pivot = {0, 0};
        box->size = {680, 244};  // six columns, two rows of 88 x 108 cards
        layout = catalogue->addComponent<Data_UI_卡牌目录>();
        pager = scene.createObject("翻页");
        empty = scene.createObject("空提示");
        layout->UI_翻页 = pager;
        back = scene.createObject("上一页", &pager->transform())->addComponent<engine::Button>();
        next = scene.createObject("下一页", &pager->transform())->addComponent<engine::Button>();
        layout->UI_上一页 = back;
        layout->UI_下一页 = next;
        layout->UI_页码 = scene.createObject("页码", &pager->transform())->addComponent<engine::Text>();
        layout->UI_空提示 = empty;
    }
    // Cards of the given types, named by their place in the list.
    std::vector<Data_UI_卡牌*> cards(const std::vector<类型_卡牌类型>& types) {
        std::vector<Data_UI_卡牌*> out;
        for (类型_卡牌类型 t : types) {
            out.push_back(catalogueCard("卡" + std::to_string(out.size())));
            out.back()->属性_卡牌类型 = t;
        }
        return out;
    }
    static std::vector<int> shownIndexes(const std::vector<Data_UI_卡牌*>& all) {
        std::vector<int> out;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    static engine::Vec2 at(const Data_UI_卡牌* k) { return k->gameObject().getComponent<engine::Widget>()->anchoredPosition; }
    std::string pageText() const { return layout->UI_页码->text; }

    Data_UI_卡牌目录* layout = nullptr;
    engine::GameObject* pager = nullptr;
    engine::Button* back = nullptr;
    engine::Button* next = nullptr;
    engine::GameObject* empty = nullptr;
};

TEST_F(CardCatalogue, TwentyFiveCardsFillPagesOfTwelveInReadingOrder) {
    const std::vector<Data_UI_卡牌*> all = cards(std::vector<类型_卡牌类型>(25, 类型_卡牌类型::种植));
    layout->更新_排布();
    EXPECT_EQ(layout->判断_列数(), 6);
    EXPECT_EQ(layout->判断_每页数量(), 12);
    EXPECT_EQ(layout->判断_页数(), 3);
    EXPECT_EQ(shownIndexes(all), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(at(all[0]), engine::Vec2(0, 0));
    EXPECT_EQ(at(all[5]), engine::Vec2(5 * 112, 0));
    EXPECT_EQ(at(all[6]), engine::Vec2(0, 122));
    EXPECT_EQ(at(all[11]), engine::Vec2(5 * 112, 122));
    EXPECT_TRUE(pager->activeSelf());
    EXPECT_EQ(pageText(), "1 / 3");
    EXPECT_FALSE(back->interactable);  // nothing before the first page
    EXPECT_TRUE(next->interactable);

    // The next page starts again at the top-left; the last page holds the rest.
    layout->事件_下一页();
    EXPECT_EQ(shownIndexes(all), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(at(all[12]), engine::Vec2(0, 0));
    layout->事件_下一页();
    layout->事件_下一页();  // stops at the last page
    EXPECT_EQ(shownIndexes(all), (std::vector<int>{24}));
    EXPECT_EQ(pageText(), "3 / 3");
    EXPECT_TRUE(back->interactable);
    EXPECT_FALSE(next->interactable);  // nothing after the last
    layout->事件_上一页();
    layout->事件_上一页();
    layout->事件_上一页();  // and at the first
    EXPECT_EQ(layout->状态_页码, 0);
    EXPECT_EQ(shownIndexes(all).front(), 0);
}

TEST_F(CardCatalogue, AFilterTabShowsItsCardsFromTheFirstPage) {
    using T = 类型_卡牌类型;
    std::vector<T> types;
    for (int i = 0; i < 14; ++i) types.push_back(T::种植);
    types.insert(types.end(), {T::升级, T::铲除, T::技能, T::技能, T::升级});
    const std::vector<Data_UI_卡牌*> all = cards(types);
    layout->更新_排布();
    layout->事件_下一页();
    ASSERT_EQ(layout->状态_页码, 1);

    const struct {
        卡牌筛选类型 filter;
        std::vector<int> shown;
    } kCases[] = {
        {卡牌筛选类型::升级, {14, 18}},
        {卡牌筛选类型::技能, {15, 16, 17}},  // the shovel goes with the skills
        {卡牌筛选类型::装备, {}},
        {卡牌筛选类型::植物, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {卡牌筛选类型::全部, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : kCases) {
        ui->卡牌筛选_当前类型 = c.filter;
        layout->更新_排布();
        EXPECT_EQ(shownIndexes(all), c.shown) << static_cast<int>(c.filter);
        EXPECT_EQ(layout->状态_页码, 0) << static_cast<int>(c.filter);
        EXPECT_EQ(empty->activeSelf(), c.shown.empty()) << static_cast<int>(c.filter);
        EXPECT_EQ(pager->activeSelf(), c.filter == 卡牌筛选类型::植物 || c.filter == 卡牌筛选类型::全部) << static_cast<int>(c.filter);
        if (!c.shown.empty()) {
            EXPECT_EQ(at(all[static_cast<size_t>(c.shown.front())]), engine::Vec2(0, 0));
        }
    }
}

// A slot remembers its card by its place among all the box's cards, hidden
// ones included: choosing a card on a later page and returning it unmarks it.
TEST_F(CardCatalogue, ACardChosenOnALaterPageIsReturnedToItself) {
    const std::vector<Data_UI_卡牌*> all = cards(std::vector<类型_卡牌类型>(15, 类型_卡牌类型::种植));
    Data_UI_卡牌* carriedSlot = slot("卡槽1");
    layout->更新_排布();
    layout->事件_下一页();
    all[13]->事件_点击();
    ASSERT_TRUE(all[13]->状态_选中);
    EXPECT_EQ(carriedSlot->属性_关联卡牌编号, 13);
    layout->事件_上一页();
    carriedSlot->事件_点击();
    EXPECT_FALSE(all[13]->状态_选中);
    EXPECT_FALSE(carriedSlot->属性_单位);
}

// The battle screen with two dozen cards, as a phone shows it (640 x 360 is
// half the logical screen): every card and page button is at least 44 CSS px
// on its smaller side, inside the panel, clear of the others, and a tap on
// the next-page button and then on a card there chooses that card.
TEST(CardCatalogueScreen, TwoDozenCardsAreTappableAtPhoneSize) {
    game::registerClasses();
    engine::Application app(test_support::headlessOptions("战斗", "catalogue"));
    ASSERT_EQ(app.start(), 0);
    ASSERT_TRUE(app.frame());
    engine::GameObject* box = app.scene()->find("画布/选卡界面/选卡面板/选择卡牌框");
    ASSERT_TRUE(box);
    std::vector<engine::GameObject*> added;
    while (box->transform().children().size() < 24) {
        engine::Scene::ConstructionScope scope(*app.scene());
        added.push_back(engine::instantiate("卡牌_豌豆射手", {}, 0, &box->transform()));
        ASSERT_TRUE(added.back());
        added.back()->setName("加" + std::to_string(added.size()));
    }
    // One frame lays the cards out, the next one's widget pass measures them.
    ASSERT_TRUE(app.frame());
    ASSERT_TRUE(app.frame());

    const auto rectOf = [&](engine::GameObject* g) { return g->getComponent<engine::Widget>()->canvasRect(); };
    const engine::UiRect panel = rectOf(app.scene()->find("画布/选卡界面/选卡面板"));
    const auto tap = [&](engine::GameObject* g) {
        test_support::queueTap(app, rectOf(g).center());
        ASSERT_TRUE(app.frame());
    };
    const auto checkShown = [&](const char* page) {
        std::vector<engine::UiRect> rects;
        for (engine::Transform* t : box->transform().children())
            if (t->gameObject().activeInHierarchy()) rects.push_back(rectOf(&t->gameObject()));
        for (const char* button : {"画布/选卡界面/选卡面板/翻页/上一页", "画布/选卡界面/选卡面板/翻页/下一页", "画布/选卡界面/选卡面板/开始战斗"}) {
            engine::GameObject* b = app.scene()->find(button);
            EXPECT_TRUE(b && b->activeInHierarchy()) << button;
            if (b) rects.push_back(rectOf(b));
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            const engine::UiRect& r = rects[i];
            EXPECT_GE(std::min(r.w, r.h) / 2, 44) << page << " #" << i;
            EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.right() <= panel.right() && r.bottom() <= panel.bottom()) << page << " #" << i;
            for (size_t j = 0; j < i; ++j) {
                const engine::UiRect& s = rects[j];
                EXPECT_FALSE(r.x < s.right() && s.x < r.right() && r.y < s.bottom() && s.y < r.bottom()) << page << " #" << i << " overlaps #" << j;
            }
        }
        return rects.size() - 3;  // cards shown
    };
    EXPECT_EQ(checkShown("page 1"), 12u);
    EXPECT_FALSE(added.back()->activeInHierarchy());
    tap(app.scene()->find("画布/选卡界面/选卡面板/翻页/下一页"));
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(checkShown("page 2"), 12u);
    ASSERT_TRUE(added.back()->activeInHierarchy());
    tap(added.back());
    EXPECT_TRUE(added.back()->getComponent<Data_UI_卡牌>()->状态_选中);
}

}  // namespace
}  // namespace cards_ui_test
