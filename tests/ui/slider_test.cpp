#include "platform/ui/slider.h"
#include "platform/ui/image.h"
#include "tests/ui/ui_fixture.h"

using engine::Slider;

namespace {

class Sliders : public test::UiTest {
protected:
    test::Recorder* recorder = canvasObject->addComponent<test::Recorder>();
    engine::Image* track = nullptr;
    engine::Image* fill = nullptr;

    // A 400 px track from x 100 to 500, with a fill stretched over it.
    Slider* slider(std::function<void(Slider&)> setup = {}) {
        track = make<engine::Image>("音效", nullptr, [](engine::Widget& w) { place(w, 100, 300, 400, 64); });
        fill = make<engine::Image>("填充", &track->gameObject(), [](engine::Widget& w) {
            w.anchorMin = {0, 0};
            w.anchorMax = {1, 1};
            w.pivot = {0, 0.5f};
            w.size = {0, 0};
        });
        engine::Scene::ConstructionScope scope(scene);
        auto* s = track->gameObject().addComponent<Slider>();
        s->fill = engine::Ref<engine::Widget>(fill);
        engine::EventBinding b;
        b.target = engine::ObjectRef(canvasObject);
        b.method = engine::MethodId("onFloat");
        s->onValueChanged.push_back(b);
        if (setup) setup(*s);
        return s;
    }
};

TEST_F(Sliders, DraggingMapsThePointerAlongTheTrack) {
    Slider* s = slider([](Slider& s) { s.value = 1; });
    struct Step {
        float x;
        float value;
    };
    press(300, 330);
    EXPECT_FLOAT_EQ(s->value, 0.5f);
    for (Step st : {Step{200, 0.25f}, Step{500, 1}, Step{40, 0}, Step{900, 1}, Step{400, 0.75f}}) {
        moveTo(st.x, 310);
        EXPECT_FLOAT_EQ(s->value, st.value) << "at x " << st.x;
    }
    // Off the track vertically the drag still holds, and the board stays blocked.
    moveTo(100, 650);
    EXPECT_FLOAT_EQ(s->value, 0);
    EXPECT_TRUE(ui.pointerOverUi());
    release(100, 650);
    moveTo(300, 330);  // hovering does not drag
    EXPECT_FLOAT_EQ(s->value, 0);

    // The fill shows the value; each change was reported once.
    ui.layout(scene);
    EXPECT_FLOAT_EQ(fill->canvasRect().w, 0);
    EXPECT_EQ(recorder->got.size(), 7u);
    EXPECT_EQ(recorder->got.back(), "float:0.000000");
}

TEST_F(Sliders, RangeDirectionAndWholeNumbers) {
    Slider* s = slider([](Slider& s) {
        s.minValue = 10;
        s.maxValue = 20;
        s.value = 10;
        s.wholeNumbers = true;
        s.direction = Slider::Direction::RightToLeft;
    });
    press(180, 330);  // 20 % from the left is 80 % along a right-to-left track
    EXPECT_FLOAT_EQ(s->value, 18);
    moveTo(190, 330);  // 17.75 rounds to 18: no change, no event
    release(190, 330);
    EXPECT_EQ(recorder->got.size(), 1u);

    // Values from code are clamped; a non-number never gets in.
    s->setValue(99);
    EXPECT_FLOAT_EQ(s->value, 20);
    s->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value, 10);
}

}  // namespace
