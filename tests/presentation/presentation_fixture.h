/*
 * Gives each test its own scene, makes it current and puts a game manager in it. Fixtures that
 * override SetUp call this one before creating objects. A test then builds objects directly, or
 * registers a template and spawns it by name. Time passes only through steps, at 1/60 s a frame by
 * default.
 */
#pragma once

// A headless battle scene for the presentation tests: a game manager, settings
// in memory and a data index of the test's own templates.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "combat/game_manager.h"
#include "game/register_classes.h"
#include "platform/animation/register.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"
#include "tests/service_fixture.h"

namespace presentation_test {

class PresentationScene : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::Scene::setCurrent(&scene);
        manager = scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
    }
    void TearDown() override {
        // Cleared while the scene member is still alive, so the current scene never points to a
        // destroyed one.
        engine::Scene::setCurrent(nullptr);
        ServiceFixture::TearDown();
    }

    void addTemplate(const std::string& json) {
        auto t = std::make_shared<engine::Template>();
        engine::DataErrors errors;
        // A failure here ends only this helper, not the calling test, and the template is not
        // added to the index.
        ASSERT_TRUE(engine::parseObjectNode(nlohmann::json::parse(json), "test", "", t->root, errors));
        t->name = t->root.name;
        t->file = "test";
        index.add(engine::Template::kResourceKind, t->name, t);
    }
    engine::GameObject* spawn(const std::string& name, engine::Vec2 at = {0, 0}) { return engine::instantiate(name, at); }

    void steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.step(dt);
    }

    engine::Scene scene{"表现测试", 11};
    game::Manager_游戏管理器* manager = nullptr;
};

}  // namespace presentation_test
