#pragma once

// A headless battle for the behaviour and projectile tests: a game manager and
// the small data set in tests/fixtures/fight (skeletons with every animation
// and frame event the behaviours use, severed parts, peas, long sound clips),
// loaded the way the game loads data, checks included.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "behaviours/behaviour_frame.h"
#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/animation/register.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register.h"
#include "platform/core/class_info.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/physics/box_volume.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"
#include "tests/service_fixture.h"

namespace fight_test {

using game::Data_单位主属性;
using game::Manager_游戏管理器;

// The kinds and classes of the game's data, as the game registers them.
inline void registerFightTypes() {
    engine::ClassRegistry::instance().add<engine::BoxVolume>();
    engine::registerDataResourceKinds();
    engine::registerAnimationResourceKinds();
    engine::registerAnimationClasses();
    engine::registerRenderResourceKinds();
    engine::registerRenderClasses();
    engine::registerUiClasses();
    engine::registerAudioResourceKinds();
    engine::registerAudioClasses();
    game::registerClasses();
}

inline std::string errorText(const engine::DataErrors& errors) {
    std::string s;
    for (const engine::DataError& e : errors.all()) s += e.toString() + "\n";
    return s;
}

// Beside a unit record: keeps every damage message the unit receives.
class 伤害探针 : public engine::Component {
    ENGINE_COMPONENT(伤害探针, engine::Component)
public:
    static void describe(engine::ClassBuilder<伤害探针>& c) { c.method("事件响应_伤害", &伤害探针::事件响应_伤害); }
    std::vector<game::伤害参数> 收到;
    void 事件响应_伤害(const game::伤害参数& A) { 收到.push_back(A); }
};

class FightScene : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        registerFightTypes();
        settings.setInt("设置_显示伤害", 0);  // no damage-text template here
        engine::DataErrors errors;
        ASSERT_TRUE(index.load(std::string(GREENHOLD_FIXTURES) + "/fight", errors)) << errorText(errors);
        engine::Scene::setCurrent(&scene);
        manager = scene.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
    }
    void TearDown() override { ServiceFixture::TearDown(); }

    static float rowY(int row) { return 2.0f * static_cast<float>(3 - row); }

    // A unit from a fixture template, set up before it starts, listed in its
    // row as a row trigger would list it (row 0: none).
    Data_单位主属性* unit(const std::string& name, float x, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) {
        engine::GameObject* o = engine::instantiate(name, {x, rowY(row == 0 ? 1 : row)});
        EXPECT_NE(o, nullptr) << name;
        if (!o) return nullptr;
        auto* r = o->getComponent<Data_单位主属性>();
        if (setup) setup(*r);
        if (row != 0) {
            r->判断_行 = row;
            manager->单位集_添加(row, r);
        }
        return r;
    }
    Data_单位主属性* zombie(float x, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试僵尸", x, row, setup); }
    Data_单位主属性* stake(float x, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试木桩", x, row, setup); }

    // The damage messages a unit receives from now on (probe), and those so far (hits).
    static Data_单位主属性* probe(Data_单位主属性* u) {
        if (u && !u->gameObject().getComponent<伤害探针>()) u->gameObject().addComponent<伤害探针>();
        return u;
    }
    static const std::vector<game::伤害参数>& hits(const Data_单位主属性* u) { return u->gameObject().getComponent<伤害探针>()->收到; }

    // A battle UI manager in sandbox mode (its own frame not run): plants
    // start in "stand" instead of "redy".
    game::Manager_UI管理器* sandboxUi() {
        auto* ui = scene.createObject("UI管理器")->addComponent<game::Manager_UI管理器>();
        ui->setEnabled(false);
        ui->沙盒_沙盒模式 = true;
        return ui;
    }

    template <class B>
    static B* behaviour(Data_单位主属性* r) {
        return r ? r->gameObject().getComponent<B>() : nullptr;
    }
    static std::string state(const Data_单位主属性* r) { return r->动画_当前动画; }
    static engine::SkeletonAnimation* skeleton(const Data_单位主属性* r) { return r->Data_Arm.get(); }
    static int slot(const Data_单位主属性* r, const char* name) { return skeleton(r)->slotDisplay(name); }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.step(dt);
    }
    // Steps until the condition holds, at most maxFrames; true if it did.
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            scene.step(1.0f / 60);
        }
        return done();
    }

    // Copies of a clip started and still sounding (the fixture clips last 10 s).
    int sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& o : scene.objects())
            if (!o->destroyed() && o->tag() == "音效")
                if (auto* s = o->getComponent<engine::AudioSource>(); s && s->clip.name == clip) ++n;
        return n;
    }
    template <class T>
    std::vector<T*> live() const {
        std::vector<T*> out;
        for (const auto& o : scene.objects())
            if (!o->destroyed())
                if (T* t = o->getComponent<T>()) out.push_back(t);
        return out;
    }

    engine::Scene scene{"战斗测试", 11};
    Manager_游戏管理器* manager = nullptr;
};

}  // namespace fight_test
