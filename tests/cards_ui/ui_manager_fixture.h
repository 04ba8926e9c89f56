#pragma once

// A headless battle screen for the battle UI manager: game manager, camera,
// the manager with option boxes and settings widgets built in code and bound
// as the scene data binds them, settings in memory, a recording advert
// service and a scripted pointer.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card_link.h"
#include "cards_ui/option_box.h"
#include "combat/game_manager.h"
#include "game/register_classes.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/service_fixture.h"

namespace cards_ui_test {

using game::Data_UI_选项框;
using game::Manager_UI管理器;

// A card as the manager sees it (the card component comes with the cards).
class 测试卡牌 : public game::接口_卡牌 {
    ENGINE_COMPONENT(测试卡牌, game::接口_卡牌)
public:
    std::string 属性_单位名字;
    bool 属性_战斗卡牌框 = false;
    bool 属性_携带卡牌框 = true;
    const std::string& 判断_单位名字() const override { return 属性_单位名字; }
    void 设置_战斗卡牌() override {
        属性_战斗卡牌框 = true;
        属性_携带卡牌框 = false;
    }
};

class UiManagerScene : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::Scene::setCurrent(&scene);
        game = scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        scene.createObject("镜头")->addComponent<engine::Camera>();
        engine::Scene::ConstructionScope scope(scene);
        managerObject = scene.createObject("UI管理器");
        ui = managerObject->addComponent<Manager_UI管理器>();
        ui->选项_暂停 = optionBox("暂停");
        ui->选项_加速 = optionBox("加速");
        ui->选项_菜单 = optionBox("菜单");
        menuBar = scene.createObject("菜单栏");
        menuBar->setActive(false);
        ui->UI_菜单栏 = menuBar;
    }
    void TearDown() override {
        engine::Scene::setCurrent(nullptr);
        ServiceFixture::TearDown();
    }

    // An option box restricted to the battle, with its highlight and mask.
    Data_UI_选项框* optionBox(const std::string& name) {
        engine::GameObject* o = scene.createObject(name);
        auto* box = o->addComponent<Data_UI_选项框>();
        box->属性_战斗开始可用 = true;
        box->UI_图像_选择显示 = hidden(name + "/显示", o);
        box->UI_图像_选择遮罩 = hidden(name + "/遮罩", o);
        return box;
    }
    engine::Image* hidden(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* o = scene.createObject(name, &parent->transform());
        o->setActive(false);
        return o->addComponent<engine::Image>();
    }
    engine::EventBinding bindingTo(const char* method) const {
        engine::EventBinding b;
        b.target = managerObject;
        b.method = engine::MethodId(method);
        return b;
    }
    engine::Toggle* toggle(const std::string& name, bool on = true) {
        auto* t = scene.createObject(name)->addComponent<engine::Toggle>();
        t->isOn = on;
        t->onValueChanged.push_back(bindingTo("更新_UI_选项框"));
        return t;
    }
    engine::Slider* slider(const std::string& name, float value = 0.5f) {
        auto* s = scene.createObject(name)->addComponent<engine::Slider>();
        s->value = value;
        s->onValueChanged.push_back(bindingTo("更新_UI_选项框"));
        return s;
    }
    void addTemplate(const std::string& json) {
        auto t = std::make_shared<engine::Template>();
        engine::DataErrors errors;
        ASSERT_TRUE(engine::parseObjectNode(nlohmann::json::parse(json), "test", "", t->root, errors));
        t->name = t->root.name;
        t->file = "test";
        index.add(engine::Template::kResourceKind, t->name, t);
    }

    // One frame as the app runs it: the pointer events, the widgets, then the scene.
    void frame(std::initializer_list<engine::InputEvent> events = {}) {
        for (const auto& e : events) input.queue(e);
        input.beginFrame(++frameNumber);
        widgets.update(scene, input.pointer());
        scene.step(1.0f / 60);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static engine::InputEvent move(engine::Vec2 screen) { return {engine::InputEvent::Kind::PointerMove, screen, false, {}}; }
    static engine::InputEvent down(engine::Vec2 screen) { return {engine::InputEvent::Kind::PointerDown, screen, false, {}}; }
    static engine::InputEvent up(engine::Vec2 screen) { return {engine::InputEvent::Kind::PointerUp, screen, false, {}}; }
    // The logical screen point over a world point (default camera: 60 px a unit).
    static engine::Vec2 screenOf(engine::Vec2 world) { return {640 + world.x * 60, 360 - world.y * 60}; }

    long frameNumber = 0;
    engine::Scene scene{"战斗", 9};
    game::Manager_游戏管理器* game = nullptr;
    engine::GameObject* managerObject = nullptr;
    Manager_UI管理器* ui = nullptr;
    engine::GameObject* menuBar = nullptr;
};

}  // namespace cards_ui_test
