/*
 * Builds a small battle around one real spawner and lets a test drive it by hand. A test normally
 * stores EnemyNum, adds points and kinds, and only then advances time with frame, steps or until,
 * because the spawner reads its wave count in start. Time moves in frames of 1/60 s, and the
 * waiting helpers count those frames, so their results are battle seconds and not wall time.
 * Zombies are recognised by faction 2 in their unit record, the value the spawner itself tests,
 * and victories by the "Win" line it writes to the rules log.
 */
#pragma once

// A headless battle for the spawner: game manager, settings in memory, a
// recording advert service, two zombie templates with nothing but a unit
// record, and a spawner whose timetable each test fills.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "tests/service_fixture.h"
#include "waves/spawner.h"

namespace waves_test {

using game::Data_刷怪器;
using game::Data_单位主属性;

class SpawnerScene : public test_support::ServiceFixture {
protected:
    // The scene is made current before any object is created. The first countdown is cut from the
    // spawner's default 40 s to 3 s to keep the runs short.
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::Scene::setCurrent(&scene);
        addZombie("甲");
        addZombie("乙");
        game = scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        winPanel = scene.createObject("胜利界面");
        winPanel->setActive(false);
        spawner = scene.createObject("刷怪器")->addComponent<Data_刷怪器>();
        spawner->WinPanl = winPanel;
        spawner->波数_时间 = 3;
    }
    void TearDown() override {
        engine::Scene::setCurrent(nullptr);
        ServiceFixture::TearDown();
    }

    // A failed ASSERT leaves only this function, so the test would go on without the template.
    void addZombie(const std::string& name) {
        auto t = std::make_shared<engine::Template>();
        engine::DataErrors errors;
        const nlohmann::json j = {{"name", name}, {"components", {{{"class", "Data_单位主属性"}, {"判断_阵营", 2}, {"抗性_生命值", 100}, {"抗性_生命值_上限", 100}}}}};
        ASSERT_TRUE(engine::parseObjectNode(j, "test", "", t->root, errors));
        t->name = name;
        t->file = "test";
        index.add(engine::Template::kResourceKind, name, t);
        templates.push_back(t);
    }
    engine::TemplateRef templateRef(const std::string& name) const {
        return {name, index.find<engine::Template>(name)};
    }
    // Spawn points at the given world points.
    void points(std::initializer_list<engine::Vec2> at) {
        for (engine::Vec2 p : at) {
            engine::GameObject* o = scene.createObject("刷怪点");
            o->transform().setPosition(p);
            spawner->位置_刷怪点配置.emplace_back(o);
        }
    }
    // Kind k: template, counts and intervals per wave.
    void kind(int k, const std::string& name, std::vector<int> counts, std::vector<float> intervals) {
        // Entry w - 1 of both lists belongs to wave w: counts {1, 1} mean one zombie in wave 1 and
        // one in wave 2. The name must already be in the index.
        const std::string n = std::to_string(k);
        set(spawner, "物体_敌人" + n, name);
        spawner->数量(k) = std::move(counts);
        set(spawner, "刷怪时间_敌人" + n, nlohmann::json(intervals));
    }
    // A field through the class's table, as the data sets it.
    static void set(engine::Component* c, const std::string& field, const nlohmann::json& value) {
        // Template names are looked up in the current data index. References to scene objects are
        // ignored here, so such fields have to be assigned directly, as points does.
        struct Ctx : engine::LoadContext {
            void deferObject(const std::string&, std::function<bool(engine::GameObject*)>, std::string) override {}
            const void* findResource(std::string_view kind, std::string_view name) override { return engine::DataIndex::current()->find(kind, name); }
        } ctx;
        std::string error;
        ASSERT_TRUE(c->classInfo().findField(field)->access->fromJson(*c, value, ctx, error)) << field << ": " << error;
    }

    void frame() { scene.step(1.0f / 60); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs until pred holds (at most limit seconds); returns the seconds taken.
    template <class Pred>
    float until(Pred pred, float limit = 300) {
        // The predicate is tested before each frame, so one that already holds gives 0. A result
        // equal to limit means that time ran out.
        int n = 0;
        while (!pred() && n < static_cast<int>(limit * 60)) {
            frame();
            ++n;
        }
        return n / 60.0f;
    }

    // Zombies made by the spawner, in creation order.
    std::vector<Data_单位主属性*> spawned() const {
        // A template name marks what was instantiated, which leaves out zombies placed by hand.
        std::vector<Data_单位主属性*> out;
        for (auto& o : scene.objects())
            if (!o->destroyed() && !o->templateName().empty())
                if (auto* r = o->getComponent<Data_单位主属性>()) out.push_back(r);
        return out;
    }
    // A zombie placed by hand, registered like any unit.
    Data_单位主属性* zombie(bool canAttack = true) {
        // The fields are filled in before the next frame, in which the unit starts and registers.
        engine::GameObject* o = scene.createObject("手放僵尸");
        auto* r = o->addComponent<Data_单位主属性>();
        r->判断_阵营 = 2;
        r->抗性_生命值 = r->抗性_生命值_上限 = 100;
        r->状态_无法攻击 = !canAttack;
        return r;
    }
    void killAll() {
        // Takes hand-placed zombies as well as spawned ones. Objects already marked as destroyed
        // may still be listed, hence the check.
        for (auto& o : scene.objects())
            if (!o->destroyed())
                if (auto* r = o->getComponent<Data_单位主属性>(); r && r->判断_阵营 == 2) scene.destroy(o.get());
    }
    int wins() const {
        int n = 0;
        for (const std::string& l : engine::RulesLog::lines()) n += l == "Win";
        return n;
    }

    // Declared before the scene and therefore destroyed after it, so the templates outlive the
    // objects made from them.
    std::vector<std::shared_ptr<engine::Template>> templates;
    // The fixed seed 3 makes the random draws the same on every run.
    engine::Scene scene{"战斗", 3};
    game::Manager_游戏管理器* game = nullptr;
    engine::GameObject* winPanel = nullptr;
    Data_刷怪器* spawner = nullptr;
};

}  // namespace waves_test
