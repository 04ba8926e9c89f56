/*
 * Gives combat tests a base class that indexes the damage-text template, makes its own scene
 * current and creates the game manager in it. A test builds targets with unit(), deals hits or
 * healing to them, moves time on with steps() and reads the resulting numbers back through
 * texts().
 */
#pragma once

// A headless battle scene for the combat tests: a game manager, the
// damage-text template in a data index of its own, and settings in memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "presentation/damage_text.h"
#include "tests/service_fixture.h"

namespace combat_test {

using game::Data_单位主属性;
using game::Manager_游戏管理器;

class CombatScene : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        addTemplate(R"({"name": "Obj_伤害文字", "components": [{"class": "Data_伤害文字"}]})");
        engine::Scene::setCurrent(&scene);
        manager = scene.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
    }
    void TearDown() override { ServiceFixture::TearDown(); }

    void addTemplate(const std::string& json) {
        auto t = std::make_shared<engine::Template>();
        engine::DataErrors errors;
        // Parse errors end this function with a fatal test failure before a half-read template can
        // reach the index.
        ASSERT_TRUE(engine::parseObjectNode(nlohmann::json::parse(json), "test", "", t->root, errors));
        t->name = t->root.name;
        t->file = "test";
        index.add(engine::Template::kResourceKind, t->name, t);
    }

    // A unit at pos with plain statistics (health 100, knockback resistance 1).
    Data_单位主属性* unit(const std::string& name, engine::Vec2 pos = {0, 0}, const std::function<void(Data_单位主属性&)>& setup = {}) {
        engine::GameObject* o = scene.createObject(name);
        o->transform().setPosition(pos);
        auto* r = o->addComponent<Data_单位主属性>();
        r->抗性_生命值_上限 = 100;
        r->抗性_生命值 = 100;
        // With resistance 1 the knockback quotient is the knockback itself, so a push of 50 ends
        // at the limit of 15.
        r->抗性_击退 = 1;
        r->判断_阵营 = 2;
        // Runs last, so a test can override the defaults set above.
        if (setup) setup(*r);
        return r;
    }

    void steps(int n, float dt = 1.0f / 60) {
        // At the default step, 60 calls make one second of game time.
        for (int i = 0; i < n; ++i) scene.step(dt);
    }

    std::vector<game::Data_伤害文字*> texts() const {
        std::vector<game::Data_伤害文字*> out;
        for (auto& o : scene.objects())
            if (!o->destroyed())
                if (auto* t = o->getComponent<game::Data_伤害文字>()) out.push_back(t);
        return out;
    }

    engine::Scene scene{"战斗测试", 7};
    Manager_游戏管理器* manager = nullptr;
};

}  // namespace combat_test
