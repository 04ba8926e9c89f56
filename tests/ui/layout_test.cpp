/*
 * Checks where widgets are placed, in what order they are drawn, and when layout is done again.
 * The parameterised cases test the rectangle arithmetic on a lone widget with no scene. The other
 * tests build small hierarchies and read back canvas rects, a recorded drawing order, or the UI
 * system's counters for layouts and hit tests. Those counters keep growing, so the tests compare
 * them with an earlier reading.
 */
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/ui_fixture.h"

using engine::UiRect;
using engine::Vec2;
using engine::Widget;

namespace {

struct LayoutCase {
    const char* what;
    // The cases below fill these by position, so the order matters. Anchors and pivot are
    // fractions, the other two are pixels, and y grows downwards.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
    UiRect parent;
    UiRect expected;
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectInItsParent) {
    const LayoutCase& c = GetParam();
    // Needs no object or canvas: the result comes from these fields and the parent rect.
    Widget w;
    w.anchorMin = c.anchorMin;
    w.anchorMax = c.anchorMax;
    w.pivot = c.pivot;
    w.anchoredPosition = c.anchoredPosition;
    w.size = c.size;
    // The size is added to the span between the anchors, then the pivot is put at the anchor point
    // plus the offset. For the panel's top-right case, the anchor is at x 100 + 400 = 500, the
    // offset gives 476, and a pivot of 1 takes off the width 96: x = 380.
    UiRect r = w.layoutIn(c.parent);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.what;
    EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.what;
}

const UiRect kScreen{0, 0, 1280, 720};
// Its origin is not zero, so a layout that forgot to add the parent's position would fail.
const UiRect kPanel{100, 50, 400, 200};

// In the last case the width would be 400 - 500 = -100. It is held at 0, and the rect shrinks to
// the panel's centre, (300, 150), instead of turning inside out.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"centred on the screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}, kScreen, {540, 320, 200, 80}},
        LayoutCase{"centred in a panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}, kPanel, {200, 110, 200, 80}},
        LayoutCase{"top-right corner, 24 px in", {1, 0}, {1, 0}, {1, 0}, {-24, 24}, {96, 64}, kScreen, {1160, 24, 96, 64}},
        LayoutCase{"top-right corner of a panel", {1, 0}, {1, 0}, {1, 0}, {-24, 24}, {96, 64}, kPanel, {380, 74, 96, 64}},
        LayoutCase{"stretched with a 10 px margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, kScreen, {10, 10, 1260, 700}},
        LayoutCase{"stretched in a panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, kPanel, {110, 60, 380, 180}},
        LayoutCase{"bottom bar, full width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, kScreen, {0, 600, 1280, 120}},
        LayoutCase{"fill to 30 percent", {0, 0}, {0.3f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, kPanel, {100, 50, 120, 200}},
        LayoutCase{"margins larger than the span", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-500, -500}, kPanel, {300, 150, 0, 0}}));

class Layout : public test::UiTest {};

TEST_F(Layout, ChildrenFollowTheirParentScaleAndMirror) {
    auto* panel = make<engine::Image>("面板", nullptr, [](Widget& w) { place(w, 100, 100, 200, 100); });
    auto* fill = make<engine::Image>("条", &panel->gameObject(), [](Widget& w) {
        w.anchorMin = {0, 0};
        // Half the parent's width and all its height, with a size of zero adding nothing: 100 by
        // 100.
        w.anchorMax = {0.5f, 1};
        w.pivot = {0, 0};
        w.size = {0, 0};
    });
    ui.layout(scene);
    EXPECT_EQ(fill->canvasRect(), (UiRect{100, 100, 100, 100}));

    // Mirrored about the panel's pivot (its top-left): the bar now grows leftwards.
    panel->transform().setLocalScale({-1, 1});
    // canvasRect() is what the last layout stored, so every change of scale needs a new layout
    // before it is read.
    ui.layout(scene);
    EXPECT_EQ(panel->canvasRect(), (UiRect{-100, 100, 200, 100}));
    // The fill covered x 100..200; mirrored about x = 100 it covers 0..100.
    EXPECT_EQ(fill->canvasRect(), (UiRect{0, 100, 100, 100}));
    // The sign of mirror() tells drawing which way the axis runs; just x was flipped.
    EXPECT_LT(fill->mirror().x, 0);
    EXPECT_GT(fill->mirror().y, 0);

    // An object without a widget passes the rect through, its scale about the centre.
    engine::GameObject* group = scene.createObject("组", &panel->transform());
    auto* inner = make<engine::Image>("内", group, [](Widget& w) {
        w.anchorMin = {0, 0};
        w.anchorMax = {1, 1};
        w.size = {0, 0};
    });
    panel->transform().setLocalScale({1, 1});
    group->transform().setLocalScale({0.5f, 0.5f});
    ui.layout(scene);
    // The panel covers x 100..300, y 100..200, with its centre at (200, 150). Halved about that
    // point, the rect is 100 by 50 from (150, 125).
    EXPECT_EQ(inner->canvasRect(), (UiRect{150, 125, 100, 50}));
}

TEST_F(Layout, DrawsInHierarchyOrderAndSkipsHiddenBranches) {
    make<engine::Image>("背景", nullptr);
    auto* card = make<engine::Image>("卡牌", nullptr);
    make<engine::Text>("文字", &card->gameObject(), [](engine::Text& t) { t.text = "你好"; });
    auto* hidden = make<engine::Image>("隐藏", nullptr);
    make<engine::Image>("隐藏的子", &hidden->gameObject());
    auto* disabled = make<engine::Image>("禁用", nullptr);
    make<engine::Image>("禁用的子", &disabled->gameObject());
    make<engine::Image>("前景", nullptr);
    // An inactive object hides its whole branch, while a disabled widget hides just itself: "禁用的子"
    // is still drawn.
    hidden->gameObject().setActive(false);
    disabled->setEnabled(false);

    // A second canvas drawn first (lower order), and a world canvas before both.
    engine::GameObject* low = scene.createObject("低画布");
    low->addComponent<engine::Canvas>()->sortOrder = -1;
    make<engine::Image>("低", low);
    engine::GameObject* world = scene.createObject("血条");
    engine::Canvas* wc = world->addComponent<engine::Canvas>();
    wc->space = engine::Canvas::Space::World;
    // Higher than both screen canvases, yet it is drawn first: world canvases come before screen
    // ones whatever their order.
    wc->sortOrder = 5;
    make<engine::Image>("世界", world);

    test::RecordingPainter painter;
    ui.draw(scene, painter);
    // Within a canvas a parent comes before its children, and siblings follow in the order they
    // were made.
    EXPECT_EQ(painter.drawn, (std::vector<std::string>{"世界", "低", "背景", "卡牌", "文字", "禁用的子", "前景"}));
}

// A canvas is laid out again only when something its layout reads changed,
// and the resting pointer is tested again only when it moved or the screen's
// layout changed.
TEST_F(Layout, IsMadeAgainOnlyWhenSomethingItReadsChanged) {
    auto* panel = make<engine::Image>("面板", nullptr, [](Widget& w) { place(w, 100, 100, 200, 100); });
    auto* label = make<engine::Text>("标签", &panel->gameObject(), [](engine::Text& t) { t.text = "开始"; });
    auto* button = panel->gameObject().addComponent<engine::Button>();
    frame();
    // The baseline, taken after the first frame so that the initial layout is not counted.
    const long first = ui.layouts();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters: the label is hidden before it is shown, and it is destroyed last because
    // earlier entries still use it.
    const Change changes[] = {
        {"a text", [&] { label->text = "结束"; }},
        {"a widget's place", [&] { panel->anchoredPosition.x = 120; }},
        {"a widget's size", [&] { label->size = {50, 20}; }},
        {"a scale", [&] { panel->gameObject().transform().setLocalScale({2, 2}); }},
        {"an object hidden", [&] { label->gameObject().setActive(false); }},
        {"an object shown", [&] { label->gameObject().setActive(true); }},
        {"a child added", [&] { make<engine::Image>("新", &panel->gameObject()); }},
        {"a control switched off", [&] { button->interactable = false; }},
        {"a widget no longer taking the pointer", [&] { panel->raycastTarget = false; }},
        {"an object destroyed", [&] { scene.destroy(&label->gameObject()); }},
    };
    long expected = first;
    for (const Change& c : changes) {
        // Three quiet frames first, to show that the previous change has settled and costs no
        // further layouts.
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(ui.layouts(), expected) << "nothing changed before: " << c.what;
        c.apply();
        frame();
        // Exactly one more layout per change, so doing it twice fails as surely as not doing it.
        EXPECT_EQ(ui.layouts(), ++expected) << c.what;
    }
    // What was laid out again is right: the panel moved and doubled about its pivot.
    EXPECT_EQ(panel->canvasRect(), (UiRect{120, 100, 400, 200}));
    // Another canvas is laid out alone, and only it when its own objects change.
    auto* other = scene.createObject("血条");
    auto* world = other->addComponent<engine::Canvas>();
    world->space = engine::Canvas::Space::World;
    {
        // The inner block closes the construction scope before the next frame runs.
        engine::Scene::ConstructionScope scope(scene);
        scene.createObject("底", &other->transform())->addComponent<engine::Image>();
    }
    frame();
    // One more, not two: the screen canvas is left alone.
    EXPECT_EQ(ui.layouts(), ++expected);
    other->transform().setLocalScale({0.5f, 0.5f});  // places it in the world; its layout is the same
    frame();
    EXPECT_EQ(ui.layouts(), expected);

    // The resting pointer is tested once, again when it moves or the layout changes.
    pointer.exists = true;
    // Left of the panel, which starts at x 120 by now.
    pointer.position = {10, 150};
    frame();
    const long tests = ui.hitTests();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(ui.hitTests(), tests);
    EXPECT_FALSE(ui.pointerOverUi());
    // Switched back on because the loop above turned it off; without this the panel would not
    // catch the pointer.
    panel->raycastTarget = true;
    // The doubled panel now covers x -80..320, y 100..300, which holds (10, 150).
    panel->anchoredPosition.x = -80;  // now under the resting pointer
    frame();
    // Two changes in one frame cost a single new test, though the pointer itself has not moved.
    EXPECT_EQ(ui.hitTests(), tests + 1);
    EXPECT_TRUE(ui.pointerOverUi());
    moveTo(700, 700);
    EXPECT_EQ(ui.hitTests(), tests + 2);
    EXPECT_FALSE(ui.pointerOverUi());
}

}  // namespace
