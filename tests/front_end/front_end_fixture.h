#pragma once

// The front end's scenes from data/, loaded the way the game loads them and
// driven frame by frame like the app does: pointer, widgets, scene step, and
// the scene switch at the end of the frame. Settings in memory, a recording
// advert service.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/register_classes.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/settings.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "tests/service_fixture.h"

namespace front_end_test {

// The whole data folder, loaded once for the test program.
inline engine::DataIndex& gameData() {
    static engine::DataIndex index;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        engine::log::setQuiet(true);
        engine::registerEngineTypes();
        game::registerClasses();
        engine::DataErrors errors;
        index.load(GREENHOLD_DATA_DIR, errors);
        for (const auto& e : errors.all()) ADD_FAILURE() << e.toString();
    }
    return index;
}

class FrontEndScenes : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
    }
    void TearDown() override {
        if (scene) {
            engine::Scene::setCurrent(scene.get());
            scene.reset();
        }
        engine::Scene::setCurrent(nullptr);
        ServiceFixture::TearDown();
    }
    engine::DataIndex* dataIndex() override { return &gameData(); }

    void load(const std::string& name) {
        if (scene) {
            engine::Scene::setCurrent(scene.get());
            scene.reset();
        }
        scene = engine::loadScene(gameData(), name, 1);
        ASSERT_NE(scene, nullptr) << name;
    }
    // One frame as the app runs it; a requested scene that exists replaces
    // this one at its end (an unknown one is dropped, as the app does).
    void frame() {
        engine::Scene::setCurrent(scene.get());
        input.beginFrame(++frameNumber);
        widgets.update(*scene, input.pointer());
        scene->step(1.0f / 60);
        if (auto next = scene->pendingLoad()) {
            std::string name = *next;
            scene->clearPendingLoad();
            loads.push_back(name);
            if (gameData().find(engine::SceneData::kResourceKind, name)) load(name);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Presses and releases the pointer at the centre of the widget at path,
    // two frames, as a finger would.
    void click(const std::string& path) {
        engine::Scene::setCurrent(scene.get());
        widgets.layout(*scene);
        engine::GameObject* o = scene->find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* w = o->getComponent<engine::Widget>();
        ASSERT_NE(w, nullptr) << path;
        engine::Vec2 at = w->canvasRect().center();
        input.queue({engine::InputEvent::Kind::PointerMove, at, true, {}});
        input.queue({engine::InputEvent::Kind::PointerDown, at, true, {}});
        frame();
        input.queue({engine::InputEvent::Kind::PointerUp, at, true, {}});
        frame();
    }

    engine::GameObject* object(const std::string& path) const {
        engine::GameObject* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    std::string textOf(const std::string& path) const {
        engine::GameObject* o = object(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    bool toggleOn(const std::string& path) const {
        engine::GameObject* o = object(path);
        auto* t = o ? o->getComponent<engine::Toggle>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t && t->isOn;
    }

    std::unique_ptr<engine::Scene> scene;
    std::vector<std::string> loads;  // scene switches asked for, in order
    long frameNumber = 0;
};

}  // namespace front_end_test
