// Widgets of a battle screen, laid out, hit-tested and drawn on SDL's software
// renderer at 1280 x 720: a bar of 10 cards (frame, unit picture, cooldown
// wipe, selection mask, two cost texts), 3 counters, 12 buttons with labels,
// a settings panel of 6 toggles and 2 sliders, and 30 world-canvas health bars
// of 2 strips each: 173 widgets, 41 of them texts. Texts change as a battle's
// do: the two counters every frame, nothing else (still:0), or nothing
// (still:1). Measured here: about 3 ms
// a frame on one core, nearly all of it SDL filling pixels.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace {

using engine::GameObject;

// Builds one fixed widget tree in a scene of its own, then times how long the UI system takes to
// update and draw it. The constructor makes the whole tree through add and label, which also keep
// the widget count that is reported at the end. The benchmark then only writes to the pointer and
// to the first two texts kept in counters, so nothing is created or removed between frames. In
// each frame the inputs change first, then the update runs, then the draw into an offscreen
// target.
struct Screen {
    engine::Scene scene{"ui_bench", 1};
    GameObject* canvas = nullptr;
    // Filled in creation order by the constructor. The benchmark rewrites entries 0 and 1, while
    // entry 2 keeps its "0".
    std::vector<engine::Text*> counters;
    int widgets = 0;

    // Both anchors and the pivot sit at (0, 0), so x and y are an offset from one corner of the
    // parent and w and h are the full size.
    template <class T>
    T* add(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = scene.createObject(name, &parent->transform());
        T* t = o->template addComponent<T>();
        t->anchorMin = t->anchorMax = {0, 0};
        t->pivot = {0, 0};
        t->anchoredPosition = {x, y};
        t->size = {w, h};
        // Counts calls to add, not components: a card adds 6 (four images, two texts), and the
        // Button put on its frame adds nothing.
        ++widgets;
        return t;
    }
    // Places the text at the parent's origin; callers that want it elsewhere set anchoredPosition
    // on the returned pointer.
    engine::Text* label(const std::string& text, GameObject* parent, float w, float h, float size) {
        auto* t = add<engine::Text>("文字", parent, 0, 0, w, h);
        t->text = text;
        t->fontSize = size;
        t->outlineWidth = 1.5f;
        t->color = {1, 1, 1, 1};
        return t;
    }

    Screen() {
        canvas = scene.createObject("画布");
        canvas->addComponent<engine::Canvas>();
        for (int i = 0; i < 10; ++i) {
            // Cards are 88 wide at a pitch of 96, leaving gaps of 8. The last starts at 24 + 864 =
            // 888 and ends at 976, clear of the counters at 1000.
            auto* frame = add<engine::Image>("卡牌", canvas, 24 + 96.0f * static_cast<float>(i), 16, 88, 112);
            frame->color = {0.85f, 0.7f, 0.45f, 1};
            frame->gameObject().addComponent<engine::Button>();
            add<engine::Image>("单位", &frame->gameObject(), 12, 10, 64, 64)->color = {0.3f, 0.8f, 0.2f, 1};
            auto* wipe = add<engine::Image>("冷却", &frame->gameObject(), 0, 0, 88, 112);
            wipe->color = {0, 0, 0, 0.5f};
            wipe->fillMethod = engine::Image::Fill::Vertical;
            // Each card is frozen at a different stage, from 0 for the first to 0.9 for the last.
            wipe->fillAmount = 0.1f * static_cast<float>(i);
            add<engine::Image>("遮罩", &frame->gameObject(), 0, 0, 88, 112)->color = {0.2f, 0.2f, 0.2f, 0.4f};
            // The two texts share the card's bottom strip: each is 44 wide, together 88, and 84 +
            // 28 reaches the card's height of 112.
            label(std::to_string(50 + 25 * i), &frame->gameObject(), 44, 28, 20)->anchoredPosition = {0, 84};
            label(std::to_string(i), &frame->gameObject(), 44, 28, 20)->anchoredPosition = {44, 84};
        }
        for (int i = 0; i < 3; ++i) {
            auto* box = add<engine::Image>("计数", canvas, 1000, 16 + 48.0f * static_cast<float>(i), 240, 40);
            box->color = {0.95f, 0.9f, 0.75f, 1};
            counters.push_back(label("0", &box->gameObject(), 240, 40, 26));
        }
        for (int i = 0; i < 12; ++i) {
            auto* b = add<engine::Image>("按钮", canvas, 24 + 100.0f * static_cast<float>(i), 640, 92, 64);
            b->color = {0.7f, 0.5f, 0.3f, 1};
            b->gameObject().addComponent<engine::Button>();
            // Six labels are Latin and six Chinese, so text in both scripts is laid out and drawn.
            label(i % 2 ? "Restart" : "重新开始", &b->gameObject(), 92, 64, 22);
        }
        auto* panel = add<engine::Image>("设置", canvas, 400, 180, 480, 400);
        panel->color = {0.95f, 0.9f, 0.75f, 0.95f};
        for (int i = 0; i < 6; ++i) {
            // The sixth row ends at 16 + 240 + 40 = 296, just before the first slider at 316.
            auto* box = add<engine::Image>("开关", &panel->gameObject(), 24, 16 + 48.0f * static_cast<float>(i), 40, 40);
            auto* t = box->gameObject().addComponent<engine::Toggle>();
            auto* mark = add<engine::Image>("勾", &box->gameObject(), 8, 8, 24, 24);
            t->checkmark = engine::ObjectRef(&mark->gameObject());
            label("显示生命值 Show health", &box->gameObject(), 360, 40, 22)->anchoredPosition = {56, 0};
        }
        for (int i = 0; i < 2; ++i) {
            auto* track = add<engine::Image>("滑条", &panel->gameObject(), 24, 316 + 40.0f * static_cast<float>(i), 400, 24);
            auto* s = track->gameObject().addComponent<engine::Slider>();
            auto* fill = add<engine::Image>("填充", &track->gameObject(), 0, 0, 0, 0);
            // Unlike the other widgets, the fill has anchors that differ, spanning (0, 0) to (1,
            // 1) of the track, which is why its own size can be zero.
            fill->anchorMax = {1, 1};
            s->fill = engine::Ref<engine::Widget>(fill);
            s->value = 0.7f;
        }
        for (int i = 0; i < 30; ++i) {
            // Each bar has its own world-space canvas, made directly on the scene and so left out
            // of the widget count; only its two strips go through add.
            GameObject* unit = scene.createObject("血条");
            unit->transform().setPosition({-9 + 0.6f * static_cast<float>(i), -4 + 0.25f * static_cast<float>(i % 30)});
            auto* c = unit->addComponent<engine::Canvas>();
            c->space = engine::Canvas::Space::World;
            c->size = {60, 8};
            add<engine::Image>("底", unit, 0, 0, 60, 8)->color = {0.2f, 0.1f, 0.1f, 1};
            auto* hp = add<engine::Image>("生命", unit, 0, 0, 60, 8);
            hp->color = {0.9f, 0.2f, 0.2f, 1};
            hp->fillMethod = engine::Image::Fill::Horizontal;
            hp->fillAmount = 0.6f;
        }
    }
};

// The target, the tree and the UI system are set up before the loop, so their cost is not timed.
// Google Benchmark may call this function several times while choosing an iteration count, and
// each call starts with a fresh screen and frame 0.
void BM_BattleScreenWidgets(benchmark::State& state) {
    auto target = engine::OffscreenTarget::open(1280, 720);
    if (!target) {
        state.SkipWithError("no software renderer");
        return;
    }
    Screen screen;
    engine::UiSystem ui;
    engine::Pointer pointer;
    pointer.exists = true;
    long frame = 0;
    const bool still = state.range(0) != 0;
    // With still:1 this position holds for the whole run; with still:0 the first frame already
    // replaces it with x = 0.
    pointer.position = {640, 360};
    for (auto _ : state) {
        if (!still) {
            // Sweeps one unit to the right per frame and wraps to 0 at frame 1280. These writes
            // are inside the timed part.
            pointer.position = {static_cast<float>(frame % 1280), 360};
            screen.counters[0]->text = std::to_string(frame % 1000);
            // Assigned every frame, but the value moves only every seventh: frames 0 to 6 give "0"
            // and frame 7 gives "1".
            screen.counters[1]->text = std::to_string((frame / 7) % 1000);
        }
        // Must follow the text and pointer changes and precede the draw, so that the frame drawn
        // reflects this iteration's inputs.
        ui.update(screen.scene, pointer);
        target->context().beginFrame({0.5f, 0.7f, 0.4f, 1});
        ui.draw(screen.scene, target->context());
        target->context().endFrame();
        ++frame;
    }
    // Runs after the timed loop and while target, whose context the UI drew into, still exists.
    ui.releaseRenderResources();
    state.counters["widgets"] = static_cast<double>(screen.widgets);
    // Reported as read after the last frame, not divided by the iterations, so compare it with the
    // iteration count of the same run.
    state.counters["layouts"] = static_cast<double>(ui.layouts());
}
// still:0 the counters' texts change and the pointer moves every frame (the
// screen is laid out and hit again), still:1 nothing changes.
BENCHMARK(BM_BattleScreenWidgets)->ArgName("still")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
