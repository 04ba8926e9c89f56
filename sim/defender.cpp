#include "sim/defender.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "platform/core/class_info.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"
#include "platform/data/template.h"
#include "platform/physics/box_volume.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget.h"

namespace game {
namespace {

engine::Component* withClass(engine::GameObject& o, const char* cls) {
    const engine::ClassInfo* info = engine::ClassRegistry::instance().find(cls);
    if (!info) return nullptr;
    for (auto& c : o.components())
        if (c->classInfo().isA(*info)) return c.get();
    return nullptr;
}

std::optional<double> numberField(const engine::Component& c, const char* field) {
    const engine::FieldInfo* f = c.classInfo().findField(field);
    return f ? f->access->getNumber(c) : std::nullopt;
}

// Whether a widget that catches the pointer lies over a screen point. (The
// UI system answers only for where the pointer is now, and the defender
// asks about where it would go.)
bool underWidget(const engine::Scene& scene, engine::Vec2 screen) {
    std::vector<engine::Widget*> widgets;
    for (engine::Canvas* canvas : engine::Canvas::inScene(scene)) {
        if (canvas->isWorld()) continue;
        widgets.clear();
        canvas->gameObject().getComponentsInChildren<engine::Widget>(widgets);
        for (const engine::Widget* w : widgets)
            if (w->raycastTarget && w->enabled() && w->laidOut() && w->gameObject().activeInHierarchy() && w->canvasRect().contains(screen)) return true;
    }
    return false;
}

engine::Vec2 toScreen(engine::Scene& scene, engine::Vec2 world) {
    const engine::Camera* cam = engine::Camera::mainIn(scene);
    return cam ? cam->worldToScreen(world) : engine::Camera::worldToScreen(world, {0, 0}, 6);
}

}  // namespace

std::optional<DefenderOptions> DefenderOptions::parse(const nlohmann::json& j, std::string& error) {
    DefenderOptions o;
    if (j.is_boolean() && j.get<bool>()) return o;
    if (!j.is_object()) {
        error = "scenario: 'defender': expected true or {\"plant\", \"cost\", \"cooldown\", \"economy\"}";
        return std::nullopt;
    }
    std::vector<engine::JsonError> errors;
    engine::JsonReader r(j, "defender", errors);
    r.text("plant", o.plant, true);
    r.boolean("economy", o.economy);
    int cost = 0;
    if (r.integer("cost", cost, 0, INT_MAX)) o.cost = cost;
    float cooldown = 0;
    if (r.number("cooldown", cooldown, 0, 3600)) o.cooldown = cooldown;
    r.reportUnknown();
    for (const engine::JsonError& e : errors) error += (error.empty() ? "" : "\n") + ("scenario: " + e.toString());
    if (!errors.empty()) return std::nullopt;
    return o;
}

bool ScriptedDefender::cardPrice(engine::Scene& scene, const std::string& plant, int& cost, float& cooldown) {
    // Any card for the plant in the scene: the catalogue holds one for every kind.
    for (auto& o : scene.objects()) {
        engine::Component* card = withClass(*o, "Data_UI_卡牌");
        if (!card) continue;
        const engine::FieldInfo* name = card->classInfo().findField("属性_单位名字");
        nlohmann::json n;
        if (name) name->access->toJson(*card, n);
        if (n != plant) continue;
        const auto c = numberField(*card, "属性_阳光花费"), d = numberField(*card, "属性_冷却_上限");
        if (!c || !d) return false;
        cost = static_cast<int>(*c);
        cooldown = static_cast<float>(*d);
        return true;
    }
    return false;
}

bool ScriptedDefender::begin(engine::Scene& scene, std::string& error) {
    if (!engine::DataIndex::current()->find<engine::Template>(options_.plant)) {
        error = "defender: no template named '" + options_.plant + "'";
        return false;
    }
    Kind shooter{options_.plant};
    const bool fromCard = cardPrice(scene, options_.plant, shooter.cost, shooter.cooldown);
    if (options_.cost) shooter.cost = *options_.cost;
    if (options_.cooldown) shooter.cooldown = *options_.cooldown;
    if (!fromCard && (!options_.cost || !options_.cooldown)) {
        error = "defender: the scene has no card for '" + options_.plant + "' to take its cost and cooldown from; give defender.cost and defender.cooldown";
        return false;
    }
    kinds_.push_back(shooter);
    // The economy's plants only where the scene sells them.
    constexpr size_t kSunflower = 1, kWall = 2;
    for (const char* plant : {"向日葵", "坚果墙"}) {
        Kind k{plant};
        if (!options_.economy || !engine::DataIndex::current()->find<engine::Template>(plant) || !cardPrice(scene, plant, k.cost, k.cooldown)) break;
        kinds_.push_back(k);
    }
    for (Kind& k : kinds_) k.ready = k.cooldown;  // every card is ready at the start

    // The board: rows by their number, columns from the defeat boundary's side (left).
    std::map<int, float> rows;
    std::vector<float> columns;
    for (auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        auto* v = o->getComponent<engine::BoxVolume>();
        if (!v) continue;
        if (engine::Component* r = withClass(*o, "Data_地图行主属性"))
            if (auto n = numberField(*r, "序号")) rows[static_cast<int>(*n)] = v->worldCenter().y;
        if (withClass(*o, "Data_地图列主属性")) columns.push_back(v->worldCenter().x);
    }
    std::sort(columns.begin(), columns.end());
    if (rows.empty() || columns.empty()) {
        error = "defender: the scene has no rows and columns to plant on";
        return false;
    }
    auto add = [&](size_t column, size_t kind) {
        for (const auto& [number, y] : rows) cells_.push_back({{columns[column], y}, number, kind, {}});
    };
    auto addRow = [&](size_t column, size_t kind, int number) { cells_.push_back({{columns[column], rows[number]}, number, kind, {}}); };
    if (kinds_.size() <= kSunflower || columns.size() < 3) {
        for (size_t x = 0; x < columns.size(); ++x) add(x, 0);
        kinds_.resize(1);
        return true;
    }
    // A sunflower beside the boundary and a shooter before it, row by row;
    // then a wall in the seventh column (if there are walls to buy); then
    // shooters up to the column before the walls.
    const size_t wallColumn = std::min<size_t>(6, columns.size() - 1);
    for (const auto& [number, y] : rows) {
        addRow(0, kSunflower, number);
        addRow(1, 0, number);
    }
    if (kinds_.size() > kWall) add(wallColumn, kWall);
    for (size_t x = 2; x < wallColumn; ++x) add(x, 0);
    return true;
}

nlohmann::json ScriptedDefender::plantedByKind() const {
    nlohmann::json j = nlohmann::json::object();
    for (const Kind& k : kinds_) j[k.plant] = k.planted;
    return j;
}

std::optional<engine::Vec2> ScriptedDefender::pointerTarget(engine::Scene& scene) const {
    const engine::Camera* cam = engine::Camera::mainIn(scene);
    const float half = cam ? cam->halfHeight : 6;
    const engine::Vec2 centre = cam ? cam->center() : engine::Vec2{0, 0};
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (o->tag() != "阳光" && o->tag() != "叶绿素") continue;
        auto* v = o->getComponent<engine::BoxVolume>();
        if (!v || !v->enabled()) continue;  // being collected
        const engine::Vec2 p = v->worldCenter();
        // Only what is on the screen and not behind a widget can be reached.
        if (std::fabs(p.y - centre.y) > half - 0.1f || std::fabs(p.x - centre.x) > half * 16 / 9 - 0.1f) continue;
        if (underWidget(scene, toScreen(scene, p))) continue;
        return p;
    }
    return std::nullopt;
}

void ScriptedDefender::plant(engine::Scene& scene, float dt) {
    // The play-time break freezes the game until its OK button: a player
    // presses it at once.
    if (scene.time().timeScale == 0) {
        static const engine::MethodId ok("OKButton");
        for (auto& o : scene.objects())
            if (!o->destroyed()) o->sendMessage(ok);
    }
    Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    if (!ui || !ui->状态_开始战斗 || ui->状态_失败) return;
    for (Kind& k : kinds_) k.ready = std::min(k.cooldown, k.ready + dt * Manager_游戏管理器::判断_游戏速度());
    Cell* target = threatenedRow();
    for (Cell& c : cells_) {
        if (target) break;
        if (!c.plant) target = &c;
    }
    if (!target) return;
    // Saves up for the cell's plant rather than buying something else first.
    Kind& k = kinds_[target->kind];
    if (k.ready < k.cooldown || ui->属性_阳光 < k.cost) return;
    engine::Scene::setCurrent(&scene);
    // Where a card puts what it plants: 0.3 below the cell's centre.
    engine::GameObject* o = engine::instantiate(k.plant, {target->at.x, target->at.y - 0.3f});
    if (!o) return;
    target->plant = o;
    ui->属性_阳光 -= k.cost;
    k.ready = 0;
    ++k.planted;
    ++planted_;
}

ScriptedDefender::Cell* ScriptedDefender::threatenedRow() {
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m) return nullptr;
    std::map<int, Cell*> firstFree;
    std::map<int, bool> held;
    for (Cell& c : cells_) {
        if (c.kind != 0) continue;  // sunflowers and walls hold no row
        if (c.plant)
            held[c.row] = true;
        else if (!firstFree.count(c.row))
            firstFree[c.row] = &c;
    }
    for (const auto& [row, cell] : firstFree) {
        if (held[row]) continue;
        const Manager_游戏管理器::单位集* units = m->单位集_获取(row);
        if (!units) continue;
        for (const engine::Ref<Data_单位主属性>& u : *units)
            if (const Data_单位主属性* d = u.get(); d && d->判断_阵营 == 2 && d->抗性_生命值 > 0) return cell;
    }
    return nullptr;
}

}  // namespace game
