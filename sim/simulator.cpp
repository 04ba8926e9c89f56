/*
 * Plays a Scenario without a window, in fixed steps of 1/60 s, and returns what happened as a JSON
 * report. The command reads the file, has Scenario::parse check it and calls Simulator::run, which
 * builds a Run that loads the data, installs the services, sets up the scene and steps the frames.
 * Taps by the scenario and by the scripted defender go through the input system, the way a pointer
 * would. Meanwhile ReportSink listens to the engine's trace calls and collects the events, ids and
 * dead units that the report uses. The order matters: types are registered before data is loaded,
 * services stand before the scene, and the scene goes before the services.
 */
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
#include "platform/ads/local_ad_service.h"
#include "platform/app/ad_overlay.h"
#include "platform/app/application.h"
#include "platform/app/frame_input.h"
#include "platform/app/services.h"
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
// Units piled on one point meet each other in pairs; this many still simulate
// faster than real time (docs/simulator.md).
constexpr size_t kMaxPlaced = 1000;

// A component of the object of the class (including subclasses).
engine::Component* componentOf(engine::GameObject& o, const engine::ClassInfo* info) {
    // The class is null when no class of that name is registered; the object then counts as not
    // having the component.
    if (!info) return nullptr;
    for (auto& c : o.components())
        if (c->classInfo().isA(*info)) return c.get();
    return nullptr;
}

// Finds a component of the object by class name (including subclasses).
engine::Component* componentNamed(engine::GameObject& o, const std::string& cls) {
    return componentOf(o, engine::ClassRegistry::instance().find(cls));
}

// The unit record's class, looked up once: the report asks for every object.
const engine::ClassInfo* unitClass() {
    // The result of the first call is kept for the whole process, a null one too, so the classes
    // must be registered before anything calls this.
    static const engine::ClassInfo* info = engine::ClassRegistry::instance().find(kUnitClass);
    return info;
}

// Returns the first match in the scene's order, or null. Destroyed objects can still be in the
// list until they are freed, so they are skipped.
engine::Component* findInScene(engine::Scene& scene, const std::string& cls) {
    for (auto& o : scene.objects())
        if (!o->destroyed())
            if (auto* c = componentNamed(*o, cls)) return c;
    return nullptr;
}

// Reads each registered field through its own codec, so a field added to a class's registration
// shows up in the report without a change here.
json fieldsOf(const engine::Component& c) {
    json out = json::object();
    for (const engine::FieldInfo& f : c.classInfo().fields()) {
        json v;
        f.access->toJson(c, v);
        out[f.name] = v;
    }
    return out;
}

// Writes one field from JSON through the field's codec. On failure error names the class and the
// field, and callers put the scenario entry in front of it.
bool setField(engine::Component& c, const std::string& field, const json& value, std::string& error) {
    const engine::FieldInfo* f = c.classInfo().findField(field);
    if (!f) {
        error = c.classInfo().name() + " has no field '" + field + "'";
        return false;
    }
    // The codec needs a load context. Resources are looked up in the current data index, so the
    // services must be installed by now. References to other objects are accepted but not linked,
    // because deferObject drops them.
    struct NoRefs : engine::LoadContext {
        void deferObject(const std::string&, std::function<bool(engine::GameObject*)>, std::string) override {}
        const void* findResource(std::string_view kind, std::string_view name) override { return engine::DataIndex::current()->find(kind, name); }
    } ctx;
    std::string e;
    if (!f->access->fromJson(c, value, ctx, e)) {
        // The codec's own message is used if it gave one, otherwise the type it expected.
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
    // Ordered by report id, which collectUnits relies on when it merges these with the living
    // units.
    std::map<int, json> deadUnits;
    const engine::Scene* scene = nullptr;
    // Set by Run at the start of each frame. It is 0 while the first scene is set up, so events
    // from then carry t = 0.
    long frame = 0;
    int nextId = 1;

    // Index in the high half, generation in the low half: index 3 with generation 2 gives 3 * 2^32
    // + 2. An object that reuses an index under a new generation therefore gets a key, and a
    // report id, of its own.
    static uint64_t key(const engine::GameObject& o) { return (uint64_t(o.id().index) << 32) | o.id().generation; }
    // Gives JSON null for no object and for one whose id has already been dropped, so an event can
    // name an attacker that is gone.
    json idOf(const engine::GameObject* o) {
        if (!o) return nullptr;
        auto it = ids.find(key(*o));
        return it == ids.end() ? json(nullptr) : json(it->second);
    }
    json event(const char* type) const {
        json e = json::object();
        e["frame"] = frame;
        // Rounded to milliseconds: frame 1 gives 0.017, frame 30 gives 0.5.
        e["t"] = std::round(frame * static_cast<double>(kFrame) * 1000) / 1000;
        e["type"] = type;
        return e;
    }
    // Needs the object's id to be still in ids, so for a dying unit it has to run before
    // onDestroyed erases the entry.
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
        // Parts of a tree get an id as well, although their creation is not reported, because a
        // later message may name them. Ids count up from 1 and are not given out twice in a run.
        ids[key(o)] = nextId++;
        if (o.transform().parent()) return;  // parts of a template tree are not news
        pendingCreated.push_back(&o);
    }
    // Reported after construction, when the template name and position are set.
    std::vector<engine::GameObject*> pendingCreated;
    // The list holds raw pointers, so it is emptied at fixed points: after a scene load, after
    // placements and after each step. It is cleared even when events are off, or it would grow and
    // keep pointers to freed objects.
    void flushCreated() {
        if (keepEvents)
            for (engine::GameObject* o : pendingCreated) {
                json e = event("created");
                e["id"] = idOf(o);
                e["template"] = o->templateName();
                e["name"] = o->name();
                push(std::move(e));
            }
        pendingCreated.clear();
    }
    void onDestroyed(engine::GameObject& o) override {
        // Destroyed before its news went out (a capped sound): it is freed at
        // the end of this frame, so its pending entry must not outlive it.
        pendingCreated.erase(std::remove(pendingCreated.begin(), pendingCreated.end(), &o), pendingCreated.end());
        // When the parent is already destroyed, this object is going down with it, and the event
        // for the parent stands for both.
        const bool withRoot = o.transform().parent() && o.transform().parent()->gameObject().destroyed();
        if (keepEvents && !withRoot) {
            json e = event("destroyed");
            e["id"] = idOf(&o);
            e["name"] = o.name();
            push(std::move(e));
            // The last chance to record the unit's final fields. The id is copied out before the
            // record is moved into the map.
            if (componentOf(o, unitClass())) {
                json u = unitReport(o, false);
                const int id = u["id"].get<int>();
                deadUnits[id] = std::move(u);
            }
        }
        // Nothing names a destroyed object again (its handles read as absent),
        // so its id goes once reported: long runs keep only the living.
        ids.erase(key(o));
    }
    // Damage and healing are recognised by the type of the payload, whatever method carries them;
    // the status and shake messages are recognised by the method's name. Other messages leave no
    // event.
    void onMessage(engine::GameObject& target, engine::MethodId method, const engine::MethodArg& arg) override {
        if (!keepEvents) return;
        static const engine::MethodId kStatus("事件响应_状态"), kShake("震动");
        if (const auto* d = arg.payload<伤害参数>()) {
            json e = event("damage");
            // A handle whose object is gone yields null, which idOf turns into a null id.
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
            push(std::move(e));
        } else if (const auto* h = arg.payload<治疗参数>()) {
            json e = event("heal");
            e["target"] = idOf(h->治疗目标.get());
            e["healer"] = idOf(h->治疗者.get());
            e["治疗值"] = h->治疗值;
            push(std::move(e));
        } else if (method == kStatus) {
            json e = event("status");
            e["target"] = idOf(&target);
            push(std::move(e));
        } else if (float a = 0; method == kShake && arg.toFloat(a)) {
            // A shake whose argument is not a number is passed over, since there is no amplitude
            // to report.
            json e = event("shake");
            e["amplitude"] = a;
            push(std::move(e));
        }
    }
    void onSceneLoaded(const std::string& name) override {
        if (!keepEvents) return;
        json e = event("scene");
        e["name"] = name;
        push(std::move(e));
    }
    void onSound(const std::string& clip, float volume) override {
        if (!keepEvents) return;
        json e = event("sound");
        e["clip"] = clip;
        e["volume"] = volume;
        push(std::move(e));
    }
    json adverts = json::array();  // occasions asked for, kept even without events
    void onAdvert(const std::string& occasion) override {
        adverts.push_back(occasion);
        if (!keepEvents) return;
        json e = event("advert");
        e["occasion"] = occasion;
        push(std::move(e));
    }
    void onRulesLog(const std::string& line) override {
        if (!keepEvents) return;
        json e = event("log");
        e["line"] = line;
        push(std::move(e));
    }
};

// The world point of a board cell: the row volume with that index, the
// column volume that many from the left.
bool cellPosition(engine::Scene& scene, int row, int column, engine::Vec2& out) {
    // Rows are matched by their index field, columns by position, so the order of objects in the
    // scene does not matter for columns: centres found at 3, 1 and 2 are sorted to 1, 2, 3, and
    // column 2 is x = 2. The column must be at least 1, which the scenario's parser ensures. It
    // returns false if the row is not found or the column is past the last.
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

// One simulated run, step by step: the data and the checks of the scenario
// against it, the services, the scene and the battle's set-up, the frames
// (each in the application's order), and the report.
class Run {
public:
    // Keeps references to the scenario and the error string, so both must outlive the run.
    Run(const Scenario& sc, std::string& error)
        : sc_(sc), error_(error) {}
    ~Run() {
        // Its objects go while the scene is current and the services are up.
        if (scene_) engine::Scene::setCurrent(scene_.get());
        // Reset here and not left to the members' destruction, so that the sink, the settings and
        // the rest are still whole while the objects go.
        scene_.reset();
    }
    // The services are given pointers to this object's members, so a copy would be served by the
    // wrong ones.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Returns the report, or nothing with the error set. Each step needs the one before it, so the
    // first failure ends the run.
    std::optional<json> go(const std::string& dataDir) {
        if (!loadData(dataDir) || !checkScenario()) return std::nullopt;
        installServices();
        if (!setUpScene()) return std::nullopt;
        // Rounded to whole frames: 10 seconds are 600 frames, 0.01 seconds are 1.
        frames_ = static_cast<long>(std::llround(sc_.seconds * 60));
        placed_.assign(sc_.place.size(), false);
        actionStage_.assign(sc_.actions.size(), 0);
        // The first snapshot is due after one full interval, not at time 0.
        nextSnapshot_ = sc_.snapshotEvery;
        for (long f = 1; f <= frames_; ++f) {
            if (!frame(f)) return std::nullopt;
            // Looked at after the frame, so the deciding frame is part of the run; frames_ is cut
            // to it because the report gives the frames really played.
            if (sc_.untilOutcome && outcome() != "none") {
                frames_ = f;
                break;
            }
        }
        return report();
    }

private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool loadData(const std::string& dataDir) {
        engine::DataErrors errors;
        index_.load(dataDir, errors);
        if (!errors.empty()) return fail("the data has errors (greenhold --check-data lists them); first: " + errors.all().front().toString());
        return true;
    }

    // The checks that need the loaded data. Doing them before the scene is built lets a misspelt
    // template fail at once, not when its placement falls due late in a long run.
    bool checkScenario() {
        if (!index_.find(engine::SceneData::kResourceKind, sc_.scene)) return fail("scenario: 'scene': no scene named '" + sc_.scene + "'");
        // As a float, kFrame lies slightly above 1/60, so without the tolerance an interval
        // written as 0.0166666667 would be refused. An interval of 0 means no snapshots and
        // passes.
        if (sc_.snapshotEvery > 0 && sc_.snapshotEvery < kFrame - 1e-9) return fail("scenario: 'snapshots': at least one frame (" + std::to_string(kFrame) + " s)");
        if (sc_.place.size() > kMaxPlaced)
            return fail("scenario: 'place': at most " + std::to_string(kMaxPlaced) + " units (this has " + std::to_string(sc_.place.size()) + ")");
        for (size_t i = 0; i < sc_.place.size(); ++i)
            if (!index_.find(engine::Template::kResourceKind, sc_.place[i].templateName))
                return fail("scenario: 'place[" + std::to_string(i) + "].template': no template named '" + sc_.place[i].templateName + "'");
        return true;
    }

    // The settings live in memory: a simulation never touches the player's file.
    void installServices() {
        // The number's type decides the setter, which is why the parser keeps integers and floats
        // apart.
        for (const auto& [key, value] : sc_.settings) {
            if (value.is_number_integer())
                settings_.setInt(key, value.get<int>());
            else
                settings_.setFloat(key, value.get<float>());
        }
        audio_.open({true});
        // Has to be set before the scene loads, because the creation of its objects already
        // reaches the sink.
        sink_.keepEvents = sc_.events;
        ui_.setWorldCanvases(false);  // nothing is drawn
        services_.emplace(engine::Services::Set{&index_, &settings_, &audio_, &ads_, &input_, &ui_, &sink_});
    }

    // Makes the scene and applies the scenario's battle settings before the first frame. On
    // failure error_ is already set.
    bool setUpScene() {
        scene_ = engine::loadScene(index_, sc_.scene, sc_.seed);
        sink_.flushCreated();
        // Only an explicit false removes the spawner, together with the object it sits on; true or
        // an absent key leaves the scene as it is.
        if (sc_.spawner && !*sc_.spawner)
            if (engine::Component* sp = findInScene(*scene_, "Data_刷怪器")) scene_->destroy(&sp->gameObject());
        // A scene without the battle manager is fine as long as the scenario asks nothing of it;
        // sun, chlorophyll or start would have nowhere to go, so they fail.
        if (engine::Component* ui管理 = findInScene(*scene_, "Manager_UI管理器")) {
            if (sc_.sun && !setField(*ui管理, "属性_阳光", *sc_.sun, error_)) return false;
            if (sc_.chlorophyll && !setField(*ui管理, "属性_叶绿素", *sc_.chlorophyll, error_)) return false;
        } else if (sc_.sun || sc_.chlorophyll || sc_.start) {
            return fail("scenario: 'battle': the scene '" + sc_.scene + "' has no battle UI manager");
        }
        if (sc_.defender) {
            defender_.emplace(*sc_.defender);
            if (!defender_->begin(*scene_, error_)) return false;
        }
        // The carried cards are chosen before the first frame, as on the card-choice screen.
        return chooseCards(*scene_, sc_.cards, error_);
    }

    // One frame: what the scenario does at this time, then the application's
    // frame (input to the overlay and widgets, the scene's step, sound and
    // adverts, a scene switch), then a snapshot when one is due.
    bool frame(long f) {
        // Set first, so that events from the placements and input below carry this frame's number.
        sink_.frame = f;
        // The time at the start of the frame: frame 1 is at 0, so anything with "at" 0 happens in
        // it. Snapshots use the time at the end of the frame.
        const double now = (f - 1) * static_cast<double>(kFrame);
        engine::Scene::setCurrent(scene_.get());
        startBattle();
        if (!placeDue(now)) return false;
        sink_.flushCreated();
        if (!defenderMoves()) return false;
        // Both sources of taps queue their events before beginFrame, so that they are routed in
        // this frame and the step below already sees their effect.
        if (!queueActions(now)) return false;
        input_.beginFrame(f);
        engine::routeFrameInput(input_, ui_, overlay_, *scene_);
        scene_->step(kFrame);
        audio_.advance(kFrame);
        ads_.update(kFrame);
        // Reports what the step created, before a scene switch can free those objects.
        sink_.flushCreated();
        switchSceneIfAsked();
        snapshotIfDue(f);
        return true;
    }

    // Started like the button does: through its named method.
    void startBattle() {
        // Happens once in a run, in frame 1 and before the placements due then; a later scene
        // switch does not send it again.
        if (!sc_.start || started_) return;
        started_ = true;
        if (engine::Component* m = findInScene(*scene_, "Manager_UI管理器")) m->gameObject().sendMessage("事件_开始战斗");
    }

    bool placeDue(double now) {
        for (size_t i = 0; i < sc_.place.size(); ++i) {
            // Entries fall due by time, whatever their order in the list, and each is placed once.
            // The tolerance absorbs rounding in the frame time.
            if (placed_[i] || sc_.place[i].at > now + 1e-9) continue;
            placed_[i] = true;
            if (!place(sc_.place[i], "scenario: 'place[" + std::to_string(i) + "]")) return false;
        }
        return true;
    }

    // Fields go in before the unit awakes, as a card's sandbox edits do.
    // where: the entry, for messages ("scenario: 'place[3]").
    bool place(const Scenario::Placement& p, const std::string& where) {
        // With a cell given, x and y are empty and the starting point 0, 0 is overwritten by the
        // cell's centre.
        engine::Vec2 at{p.x.value_or(0), p.y.value_or(0)};
        if (p.cell && !cellPosition(*scene_, p.cell->first, p.cell->second, at))
            return fail(where + ".cell': the scene has no cell [" + std::to_string(p.cell->first) + ", " + std::to_string(p.cell->second) + "]");
        // Stays open until this method returns, so the scale, camp and field changes below are
        // made while the unit is still under construction.
        engine::Scene::ConstructionScope scope(*scene_);
        engine::GameObject* o = engine::instantiate(p.templateName, at);
        if (!o) return fail("cannot place '" + p.templateName + "'");
        if (p.facing) {
            engine::Vec2 s = o->transform().localScale();
            // Keeps the size and takes only the sign from facing: a scale of -1.5 with facing 1
            // becomes 1.5.
            o->transform().setLocalScale({std::fabs(s.x) * static_cast<float>(*p.facing), s.y});
            // A unit's behaviour turns its scale after its heading every frame.
            if (auto* rec = componentOf(*o, unitClass()))
                if (std::string e; !setField(*rec, "移动_前进方向", *p.facing, e)) return fail(where + ".facing': " + e);
        }
        // An object without a unit record keeps no camp, and the setting is then passed over
        // without an error.
        if (p.camp)
            if (auto* rec = componentOf(*o, unitClass()))
                if (std::string e; !setField(*rec, "判断_阵营", *p.camp, e)) return fail(where + ".camp': " + e);
        // Applied last, so a value given here wins over what facing or camp wrote to the same
        // field. Without the key, fields is null and the loop does not run.
        for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
            engine::Component* c = componentNamed(*o, it.key());
            if (!c) return fail(where + ".fields." + it.key() + "': '" + p.templateName + "' has no component " + it.key());
            for (auto fit = it->begin(); fit != it->end(); ++fit) {
                std::string e;
                if (!setField(*c, fit.key(), *fit, e)) return fail(where + ".fields." + it.key() + "." + fit.key() + "': " + e);
            }
        }
        return true;
    }

    engine::Vec2 screenOf(engine::Vec2 world) const {
        // A scene without a main camera falls back on a fixed view, so a world point can still be
        // turned into a screen point.
        engine::Camera* cam = engine::Camera::mainIn(*scene_);
        return cam ? cam->worldToScreen(world) : engine::Camera::worldToScreen(world, {0, 0}, 6);
    }

    // The scripted defender's hand: its pointer events for this frame.
    bool defenderMoves() {
        // Having no defender is not a failure. With one, its events join the same queue as the
        // scenario's actions, ahead of them.
        if (!defender_) return true;
        std::vector<engine::InputEvent> events;
        if (!defender_->frame(*scene_, ui_, events, error_)) return false;
        for (engine::InputEvent& e : events) input_.queue(std::move(e));
        return true;
    }

    // Pointer actions: down where asked, up a frame later.
    bool queueActions(double now) {
        // An action at 0.5 is pressed in frame 31, whose start is 30 frames in, and released in
        // frame 32.
        for (size_t i = 0; i < sc_.actions.size(); ++i) {
            const auto& a = sc_.actions[i];
            if (actionStage_[i] == 2 || a.at > now + 1e-9) continue;
            // Worked out again for the release, so the pointer goes up where the target is by
            // then, and the target must still be found one frame after the press.
            std::optional<engine::Vec2> screen = actionPoint(a, "actions[" + std::to_string(i) + "]");
            if (!screen) return false;
            if (actionStage_[i] == 0) {
                input_.queue({engine::InputEvent::Kind::PointerMove, *screen, true, {}});
                input_.queue({engine::InputEvent::Kind::PointerDown, *screen, true, {}});
                // A pointer action with release false is finished once it is down; the others wait
                // in stage 1 for their release.
                actionStage_[i] = (a.pointer && !a.release) ? 2 : 1;
            } else {
                input_.queue({engine::InputEvent::Kind::PointerUp, *screen, true, {}});
                actionStage_[i] = 2;
            }
        }
        return true;
    }

    // The logical screen point an action presses.
    // key: the entry, for messages ("actions[2]").
    std::optional<engine::Vec2> actionPoint(const Scenario::Action& a, const std::string& key) {
        if (a.pointer) return screenOf({a.pointer->first, a.pointer->second});
        if (a.card) return slotScreenPoint(*scene_, ui_, *a.card, key + ".card", error_);
        if (a.tapCell) {
            engine::Vec2 w;
            // The comma sets the error through fail and then yields the empty result, since fail
            // itself returns a bool.
            if (!cellPosition(*scene_, a.tapCell->first, a.tapCell->second, w))
                return fail("scenario: '" + key + ".tap_cell': the scene has no cell [" + std::to_string(a.tapCell->first) + ", " + std::to_string(a.tapCell->second) + "]"), std::nullopt;
            return screenOf(w);
        }
        // Lays the widgets out first, because the rectangle read below must match the scene as it
        // is now, after this frame's placements.
        ui_.layout(*scene_);
        engine::GameObject* target = nullptr;
        // The search does not stop at a match, so of several living widgets with the same name the
        // last in the scene's list is clicked.
        for (auto& o : scene_->objects())
            if (!o->destroyed() && o->name() == a.click && o->getComponent<engine::Widget>()) target = o.get();
        if (!target) return fail("scenario: '" + key + ".click': no widget named '" + a.click + "'"), std::nullopt;
        const auto& r = target->getComponent<engine::Widget>()->canvasRect();
        // The centre of the widget: x = 100 with a width of 60 gives 130.
        return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    }

    // As the application does at the end of a frame.
    void switchSceneIfAsked() {
        auto next = scene_->pendingLoad();
        if (!next) return;
        std::string name = *next;
        scene_->clearPendingLoad();
        // A request for an unknown scene is dropped, having been cleared above, and the present
        // scene plays on.
        if (!index_.find(engine::SceneData::kResourceKind, name)) return;
        engine::Scene::setCurrent(scene_.get());
        // The old scene goes before the new one is built, while it is still the current one. The
        // new scene gets the same seed, but the scenario's purse, spawner and card settings are
        // not applied again.
        scene_.reset();
        scene_ = engine::loadScene(index_, name, sc_.seed);
        sink_.flushCreated();
    }

    // Due in the first frame that ends at or after the planned time. With an interval of 0.025 s
    // the times 0.025, 0.05 and 0.075 fall in frames 2, 3 and 5.
    void snapshotIfDue(long f) {
        if (sc_.snapshotEvery <= 0 || f * static_cast<double>(kFrame) + 1e-9 < nextSnapshot_) return;
        json snap{{"t", std::round(f * static_cast<double>(kFrame) * 1000) / 1000}};
        collectUnits(snap["units"]);
        snapshots_.push_back(snap);
        // Advances from the planned time, not from the present one, so the lateness of a snapshot
        // does not add up.
        nextSnapshot_ += sc_.snapshotEvery;
    }

    // Every unit by id: the dead as they were destroyed, then the living.
    // A living unit stands in for a dead one of the same id.
    void collectUnits(json& out) {
        // Merges two maps that are both sorted by id. With dead 2 and 5 and living 3 and 5 the
        // result is 2, 3 and the living 5. Without events no dead units are kept, so only the
        // living appear.
        std::map<int, json> living;
        for (auto& o : scene_->objects())
            if (!o->destroyed() && componentOf(*o, unitClass())) {
                json u = sink_.unitReport(*o, true);
                if (u["id"].is_number()) {
                    const int id = u["id"].get<int>();
                    living[id] = std::move(u);
                }
            }
        out = json::array();
        out.get_ref<json::array_t&>().reserve(sink_.deadUnits.size() + living.size());
        auto dead = sink_.deadUnits.begin();
        for (auto& [id, u] : living) {
            for (; dead != sink_.deadUnits.end() && dead->first < id; ++dead) out.push_back(dead->second);
            // Passes over the dead record that the living unit replaces.
            if (dead != sink_.deadUnits.end() && dead->first == id) ++dead;
            out.push_back(std::move(u));
        }
        for (; dead != sink_.deadUnits.end(); ++dead) out.push_back(dead->second);
    }

    // Asked every frame of a run until its outcome: the log is read on from
    // where the last call stopped, and the UI manager is found once a scene.
    std::string outcome() {
        const auto& lines = engine::RulesLog::lines();
        // A log shorter than what was already read has been emptied since, so reading starts over
        // and an earlier win no longer counts.
        if (lines.size() < logRead_) logRead_ = 0, won_ = false;
        for (; logRead_ < lines.size(); ++logRead_)
            if (lines[logRead_] == "Win") won_ = true;
        if (won_) return "won";
        // A win is tested first and so takes precedence over the failure flag. A missing manager,
        // or a flag that cannot be read as a number, counts as undecided.
        if (engine::Component* m = uiManager())
            if (const auto* f = m->classInfo().findField("状态_失败"); f && f->access->getNumber(*m).value_or(0) != 0) return "lost";
        return "none";
    }

    // The first UI manager of the scene. Objects join the scene at the end of
    // its list, so the one found stays the first while it lives.
    engine::Component* uiManager() {
        // Searches again after a scene switch or once the manager is gone. While there is none,
        // each call searches, so one that appears later is found.
        if (uiManagerScene_ != scene_.get() || !uiManager_.get()) {
            uiManagerScene_ = scene_.get();
            uiManager_ = findInScene(*scene_, "Manager_UI管理器");
        }
        return uiManager_.get();
    }

    // Describes the scene as the last frame left it, which after a switch is the new scene. Parts
    // the scene lacks are an empty purse, a null game speed or no spawner key.
    json report() {
        json report;
        report["seed"] = sc_.seed;
        report["frames"] = frames_;
        json purse = json::object();
        if (engine::Component* m = findInScene(*scene_, "Manager_UI管理器")) {
            for (const char* k : {"属性_阳光", "属性_叶绿素"})
                if (const auto* f = m->classInfo().findField(k)) purse[k] = f->access->getNumber(*m).value_or(0);
        }
        // For a run not stopped by its outcome, this is the first call and reads the whole log at
        // once.
        report["outcome"] = outcome();
        json speed = nullptr;
        if (engine::Component* gm = findInScene(*scene_, "Manager_游戏管理器"))
            if (const auto* f = gm->classInfo().findField("游戏属性_游戏速度")) speed = f->access->getNumber(*gm).value_or(0);
        report["game_speed"] = speed;
        report["purse"] = purse;
        if (engine::Component* sp = findInScene(*scene_, "Data_刷怪器")) {
            json waves = json::object();
            for (const char* k : {"波数", "波数_上限"})
                if (const auto* f = sp->classInfo().findField(k)) waves[k] = f->access->getNumber(*sp).value_or(0);
            report["spawner"] = waves;
        }
        if (defender_) report["defender"] = {{"carried", defender_->carried()}, {"planted", defender_->planted()}, {"by_kind", defender_->plantedByKind()}, {"used", defender_->usedByKind()}};
        collectUnits(report["units"]);
        if (sc_.snapshotEvery > 0) report["snapshots"] = snapshots_;
        report["events"] = sink_.events;
        report["adverts"] = sink_.adverts;
        json store = json::object();
        // The final values, so changes the game made during the run are included. A value that is
        // not an int must be a float, or std::get would throw.
        for (const auto& [key, value] : settings_.values()) {
            if (const int* i = std::get_if<int>(&value))
                store[key] = *i;
            else
                store[key] = std::get<float>(value);
        }
        report["settings"] = store;
        return report;
    }

    const Scenario& sc_;
    std::string& error_;
    // The services, installed for the run and taken down after the scene.
    engine::DataIndex index_;
    engine::Settings settings_;
    engine::AudioSystem audio_;
    engine::LocalAdService ads_;
    // Built on ads_, which must therefore be declared before it.
    engine::AdOverlay overlay_{ads_};
    engine::InputSystem input_;
    engine::UiSystem ui_;
    ReportSink sink_;
    // Declared after the systems it points to, so it is destroyed before them.
    std::optional<engine::Services> services_;
    std::unique_ptr<engine::Scene> scene_;
    std::optional<ScriptedDefender> defender_;
    long frames_ = 0;
    std::vector<bool> placed_;
    // For each action: 0 not yet pressed, 1 pressed and to be released, 2 done.
    std::vector<int> actionStage_;
    json snapshots_ = json::array();
    double nextSnapshot_ = 0;
    bool started_ = false;
    size_t logRead_ = 0;
    bool won_ = false;
    const engine::Scene* uiManagerScene_ = nullptr;
    engine::Ref<engine::Component> uiManager_;
};

}  // namespace

// The rules log is shared by the whole process, so it is cleared first; a "Win" from an earlier
// run would otherwise decide this one. The Run is a temporary, so its scene and services are gone
// by the time the caller has the report.
std::optional<json> Simulator::run(const Scenario& sc, const std::string& dataDir, std::string& error) {
    engine::registerEngineTypes();
    registerClasses();
    engine::log::setQuiet(true);
    engine::RulesLog::clear();
    return Run(sc, error).go(dataDir);
}

// Returns 0 when the report was written, 1 when writing it failed, and 2 for wrong arguments, an
// unreadable file, a faulty scenario or a run that failed. The report goes to standard output and
// messages to standard error, so the output can be piped.
int runSimulatorCommand(int argc, char** argv) {
    const char* usage = "usage: greenhold sim [--data DIR] SCENARIO.json\n";
    std::string dataDir = engine::Application::defaultDataDir(), file;
    // Starts after the program's name and the subcommand.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // A --data with nothing after it falls through to the usage message, as do other options
        // and a second file name.
        if (arg == "--data" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (file.empty() && !arg.empty() && arg[0] != '-') {
            file = arg;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (file.empty()) {
        std::cerr << usage;
        return 2;
    }
    json doc;
    std::string error;
    if (!engine::readJsonFile(file, doc, error)) {
        std::cerr << "greenhold sim: " << file << ": " << error << '\n';
        return 2;
    }
    auto scenario = Scenario::parse(doc, error);
    if (!scenario) {
        std::cerr << "greenhold sim: " << error << '\n';
        return 2;
    }
    auto report = Simulator::run(*scenario, dataDir, error);
    if (!report) {
        std::cerr << "greenhold sim: " << error << '\n';
        return 2;
    }
    // The flush pushes the text out now, so that the test below sees a write that failed.
    std::cout << report->dump(2) << '\n'
              << std::flush;
    if (!std::cout) {
        std::cerr << "greenhold sim: the report could not be written (disk full or output closed)\n";
        return 1;
    }
    return 0;
}

}  // namespace game
