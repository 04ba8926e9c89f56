#pragma once

// A headless battle board: game manager, battle UI manager, settings in
// memory, a recording advert service, and helpers that place static board
// volumes and units with volumes of their own.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/physics/box_volume.h"
#include "tests/service_fixture.h"

namespace board_test {

using game::Data_单位主属性;

class BoardScene : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::Scene::setCurrent(&scene);
        game = scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        ui = scene.createObject("UI管理器")->addComponent<game::Manager_UI管理器>();
    }
    void TearDown() override {
        engine::Scene::setCurrent(nullptr);
        ServiceFixture::TearDown();
    }

    // A static board volume with component T.
    template <class T>
    T* piece(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        auto* v = o->addComponent<engine::BoxVolume>();
        v->size = size;
        v->isStatic = true;
        return o->addComponent<T>();
    }
    // A unit of a camp with a 0.6 wide volume on its root.
    Data_单位主属性* unit(const std::string& name, engine::Vec2 at, int camp = 2) {
        engine::GameObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxVolume>()->size = {0.6f, 0.6f};
        auto* r = o->addComponent<Data_单位主属性>();
        r->抗性_生命值_上限 = r->抗性_生命值 = 100;
        r->抗性_击退 = 1;
        r->判断_阵营 = camp;
        r->属性_名字 = name;
        return r;
    }
    void addTemplate(const std::string& json) {
        auto t = std::make_shared<engine::Template>();
        engine::DataErrors errors;
        ASSERT_TRUE(engine::parseObjectNode(nlohmann::json::parse(json), "test", "", t->root, errors));
        t->name = t->root.name;
        t->file = "test";
        index.add(engine::Template::kResourceKind, t->name, t);
    }
    void steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.step(dt);
    }

    engine::Scene scene{"棋盘测试", 5};
    game::Manager_游戏管理器* game = nullptr;
    game::Manager_UI管理器* ui = nullptr;
};

}  // namespace board_test
