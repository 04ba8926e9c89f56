#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace {

class Routing : public test::UiTest {
protected:
    std::vector<std::string> clicks;

    engine::Button* button(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
        auto* img = make<engine::Image>(name, parent, [&](engine::Widget& wd) { place(wd, x, y, w, h); });
        auto* b = img->gameObject().addComponent<engine::Button>();
        b->addListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(Routing, TheTopWidgetTakesTheClickAndBlocksThoseBelow) {
    button("下", nullptr, 100, 100, 200, 200);
    button("上", nullptr, 150, 150, 100, 100);
    tap(200, 200);  // both hold the point: the later sibling is on top
    tap(120, 120);  // only the lower one
    EXPECT_EQ(clicks, (std::vector<std::string>{"上", "下"}));

    // A plain container between them does not catch the pointer; a picture does.
    clicks.clear();
    auto* panel = make<engine::Widget>("容器", nullptr, [](engine::Widget& w) { place(w, 0, 0, 1280, 720); });
    tap(120, 120);
    EXPECT_EQ(clicks, (std::vector<std::string>{"下"}));
    panel->raycastTarget = true;
    tap(120, 120);
    EXPECT_EQ(clicks, (std::vector<std::string>{"下"}));
    EXPECT_TRUE(ui.pointerOverUi());
}

TEST_F(Routing, ALabelPassesItsHitToTheButtonAbove) {
    engine::Button* b = button("按钮", nullptr, 100, 100, 200, 80);
    make<engine::Text>("标签", &b->gameObject(), [](engine::Text& t) {
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        t.size = {0, 0};
        t.text = "开始";
    });
    tap(200, 140);
    EXPECT_EQ(clicks, (std::vector<std::string>{"按钮"}));
}

TEST_F(Routing, AClickNeedsPressAndReleaseOnTheSameControl) {
    engine::Button* a = button("甲", nullptr, 0, 0, 100, 100);
    button("乙", nullptr, 200, 0, 100, 100);

    press(50, 50);
    EXPECT_TRUE(a->pressed());
    moveTo(250, 50);
    release(250, 50);  // released over another button
    EXPECT_FALSE(a->pressed());
    press(250, 50);  // pressed on 乙, released off it
    release(600, 600);
    press(600, 600);  // pressed on nothing, released on a button
    release(50, 50);
    EXPECT_TRUE(clicks.empty());

    // A touch tap inside one frame still clicks.
    pointer.exists = true;
    pointer.position = {50, 50};
    pointer.pressedThisFrame = pointer.releasedThisFrame = true;
    pointer.down = false;
    frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"甲"}));

    // Hidden, disabled or non-interactable buttons do nothing.
    clicks.clear();
    a->interactable = false;
    tap(50, 50);
    a->interactable = true;
    a->gameObject().setActive(false);
    tap(50, 50);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Routing, PointerOverUiBlocksTheWorldThroughAWholePress) {
    engine::Button* b = button("关闭", nullptr, 0, 0, 100, 100);
    b->addListener([b] { b->gameObject().setActive(false); });

    moveTo(500, 500);
    EXPECT_FALSE(ui.pointerOverUi());
    moveTo(50, 50);
    EXPECT_TRUE(ui.pointerOverUi());

    // The button hides itself on click; the release frame still belongs to the UI.
    press(50, 50);
    release(50, 50);
    EXPECT_EQ(clicks, (std::vector<std::string>{"关闭"}));
    EXPECT_TRUE(ui.pointerOverUi());
    moveTo(50, 50);
    EXPECT_FALSE(ui.pointerOverUi());

    // A press that begins on the board stays the board's even over a widget.
    b->gameObject().setActive(true);
    press(500, 500);
    EXPECT_FALSE(ui.pointerOverUi());
    moveTo(50, 50);
    EXPECT_TRUE(ui.pointerOverUi());  // the pointer is over it now
    release(500, 500);
    EXPECT_FALSE(ui.pointerOverUi());

    // No pointer (a lifted finger): nothing is over anything.
    pointer.exists = false;
    frame();
    EXPECT_FALSE(ui.pointerOverUi());
}

TEST_F(Routing, SmallControlsGetAFingerSizedTarget) {
    button("小", nullptr, 400, 400, 24, 24);  // centre (412, 412)
    tap(442, 412);                            // 18 px right of its edge, within 32 of the centre
    tap(412, 381);
    tap(446, 412);  // beyond
    EXPECT_EQ(clicks, (std::vector<std::string>{"小", "小"}));
}

TEST_F(Routing, WorldCanvasesNeverTakeThePointer) {
    engine::GameObject* bar = scene.createObject("血条");
    auto* wc = bar->addComponent<engine::Canvas>();
    wc->space = engine::Canvas::Space::World;
    wc->size = {1280, 720};
    auto* img = make<engine::Image>("条", bar, [](engine::Widget& w) { place(w, 0, 0, 1280, 720); });
    img->gameObject().addComponent<engine::Button>()->addListener([this] { clicks.push_back("条"); });
    tap(100, 100);
    EXPECT_FALSE(ui.pointerOverUi());
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
