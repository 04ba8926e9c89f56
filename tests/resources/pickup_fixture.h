/*
 * Builds a small battle scene in memory where tests drop sun and chlorophyll pickups, move the
 * pointer and advance time by hand. SetUp creates the managers, camera and counters. sun() and
 * chlorophyll() build an object through pickup() and then fill in its kind, value and landing
 * height, and frame() feeds input and steps the scene. They share glow and core, which hold the
 * sprites of the pickup built last.
 */
#pragma once

// A headless battle for the pickups: game manager, camera, the battle UI
// manager with both counters laid out in the top-left corner, a scripted
// pointer and a collect sound.

#include <gtest/gtest.h>

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "game/register_classes.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_volume.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "resources/chlorophyll_pickup.h"
#include "resources/sun_pickup.h"
#include "tests/service_fixture.h"

namespace resources_test {

using game::Data_叶绿素;
using game::Data_阳光;
using game::Manager_UI管理器;

class PickupScene : public test_support::ServiceFixture {
protected:
    // The base fixture is set up first, and the scene is made current before any object is created
    // in it. TearDown undoes this in reverse.
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::Scene::setCurrent(&scene);
        game = scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        scene.createObject("镜头")->addComponent<engine::Camera>();
        ui = scene.createObject("UI管理器")->addComponent<Manager_UI管理器>();
        // The centre is (40 + 80 / 2, 20 + 40 / 2) = (80,40). sunCounter() repeats that point, so
        // the two must change together.
        ui->UI_阳光显示 = counter("阳光数值", {40, 20, 80, 40});
        ui->UI_叶绿素显示 = counter("叶绿素数值", {160, 20, 80, 40});
        ui->天降阳光_时间上限 = 1e9f;  // no sky sun in these tests
    }
    void TearDown() override {
        engine::Scene::setCurrent(nullptr);
        ServiceFixture::TearDown();
    }

    engine::Text* counter(const std::string& name, engine::UiRect rect) {
        auto* t = scene.createObject(name)->addComponent<engine::Text>();
        t->setLayout(rect, {1, 1}, nullptr);
        return t;
    }

    // A pickup as its template builds it: core and glow pictures on
    // children, a volume for the pointer, the tag the pointer routing reads.
    template <class P>
    P* pickup(engine::Vec2 at, const char* tag) {
        // The scope closes on return, before the caller sets kind, value and landing height.
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* o = scene.createObject(tag);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxVolume>()->size = {0.8f, 0.8f};
        auto* p = o->addComponent<P>();
        p->音效_收集 = {{"拾取", &clip}};
        // Each call overwrites glow and core, so the caller hands them to its pickup at once.
        glow = scene.createObject("光芒", &o->transform())->addComponent<engine::SpriteRenderer>();
        core = scene.createObject("核心", &o->transform())->addComponent<engine::SpriteRenderer>();
        return p;
    }
    Data_阳光* sun(engine::Vec2 at, game::类型_阳光类型 kind, float landing) {
        Data_阳光* s = pickup<Data_阳光>(at, "阳光");
        s->属性_阳光类型 = kind;
        s->属性_阳光值 = 25;
        s->位置_Y落点 = landing;
        s->图像_阳光光芒 = glow;
        s->图像_阳光核心 = core;
        return s;
    }
    Data_叶绿素* chlorophyll(engine::Vec2 at, game::类型_叶绿素类型 kind, float landing) {
        Data_叶绿素* c = pickup<Data_叶绿素>(at, "叶绿素");
        c->属性_叶绿素类型 = kind;
        c->属性_叶绿素值 = 25;
        c->位置_Y落点 = landing;
        c->图像_叶绿素光芒 = glow;
        c->图像_叶绿素核心 = core;
        return c;
    }

    // Events are queued before beginFrame so that they belong to this frame, and the scene steps
    // once the input is in place. Sixty calls make one second.
    void frame(std::initializer_list<engine::InputEvent> events = {}) {
        for (const auto& e : events) input.queue(e);
        input.beginFrame(++frameNumber);
        scene.step(1.0f / 60);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static engine::InputEvent move(engine::Vec2 world) { return {engine::InputEvent::Kind::PointerMove, engine::Camera::worldToScreen(world, {0, 0}, 6), false, {}}; }
    // Counts the sound objects in the scene now, not the sounds played so far.
    int sounds() const { return static_cast<int>(scene.findAllWithTag("音效").size()); }
    // Where a collected pickup flies: the sun counter's centre in the world.
    static engine::Vec2 sunCounter() { return engine::Camera::screenToWorld({80, 40}, {0, 0}, 6); }

    // Declared before the scene and so destroyed after it, because pickups in the scene point at
    // this clip.
    engine::AudioClip clip{"拾取", {engine::ToneRecipe{}}, 1};
    long frameNumber = 0;
    engine::Scene scene{"战斗", 5};
    game::Manager_游戏管理器* game = nullptr;
    Manager_UI管理器* ui = nullptr;
    engine::SpriteRenderer* glow = nullptr;
    engine::SpriteRenderer* core = nullptr;
};

}  // namespace resources_test
