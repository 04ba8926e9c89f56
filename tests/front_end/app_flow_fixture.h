#pragma once

// The real main loop (engine::Application with its frontend, the local
// advertising service and its overlay), headless, with the pointer queued
// frame by frame as a finger or a mouse would move it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/register_classes.h"
#include "platform/ads/local_ad_service.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace front_end_test {

namespace fs = std::filesystem;

class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        engine::RulesLog::clear();
        settingsFile = tempFile("settings.json");
        fs::remove(settingsFile);
        game::registerClasses();
        launch();
    }
    void TearDown() override {
        app.reset();
        fs::remove(settingsFile);
    }
    // A file of this test in the temporary folder (tests run in parallel).
    static std::string tempFile(const std::string& what) {
        return (fs::temp_directory_path() / (std::string("greenhold_front_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) + "_" + what)).string();
    }
    // (Re)starts the program, headless with seed 1 and this test's settings
    // file; tweak may add a replay or a recording.
    void launch(const std::function<void(engine::AppOptions&)>& tweak = {}) {
        app.reset();
        engine::AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.settingsFile = settingsFile;
        if (tweak) tweak(o);
        app = std::make_unique<engine::Application>(o);
        ASSERT_EQ(app->start(), 0);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame());
    }
    void queue(engine::InputEvent::Kind kind, engine::Vec2 at) { app->frontend()->input().queue({kind, at, touch, {}}); }
    void press(engine::Vec2 at) {
        queue(engine::InputEvent::Kind::PointerMove, at);
        queue(engine::InputEvent::Kind::PointerDown, at);
        frames(1);
        queue(engine::InputEvent::Kind::PointerUp, at);
        frames(2);
    }
    engine::Vec2 centreOf(const engine::GameObject& o) {
        app->frontend()->ui().layout(*app->scene());
        return o.getComponent<engine::Widget>()->canvasRect().center();
    }
    void click(const std::string& path) {
        engine::Scene& s = *app->scene();
        app->frontend()->ui().layout(s);
        engine::GameObject* o = s.find(path);
        ASSERT_NE(o, nullptr) << path << " in " << s.name();
        press(o->getComponent<engine::Widget>()->canvasRect().center());
    }
    engine::GameObject* find(const std::string& path) const { return app->scene()->find(path); }
    std::string textOf(const std::string& path) const {
        engine::GameObject* o = find(path);
        return o ? o->getComponent<engine::Text>()->text : "(none)";
    }
    const engine::LocalAdService* localAds() const { return dynamic_cast<const engine::LocalAdService*>(&engine::AdService::current()); }

    std::string settingsFile;
    std::unique_ptr<engine::Application> app;
    bool touch = true;  // a finger; false: a mouse, whose pointer stays when up
};

}  // namespace front_end_test
