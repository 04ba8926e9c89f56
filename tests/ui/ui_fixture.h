#pragma once

// A scene with a screen canvas, widgets built in code, and a pointer driven
// frame by frame, for the widget tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace test {

// Records what each method received, by name.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, engine::Component)
public:
    static void describe(engine::ClassBuilder<Recorder>& c) {
        c.method("onBool", &Recorder::onBool);
        c.method("onFloat", &Recorder::onFloat);
        c.method("onText", &Recorder::onText);
        c.method("onObject", &Recorder::onObject);
        c.method("onNothing", &Recorder::onNothing);
    }
    std::vector<std::string> got;
    void onBool(bool b) { got.push_back(std::string("bool:") + (b ? "true" : "false")); }
    void onFloat(float f) { got.push_back("float:" + std::to_string(f)); }
    void onText(std::string s) { got.push_back("text:" + s); }
    void onObject(const engine::ObjectRef& o) { got.push_back("object:" + (o ? o->name() : std::string("none"))); }
    void onNothing() { got.push_back("nothing"); }
};

// Remembers the order widgets were drawn in.
class RecordingPainter : public engine::UiPainter {
public:
    std::vector<std::string> drawn;
    void drawPicture(const engine::Widget& w, const engine::Picture&, const engine::UiRect&, engine::Color, const engine::PictureRectOptions&) override { drawn.push_back(w.gameObject().name()); }
    void drawPictureTransformed(const engine::Widget& w, const engine::Picture&, const engine::Affine2&, engine::Color) override { drawn.push_back(w.gameObject().name()); }
    void fillRect(const engine::Widget& w, const engine::UiRect&, engine::Color, const engine::PictureRectOptions&) override { drawn.push_back(w.gameObject().name()); }
    void drawText(const engine::Text& t, const engine::UiRect&) override { drawn.push_back(t.gameObject().name()); }
};

class UiTest : public ::testing::Test {
protected:
    engine::Scene scene{"ui", 1};
    engine::UiSystem ui;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Pointer pointer;

    UiTest() {
        canvasObject = scene.createObject("画布");
        canvas = canvasObject->addComponent<engine::Canvas>();
    }

    // A widget object of type T; setup runs before awake, as data loading does.
    template <class T>
    T* make(const std::string& name, engine::GameObject* parent, std::function<void(T&)> setup = {}) {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* o = scene.createObject(name, parent ? &parent->transform() : &canvasObject->transform());
        T* t = o->addComponent<T>();
        if (setup) setup(*t);
        return t;
    }
    // A rect at (x, y) top-left of size (w, h) on the screen canvas.
    static void place(engine::Widget& w, float x, float y, float width, float height) {
        w.anchorMin = w.anchorMax = {0, 0};
        w.pivot = {0, 0};
        w.anchoredPosition = {x, y};
        w.size = {width, height};
    }

    // One frame of input: the pointer as given, then the UI.
    void frame() {
        ui.update(scene, pointer);
        pointer.pressedThisFrame = pointer.releasedThisFrame = false;
    }
    void press(float x, float y) {
        pointer.exists = true;
        pointer.position = {x, y};
        pointer.down = pointer.pressedThisFrame = true;
        frame();
    }
    void moveTo(float x, float y) {
        pointer.exists = true;
        pointer.position = {x, y};
        frame();
    }
    void release(float x, float y) {
        pointer.position = {x, y};
        pointer.down = false;
        pointer.releasedThisFrame = true;
        frame();
    }
    void tap(float x, float y) {
        press(x, y);
        release(x, y);
    }
};

}  // namespace test
