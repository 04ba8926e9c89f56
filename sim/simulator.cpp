#include "sim/simulator.h"

#include "sim/card_actions.h"
#include "sim/defender.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unordered_map>

#include "combat/damage_message.h"
#include "combat/heal_message.h"
#include "game/register_classes.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"
#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"
#include "platform/data/scene_data.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_volume.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace game {
namespace {

using nlohmann::json;
constexpr float kFrame = 1.0f / 60;
const char* kUnitClass = "Data_单位主属性";

// Finds a component of the object by class name (including subclasses).
engine::Component* componentNamed(engine::GameObject& o, const std::string& cls) {
    const engine::ClassInfo* info = engine::ClassRegistry::instance().find(cls);
    if (!info) return nullptr;
    for (auto& c : o.components())
        if (c->classInfo().isA(*info)) return c.get();
    return nullptr;
}

engine::Component* findInScene(engine::Scene& scene, const std::string& cls) {
    for (auto& o : scene.objects())
        if (!o->destroyed())
            if (auto* c = componentNamed(*o, cls)) return c;
    return nullptr;
}

json fieldsOf(const engine::Component& c) {
    json out = json::object();
    for (const engine::FieldInfo& f : c.classInfo().fields()) {
        json v;
        f.access->toJson(c, v);
        out[f.name] = v;
    }
    return out;
}

bool setField(engine::Component& c, const std::string& field, const json& value, std::string& error) {
    const engine::FieldInfo* f = c.classInfo().findField(field);
    if (!f) {
        error = c.classInfo().name() + " has no field '" + field + "'";
        return false;
    }
    struct NoRefs : engine::LoadContext {
        void deferObject(const std::string&, std::function<bool(engine::GameObject*)>, std::string) override {}
        const void* findResource(std::string_view kind, std::string_view name) override { return engine::DataIndex::current()->find(kind, name); }
    } ctx;
    std::string e;
    if (!f->access->fromJson(c, value, ctx, e)) {
        error = c.classInfo().name() + "." + field + ": " + (e.empty() ? "expected " + f->access->typeName() : e);
        return false;
    }
    return true;
}

// Collects the report's events and keeps stable ids for objects.
class ReportSink : public engine::TraceSink {
public:
    json events = json::array();
    bool keepEvents = true;  // false: no events and no dead units (long runs)
    void push(json e) {
        if (keepEvents) events.push_back(std::move(e));
    }
    std::unordered_map<uint64_t, int> ids;  // object id -> report id
    std::map<int, json> deadUnits;
    const engine::Scene* scene = nullptr;
    long frame = 0;
    int nextId = 1;

    static uint64_t key(const engine::GameObject& o) { return (uint64_t(o.id().index) << 32) | o.id().generation; }
    json idOf(const engine::GameObject* o) {
        if (!o) return nullptr;
        auto it = ids.find(key(*o));
        return it == ids.end() ? json(nullptr) : json(it->second);
    }
    json event(const char* type) {
        return json{{"frame", frame}, {"t", std::round(frame * static_cast<double>(kFrame) * 1000) / 1000}, {"type", type}};
    }
    json unitReport(engine::GameObject& o, bool alive) {
        json u{{"id", idOf(&o)}, {"template", o.templateName()}, {"name", o.name()}, {"alive", alive}};
        engine::Vec2 p = o.transform().position();
        u["position"] = {p.x, p.y};
        json comps = json::object();
        for (auto& c : o.components()) comps[c->classInfo().name()] = fieldsOf(*c);
        u["components"] = comps;
        return u;
    }

    void onCreated(engine::GameObject& o) override {
        ids[key(o)] = nextId++;
        if (o.transform().parent()) return;  // parts of a template tree are not news
        pendingCreated.push_back(&o);
    }
    // Reported after construction, when the template name and position are set.
    std::vector<engine::GameObject*> pendingCreated;
    void flushCreated() {
        for (engine::GameObject* o : pendingCreated) {
            json e = event("created");
            e["id"] = idOf(o);
            e["template"] = o->templateName();
            e["name"] = o->name();
            push(e);
        }
        pendingCreated.clear();
    }
    void onDestroyed(engine::GameObject& o) override {
        // Destroyed before its news went out (a capped sound): it is freed at
        // the end of this frame, so its pending entry must not outlive it.
        pendingCreated.erase(std::remove(pendingCreated.begin(), pendingCreated.end(), &o), pendingCreated.end());
        if (o.transform().parent() && o.transform().parent()->gameObject().destroyed()) return;  // with its root
        json e = event("destroyed");
        e["id"] = idOf(&o);
        e["name"] = o.name();
        push(e);
        if (keepEvents && componentNamed(o, kUnitClass)) {
            json u = unitReport(o, false);
            deadUnits[u["id"].get<int>()] = u;
        }
    }
    void onMessage(engine::GameObject& target, engine::MethodId method, const engine::MethodArg& arg) override {
        if (const auto* d = arg.payload<伤害参数>()) {
            json e = event("damage");
            e["target"] = idOf(d->攻击目标.get());
            e["attacker"] = idOf(d->攻击者.get());
            e["伤害值"] = d->伤害值;
            e["力度"] = d->力度;
            e["击退"] = d->击退;
            e["方向"] = d->方向;
            e["伤害类型_属性类型"] = static_cast<int>(d->伤害类型_属性类型);
            e["伤害类型_弹药类型"] = static_cast<int>(d->伤害类型_弹药类型);
            e["破甲比例"] = d->破甲比例;
            e["防具穿透"] = d->防具穿透;
            push(e);
        } else if (const auto* h = arg.payload<治疗参数>()) {
            json e = event("heal");
            e["target"] = idOf(h->治疗目标.get());
            e["healer"] = idOf(h->治疗者.get());
            e["治疗值"] = h->治疗值;
            push(e);
        } else if (method.str() == "事件响应_状态") {
            json e = event("status");
            e["target"] = idOf(&target);
            push(e);
        }
    }
    void onSceneLoaded(const std::string& name) override {
        json e = event("scene");
        e["name"] = name;
        push(e);
    }
    void onSound(const std::string& clip, float volume) override {
        json e = event("sound");
        e["clip"] = clip;
        e["volume"] = volume;
        push(e);
    }
    void onAdvert(const std::string& occasion) override {
        json e = event("advert");
        e["occasion"] = occasion;
        push(e);
    }
    void onRulesLog(const std::string& line) override {
        json e = event("log");
        e["line"] = line;
        push(e);
    }
};

// The world point of a board cell: the row volume with that index, the
// column volume that many from the left.
bool cellPosition(engine::Scene& scene, int row, int column, engine::Vec2& out) {
    std::optional<float> y;
    std::vector<float> xs;
    for (auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        auto* volume = o->getComponent<engine::BoxVolume>();
        if (!volume) continue;
        if (auto* r = componentNamed(*o, "Data_地图行主属性")) {
            const engine::FieldInfo* f = r->classInfo().findField("序号");
            if (f && f->access->getNumber(*r) == row) y = volume->worldCenter().y;
        }
        if (componentNamed(*o, "Data_地图列主属性")) xs.push_back(volume->worldCenter().x);
    }
    std::sort(xs.begin(), xs.end());
    if (!y || column > static_cast<int>(xs.size())) return false;
    out = {xs[static_cast<size_t>(column - 1)], *y};
    return true;
}

}  // namespace

std::optional<json> Simulator::run(const Scenario& sc, const std::string& dataDir, std::string& error) {
    engine::registerEngineTypes();
    registerClasses();
    engine::log::setQuiet(true);
    engine::RulesLog::clear();

    engine::DataErrors errors;
    engine::DataIndex index;
    index.load(dataDir, errors);
    if (!errors.empty()) {
        error = "the data has errors (greenhold --check-data lists them); first: " + errors.all().front().toString();
        return std::nullopt;
    }
    if (!index.find(engine::SceneData::kResourceKind, sc.scene)) {
        error = "scenario: 'scene': no scene named '" + sc.scene + "'";
        return std::nullopt;
    }
    for (size_t i = 0; i < sc.place.size(); ++i)
        if (!index.find(engine::Template::kResourceKind, sc.place[i].templateName)) {
            error = "scenario: 'place[" + std::to_string(i) + "].template': no template named '" + sc.place[i].templateName + "'";
            return std::nullopt;
        }
    engine::DataIndex::setCurrent(&index);

    engine::Settings settings;  // in memory: a simulation never touches the player's file
    for (const auto& [key, value] : sc.settings) {
        if (value.is_number_integer())
            settings.setInt(key, value.get<int>());
        else
            settings.setFloat(key, value.get<float>());
    }
    engine::Settings::setCurrent(&settings);
    engine::AudioSystem audio;
    audio.open({true});
    engine::AudioSystem::setCurrent(&audio);
    engine::RecordingAdService ads;
    engine::AdService::setCurrent(&ads);
    engine::InputSystem input;
    engine::InputSystem::setCurrent(&input);
    engine::UiSystem ui;
    engine::UiSystem::setCurrent(&ui);

    ReportSink sink;
    sink.keepEvents = sc.events;
    engine::Trace::setSink(&sink);
    struct Cleanup {
        ~Cleanup() {
            engine::Trace::setSink(nullptr);
            engine::Settings::setCurrent(nullptr);
            engine::AudioSystem::setCurrent(nullptr);
            engine::AdService::setCurrent(nullptr);
            engine::InputSystem::setCurrent(nullptr);
            engine::UiSystem::setCurrent(nullptr);
            engine::DataIndex::setCurrent(nullptr);
        }
    } cleanup;

    std::unique_ptr<engine::Scene> scene = engine::loadScene(index, sc.scene, sc.seed);
    sink.flushCreated();
    if (sc.spawner && !*sc.spawner)
        if (engine::Component* sp = findInScene(*scene, "Data_刷怪器")) scene->destroy(&sp->gameObject());
    if (engine::Component* ui管理 = findInScene(*scene, "Manager_UI管理器")) {
        std::string e;
        if (sc.sun && !setField(*ui管理, "属性_阳光", *sc.sun, e)) return error = e, std::nullopt;
        if (sc.chlorophyll && !setField(*ui管理, "属性_叶绿素", *sc.chlorophyll, e)) return error = e, std::nullopt;
    } else if (sc.sun || sc.chlorophyll || sc.start) {
        error = "scenario: 'battle': the scene '" + sc.scene + "' has no battle UI manager";
        return std::nullopt;
    }

    std::optional<ScriptedDefender> defender;
    if (sc.defender) {
        defender.emplace(*sc.defender);
        if (!defender->begin(*scene, error)) return std::nullopt;
    }
    auto outcomeNow = [&]() -> std::string {
        for (const std::string& line : engine::RulesLog::lines())
            if (line == "Win") return "won";
        if (engine::Component* m = findInScene(*scene, "Manager_UI管理器"))
            if (const auto* f = m->classInfo().findField("状态_失败"); f && f->access->getNumber(*m).value_or(0) != 0) return "lost";
        return "none";
    };

    // The carried cards are chosen before the first frame, as on the card-choice screen.
    if (!chooseCards(*scene, sc.cards, error)) return std::nullopt;

    long frames = static_cast<long>(std::llround(sc.seconds * 60));
    std::vector<bool> placed(sc.place.size(), false);
    std::vector<int> actionStage(sc.actions.size(), 0);
    json snapshots = json::array();
    double nextSnapshot = sc.snapshotEvery;
    bool started = false;

    auto collectUnits = [&](json& out) {
        std::map<int, json> all = sink.deadUnits;
        for (auto& o : scene->objects())
            if (!o->destroyed() && componentNamed(*o, kUnitClass)) {
                json u = sink.unitReport(*o, true);
                if (u["id"].is_number()) all[u["id"].get<int>()] = u;
            }
        out = json::array();
        for (auto& [id, u] : all) out.push_back(u);
    };

    for (long f = 1; f <= frames; ++f) {
        sink.frame = f;
        double now = (f - 1) * static_cast<double>(kFrame);
        engine::Scene::setCurrent(scene.get());
        if (sc.start && !started) {
            started = true;
            if (engine::Component* m = findInScene(*scene, "Manager_UI管理器")) {
                // Started like the button does: through its named method.
                m->gameObject().sendMessage("事件_开始战斗");
            }
        }
        for (size_t i = 0; i < sc.place.size(); ++i) {
            const auto& p = sc.place[i];
            if (placed[i] || p.at > now + 1e-9) continue;
            placed[i] = true;
            const std::string where = "scenario: 'place[" + std::to_string(i) + "]";
            engine::Vec2 at{p.x.value_or(0), p.y.value_or(0)};
            if (p.cell && !cellPosition(*scene, p.cell->first, p.cell->second, at)) {
                error = where + ".cell': the scene has no cell [" + std::to_string(p.cell->first) + ", " + std::to_string(p.cell->second) + "]";
                return std::nullopt;
            }
            // Fields go in before the unit awakes, as a card's sandbox edits do.
            engine::GameObject* o = nullptr;
            {
                engine::Scene::ConstructionScope scope(*scene);
                o = engine::instantiate(p.templateName, at);
                if (!o) return error = "cannot place '" + p.templateName + "'", std::nullopt;
                if (p.facing) {
                    engine::Vec2 s = o->transform().localScale();
                    o->transform().setLocalScale({std::fabs(s.x) * static_cast<float>(*p.facing), s.y});
                    // A unit's behaviour turns its scale after its heading every frame.
                    if (auto* rec = componentNamed(*o, kUnitClass)) {
                        std::string e;
                        if (!setField(*rec, "移动_前进方向", *p.facing, e)) return error = e, std::nullopt;
                    }
                }
                if (p.camp)
                    if (auto* rec = componentNamed(*o, kUnitClass)) {
                        std::string e;
                        if (!setField(*rec, "判断_阵营", *p.camp, e)) return error = where + ".camp': " + e, std::nullopt;
                    }
                for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
                    engine::Component* c = componentNamed(*o, it.key());
                    if (!c) return error = where + ".fields." + it.key() + "': '" + p.templateName + "' has no component " + it.key(), std::nullopt;
                    for (auto fit = it->begin(); fit != it->end(); ++fit) {
                        std::string e;
                        if (!setField(*c, fit.key(), *fit, e)) return error = where + ".fields." + it.key() + "." + fit.key() + "': " + e, std::nullopt;
                    }
                }
            }
        }
        sink.flushCreated();
        // The scripted defender plants, then reaches for a pickup.
        if (defender) {
            defender->plant(*scene, kFrame);
            if (auto p = defender->pointerTarget(*scene)) {
                engine::Camera* cam = engine::Camera::mainIn(*scene);
                input.queue({engine::InputEvent::Kind::PointerMove, cam ? cam->worldToScreen(*p) : engine::Camera::worldToScreen(*p, {0, 0}, 6), false, {}});
            }
        }
        // Pointer actions: down where asked (world point), up a frame later.
        for (size_t i = 0; i < sc.actions.size(); ++i) {
            const auto& a = sc.actions[i];
            if (actionStage[i] == 2 || a.at > now + 1e-9) continue;
            engine::Vec2 screen;
            if (a.pointer) {
                engine::Camera* cam = engine::Camera::mainIn(*scene);
                engine::Vec2 w{a.pointer->first, a.pointer->second};
                screen = cam ? cam->worldToScreen(w) : engine::Camera::worldToScreen(w, {0, 0}, 6);
            } else if (a.card) {
                const std::optional<engine::Vec2> p = slotScreenPoint(*scene, ui, *a.card, "actions[" + std::to_string(i) + "].card", error);
                if (!p) return std::nullopt;
                screen = *p;
            } else if (a.tapCell) {
                engine::Vec2 w;
                if (!cellPosition(*scene, a.tapCell->first, a.tapCell->second, w))
                    return error = "scenario: 'actions[" + std::to_string(i) + "].tap_cell': the scene has no cell [" + std::to_string(a.tapCell->first) + ", " + std::to_string(a.tapCell->second) + "]", std::nullopt;
                engine::Camera* cam = engine::Camera::mainIn(*scene);
                screen = cam ? cam->worldToScreen(w) : engine::Camera::worldToScreen(w, {0, 0}, 6);
            } else {
                ui.layout(*scene);
                engine::GameObject* target = nullptr;
                for (auto& o : scene->objects())
                    if (!o->destroyed() && o->name() == a.click && o->getComponent<engine::Widget>()) target = o.get();
                if (!target) return error = "scenario: 'actions[" + std::to_string(i) + "].click': no widget named '" + a.click + "'", std::nullopt;
                const auto& r = target->getComponent<engine::Widget>()->canvasRect();
                screen = {r.x + r.w / 2, r.y + r.h / 2};
            }
            if (actionStage[i] == 0) {
                input.queue({engine::InputEvent::Kind::PointerMove, screen, true, {}});
                input.queue({engine::InputEvent::Kind::PointerDown, screen, true, {}});
                actionStage[i] = (a.pointer && !a.release) ? 2 : 1;
            } else {
                input.queue({engine::InputEvent::Kind::PointerUp, screen, true, {}});
                actionStage[i] = 2;
            }
        }
        input.beginFrame(f);
        ui.update(*scene, input.pointer());
        scene->step(kFrame);
        audio.advance(kFrame);
        ads.update(kFrame);
        sink.flushCreated();
        if (auto next = scene->pendingLoad()) {
            std::string name = *next;
            scene->clearPendingLoad();
            if (index.find(engine::SceneData::kResourceKind, name)) {
                engine::Scene::setCurrent(scene.get());
                scene.reset();
                scene = engine::loadScene(index, name, sc.seed);
                sink.flushCreated();
            }
        }
        if (sc.snapshotEvery > 0 && (f * static_cast<double>(kFrame)) + 1e-9 >= nextSnapshot) {
            json snap{{"t", std::round(f * static_cast<double>(kFrame) * 1000) / 1000}};
            collectUnits(snap["units"]);
            snapshots.push_back(snap);
            nextSnapshot += sc.snapshotEvery;
        }
        if (sc.untilOutcome && outcomeNow() != "none") {
            frames = f;
            break;
        }
    }

    json report;
    report["seed"] = sc.seed;
    report["frames"] = frames;
    const std::string outcome = outcomeNow();
    json purse = json::object();
    if (engine::Component* m = findInScene(*scene, "Manager_UI管理器")) {
        for (const char* k : {"属性_阳光", "属性_叶绿素"})
            if (const auto* f = m->classInfo().findField(k)) purse[k] = f->access->getNumber(*m).value_or(0);
    }
    report["outcome"] = outcome;
    json speed = nullptr;
    if (engine::Component* gm = findInScene(*scene, "Manager_游戏管理器"))
        if (const auto* f = gm->classInfo().findField("游戏属性_游戏速度")) speed = f->access->getNumber(*gm).value_or(0);
    report["game_speed"] = speed;
    report["purse"] = purse;
    if (engine::Component* sp = findInScene(*scene, "Data_刷怪器")) {
        json waves = json::object();
        for (const char* k : {"波数", "波数_上限"})
            if (const auto* f = sp->classInfo().findField(k)) waves[k] = f->access->getNumber(*sp).value_or(0);
        report["spawner"] = waves;
    }
    if (defender) report["defender"] = {{"planted", defender->planted()}, {"cost", defender->cost()}, {"cooldown", defender->cooldown()}};
    collectUnits(report["units"]);
    if (sc.snapshotEvery > 0) report["snapshots"] = snapshots;
    report["events"] = sink.events;
    report["adverts"] = json::array();
    for (engine::AdOccasion o : ads.shown()) report["adverts"].push_back(engine::adOccasionName(o));
    json store = json::object();
    for (const auto& [key, value] : settings.values()) {
        if (const int* i = std::get_if<int>(&value))
            store[key] = *i;
        else
            store[key] = std::get<float>(value);
    }
    report["settings"] = store;
    engine::Scene::setCurrent(scene.get());
    scene.reset();
    return report;
}

int runSimulatorCommand(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: greenhold sim SCENARIO.json\n";
        return 2;
    }
    json doc;
    std::string error;
    if (!engine::readJsonFile(argv[2], doc, error)) {
        std::cerr << "greenhold sim: " << argv[2] << ": " << error << '\n';
        return 2;
    }
    auto scenario = Scenario::parse(doc, error);
    if (!scenario) {
        std::cerr << "greenhold sim: " << error << '\n';
        return 2;
    }
    auto report = Simulator::run(*scenario, engine::Application::defaultDataDir(), error);
    if (!report) {
        std::cerr << "greenhold sim: " << error << '\n';
        return 2;
    }
    std::cout << report->dump(2) << '\n'
              << std::flush;
    if (!std::cout) {
        std::cerr << "greenhold sim: the report could not be written (disk full or output closed)\n";
        return 1;
    }
    return 0;
}

}  // namespace game
