#include "sim/defender.h"

#include "sim/card_actions.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/map_cell.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "cards_ui/card_catalogue.h"
#include "cards_ui/card_filter_box.h"
#include "cards_ui/start_check.h"
#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "front_end/play_time_break.h"
#include "platform/core/class_info.h"
#include "platform/core/scene.h"
#include "platform/data/json_reader.h"
#include "platform/physics/box_volume.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace game {
namespace {

// The cards it carries, best first, as many as the slots take (the scene's
// catalogue may lack some). Without the economy: pea shooters only.
const std::vector<std::string> kCards = {"向日葵", "豌豆射手", "坚果墙", "土豆地雷", "竹笋炮手", "坚果壳", "水壶", "钉耙", "卷心菜投手", "西瓜投手"};
const char* const kShooter = "豌豆射手";
const char* const kMine = "土豆地雷";
// The plants that hold a row: they shoot or strike what comes along it.
const std::vector<std::string> kAttackers = {"豌豆射手", "豌豆战士", "竹笋炮手", "卷心菜投手", "西瓜投手", "拳击白菜", "剑竹", "繁花守卫"};
// A row whose zombies beyond the walls carry this much health and gear
// together gets a mine in front of them.
constexpr float kMineWeight = 500;
// A zombie this strong biting a plant gets the rake.
constexpr float kRakeWeight = 700;
// A mine needs its 14 s to arm: the leading zombie must be this far off.
constexpr float kMineLead = 2.5f;
// Where a zombie bites: this close in front of the plant.
constexpr float kBiteReach = 1.3f;
// The longest the card-choice screen may take, in taps and frames waited.
constexpr int kMaxChoiceTaps = 200;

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

bool isAttacker(const std::string& name) {
    return std::find(kAttackers.begin(), kAttackers.end(), name) != kAttackers.end();
}

卡牌筛选类型 tabFor(类型_卡牌类型 t) {
    switch (t) {
        case 类型_卡牌类型::种植:
            return 卡牌筛选类型::植物;
        case 类型_卡牌类型::升级:
            return 卡牌筛选类型::升级;
        case 类型_卡牌类型::技能:
        case 类型_卡牌类型::铲除:
            return 卡牌筛选类型::技能;
        case 类型_卡牌类型::装备:
            return 卡牌筛选类型::装备;
    }
    return 卡牌筛选类型::全部;
}

// A living zombie of a row, as the defender sees it.
struct Foe {
    float x = 0;
    float weight = 0;  // health and gear health
    const Data_单位主属性* unit = nullptr;
};

std::vector<Foe> foesOf(int row) {
    std::vector<Foe> out;
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    const Manager_游戏管理器::单位集* units = m ? m->单位集_获取(row) : nullptr;
    if (!units) return out;
    for (const engine::Ref<Data_单位主属性>& u : *units)
        if (const Data_单位主属性* d = u.get(); d && d->判断_阵营 == 2 && d->抗性_生命值 > 0)
            out.push_back({d->transform().position().x, d->抗性_生命值 + std::max(0.0f, d->抗性_防具_生命值), d});
    return out;
}

}  // namespace

std::optional<DefenderOptions> DefenderOptions::parse(const nlohmann::json& j, std::string& error) {
    DefenderOptions o;
    if (j.is_boolean() && j.get<bool>()) return o;
    if (!j.is_object()) {
        error = "scenario: 'defender': expected true or {\"economy\"}";
        return std::nullopt;
    }
    std::vector<engine::JsonError> errors;
    engine::JsonReader r(j, "defender", errors);
    r.boolean("economy", o.economy);
    r.reportUnknown();
    for (const engine::JsonError& e : errors) error += (error.empty() ? "" : "\n") + ("scenario: " + e.toString());
    if (!errors.empty()) return std::nullopt;
    return o;
}

bool ScriptedDefender::begin(engine::Scene& scene, std::string& error) {
    // The board: rows by their number, columns from the defeat boundary's side (left).
    std::map<int, float> rows;
    std::vector<float> columns;
    std::vector<Data_地图格子*> cells;
    for (auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        if (auto* c = o->getComponent<Data_地图格子>()) cells.push_back(c);
        auto* v = o->getComponent<engine::BoxVolume>();
        if (!v) continue;
        if (engine::Component* r = withClass(*o, "Data_地图行主属性"))
            if (auto n = numberField(*r, "序号")) rows[static_cast<int>(*n)] = v->worldCenter().y;
        if (withClass(*o, "Data_地图列主属性")) columns.push_back(v->worldCenter().x);
    }
    std::sort(columns.begin(), columns.end());
    if (rows.empty() || columns.empty() || cells.empty()) {
        error = "defender: the scene has no rows, columns and cells to plant on";
        return false;
    }
    rows_ = rows.rbegin()->first;
    columns_ = static_cast<int>(columns.size());
    for (Data_地图格子* c : cells) {
        const engine::Vec2 p = c->transform().position();
        Cell cell{c, p};
        float best = 1e9f;
        for (const auto& [number, y] : rows)
            if (std::fabs(y - p.y) < best) best = std::fabs(y - p.y), cell.row = number;
        best = 1e9f;
        for (size_t x = 0; x < columns.size(); ++x)
            if (std::fabs(columns[x] - p.x) < best) best = std::fabs(columns[x] - p.x), cell.column = static_cast<int>(x) + 1;
        cells_.push_back(cell);
    }
    std::sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    return true;
}

ScriptedDefender::Cell* ScriptedDefender::cellAt(int row, int column) {
    for (Cell& c : cells_)
        if (c.row == row && c.column == column) return &c;
    return nullptr;
}

Data_单位主属性* ScriptedDefender::plantOn(const Cell& c) {
    const Data_地图格子* cell = c.cell.get();
    if (!cell) return nullptr;
    for (const engine::Ref<Data_单位主属性>& u : cell->属性_存在单位)
        if (Data_单位主属性* d = u.get(); d && d->判断_阵营 == 1 && d->抗性_生命值 > 0 && d->种植_地面) return d;
    return nullptr;
}

Data_UI_卡牌* ScriptedDefender::slot(const std::string& card) const {
    for (const engine::Ref<Data_UI_卡牌>& s : slots_)
        if (Data_UI_卡牌* k = s.get(); k && k->属性_单位名字 == card) return k;
    return nullptr;
}

bool ScriptedDefender::usable(const std::string& card) const {
    const Data_UI_卡牌* k = slot(card);
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    return k && ui && k->判断_冷却完成() && ui->属性_阳光 >= k->属性_阳光花费 && ui->属性_叶绿素 >= k->属性_叶绿素花费;
}

engine::Vec2 ScriptedDefender::toScreen(engine::Scene& scene, engine::Vec2 world) const {
    const engine::Camera* cam = engine::Camera::mainIn(scene);
    return cam ? cam->worldToScreen(world) : engine::Camera::worldToScreen(world, {0, 0}, 6);
}

void ScriptedDefender::tapScreen(engine::Vec2 screen) {
    out_->push_back({engine::InputEvent::Kind::PointerMove, screen, false, {}});
    out_->push_back({engine::InputEvent::Kind::PointerDown, screen, false, {}});
    release_ = screen;
}

bool ScriptedDefender::tapWidget(engine::UiSystem& ui, engine::Scene& scene, const engine::Widget& w) {
    ui.layout(scene);
    const engine::UiRect& r = w.canvasRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    // Only what the hand can reach: the control itself, not something over it.
    const engine::Widget* hit = ui.hitTest(at);
    const engine::Selectable* control = w.gameObject().getComponent<engine::Selectable>();
    if (!hit || !control || engine::UiSystem::controlFor(*hit) != control || !control->interactable) return false;
    tapScreen(at);
    return true;
}

bool ScriptedDefender::frame(engine::Scene& scene, engine::UiSystem& ui, std::vector<engine::InputEvent>& events, std::string& error) {
    out_ = &events;
    if (release_) {
        events.push_back({engine::InputEvent::Kind::PointerUp, *release_, false, {}});
        release_.reset();
        return true;
    }
    // The play-time break freezes the game until its button: a player presses it at once.
    if (scene.time().timeScale == 0)
        for (auto& o : scene.objects())
            if (auto* pause = o->getComponent<TimeGame>(); pause && !o->destroyed())
                if (engine::GameObject* panel = pause->Puse.get(); panel && panel->activeInHierarchy()) {
                    std::vector<engine::Widget*> widgets;
                    panel->getComponentsInChildren<engine::Widget>(widgets);
                    for (const engine::Widget* w : widgets)
                        if (w->gameObject().getComponent<engine::Selectable>() && tapWidget(ui, scene, *w)) return true;
                    error = "defender: the play-time break's button cannot be reached";
                    return false;
                }
    Manager_UI管理器* manager = Manager_UI管理器::GetManager.get();
    if (!manager) return true;
    if (!manager->状态_开始战斗) return chooseCards(scene, ui, error);
    if (!started_) {
        started_ = true;
        for (Data_UI_卡牌* k : cardsOf(manager->UI_携带卡牌框)) {
            slots_.emplace_back(k);
            if (!k->属性_单位名字.empty()) carried_.push_back(k->属性_单位名字);
        }
        makePlan();
    }
    const std::optional<engine::Vec2> pickup = pointerTarget(scene);
    if (!manager->状态_失败 && !manager->状态_胜利) battle(scene, ui, pickup.has_value());
    if (events.empty() && pickup) events.push_back({engine::InputEvent::Kind::PointerMove, toScreen(scene, *pickup), false, {}});
    return true;
}

bool ScriptedDefender::chooseCards(engine::Scene& scene, engine::UiSystem& ui, std::string& error) {
    Manager_UI管理器* manager = Manager_UI管理器::GetManager.get();
    const std::vector<Data_UI_卡牌*> catalogue = cardsOf(manager->UI_选择卡牌框);
    const std::vector<Data_UI_卡牌*> slots = cardsOf(manager->UI_携带卡牌框);
    if (wanted_.empty()) {
        const bool economy = options_.economy && std::any_of(catalogue.begin(), catalogue.end(), [](const Data_UI_卡牌* k) { return k->属性_单位名字 == "向日葵"; });
        for (const std::string& name : economy ? kCards : std::vector<std::string>{kShooter})
            if (wanted_.size() < slots.size() && std::any_of(catalogue.begin(), catalogue.end(), [&](const Data_UI_卡牌* k) { return k->属性_单位名字 == name; })) wanted_.push_back(name);
    }
    // A widget out of reach may only be waiting for the screen's first layout.
    if (++choiceTaps_ > kMaxChoiceTaps) {
        error = "defender: " + (problem_.empty() ? std::string("the card-choice screen") : problem_) + " did not start the battle in " + std::to_string(kMaxChoiceTaps) + " frames";
        return false;
    }
    auto tap = [&](const engine::GameObject* o, const std::string& what) {
        const engine::Widget* w = o ? o->getComponent<engine::Widget>() : nullptr;
        if (w && tapWidget(ui, scene, *w)) return true;
        // The intro panel a catalogue card opens may lie over it: closed first.
        if (engine::GameObject* intro = manager->UI_卡牌介绍.get(); intro && intro->activeInHierarchy()) {
            std::vector<engine::Widget*> widgets;
            intro->getComponentsInChildren<engine::Widget>(widgets);
            for (const engine::Widget* c : widgets)
                if (c->gameObject().getComponent<engine::Selectable>() && tapWidget(ui, scene, *c)) return true;
        }
        problem_ = what + " on the card-choice screen cannot be reached and";
        return true;
    };
    size_t free = 0;
    for (const Data_UI_卡牌* s : slots) free += s->属性_单位名字.empty();
    for (const std::string& name : wanted_) {
        if (free == 0) break;
        if (std::any_of(slots.begin(), slots.end(), [&](const Data_UI_卡牌* s) { return s->属性_单位名字 == name; })) continue;
        Data_UI_卡牌* card = nullptr;
        for (Data_UI_卡牌* k : catalogue)
            if (k->属性_单位名字 == name && !k->状态_选中) card = card ? card : k;
        if (!card) continue;
        if (card->gameObject().activeInHierarchy()) return tap(&card->gameObject(), "the card '" + name + "'");
        // Not on the page shown: its own tab, or the page it is on.
        auto* box = manager->UI_选择卡牌框.get() ? manager->UI_选择卡牌框->getComponent<Data_UI_卡牌目录>() : nullptr;
        if (!box) return tap(nullptr, "the card '" + name + "'");
        if (!Data_UI_卡牌目录::判断_符合筛选(*card, manager->卡牌筛选_当前类型)) {
            const 卡牌筛选类型 wantedTab = tabFor(card->属性_卡牌类型);
            if (engine::GameObject* tabs = manager->卡牌筛选_UI.get())
                for (engine::Transform* t : tabs->transform().children())
                    if (auto* f = t->gameObject().getComponent<Data_UI_卡牌筛选框>(); f && f->属性_卡牌筛选类型 == wantedTab) return tap(&t->gameObject(), "the filter tab of '" + name + "'");
            return tap(nullptr, "the filter tab of '" + name + "'");
        }
        const std::vector<Data_UI_卡牌*> shown = box->判断_筛选卡牌();
        const auto at = std::find(shown.begin(), shown.end(), card) - shown.begin();
        const bool forward = at / std::max(1, box->判断_每页数量()) > box->状态_页码;
        const engine::Selectable* turn = (forward ? box->UI_下一页 : box->UI_上一页).get();
        return tap(turn ? &turn->gameObject() : nullptr, "the page button for '" + name + "'");
    }
    for (auto& o : scene.objects())
        if (!o->destroyed() && o->getComponent<Data_UI_开战检查>() && o->activeInHierarchy()) return tap(o.get(), "the start button");
    return tap(nullptr, "the start button");
}

void ScriptedDefender::makePlan() {
    auto column = [&](int x, const std::string& card) {
        for (int row = 1; row <= rows_; ++row)
            if (Cell* c = cellAt(row, x)) plan_.push_back({c, card});
    };
    // A stronger card where carried, else the pea shooter.
    auto or_shooter = [&](const char* card) { return carries(card) ? std::string(card) : std::string(kShooter); };
    if (!carries("向日葵") || columns_ < 7) {
        for (int x = 1; x <= columns_; ++x) column(x, kShooter);
        return;
    }
    // A sunflower beside the boundary and a shooter before it, row by row;
    // then a wall in the seventh column, more shooters behind it, the nut
    // shell on the walls, and the stronger attackers.
    for (int row = 1; row <= rows_; ++row) {
        if (Cell* c = cellAt(row, 1)) plan_.push_back({c, "向日葵"});
        if (Cell* c = cellAt(row, 2)) plan_.push_back({c, kShooter});
    }
    if (carries("坚果墙")) column(7, "坚果墙");
    column(3, kShooter);
    column(4, or_shooter("竹笋炮手"));
    if (carries("坚果墙") && carries("坚果壳")) column(7, "坚果壳");
    column(5, or_shooter("竹笋炮手"));
    column(6, kShooter);
}

void ScriptedDefender::battle(engine::Scene& scene, engine::UiSystem& ui, bool pickupWaiting) {
    const Manager_UI管理器* manager = Manager_UI管理器::GetManager.get();
    if (intent_) {
        Intent& in = *intent_;
        Data_UI_卡牌* card = in.card.get();
        if (!card) {
            intent_.reset();
        } else if (in.stage == 0) {
            in.stage = 1;
            if (const auto* w = card->gameObject().getComponent<engine::Widget>(); w && tapWidget(ui, scene, *w)) return;
            intent_.reset();
        } else if (in.stage == 1) {
            // The slot tap selected it: now the cell.
            if (manager->卡牌_选中卡牌.get() != card) {
                intent_.reset();
            } else {
                in.stage = 2;
                tapScreen(toScreen(scene, in.cell->at));
                return;
            }
        } else {
            // Used: the card cools down again. Refused: it is still held, and let go.
            if (!card->判断_冷却完成()) {
                planted_ += card->属性_卡牌类型 == 类型_卡牌类型::种植 || card->属性_卡牌类型 == 类型_卡牌类型::升级;
                ++byKind_[card->属性_单位名字];
                intent_.reset();
            } else {
                intent_.reset();
                if (manager->卡牌_选中卡牌.get() == card)
                    if (const auto* w = card->gameObject().getComponent<engine::Widget>(); w && tapWidget(ui, scene, *w)) return;
            }
        }
    }
    if (intent_ || pickupWaiting) return;  // pickups first: they do not wait
    std::optional<Step> step = decide(scene);
    if (!step) return;
    Data_UI_卡牌* card = slot(step->card);
    // A cell under a widget (none on today's boards) is out of reach.
    if (!card || underWidget(scene, toScreen(scene, step->cell->at))) return;
    intent_ = Intent{card, step->cell, 0};
    battle(scene, ui, false);
}

std::optional<ScriptedDefender::Step> ScriptedDefender::decide(engine::Scene&) {
    bool wait = false;
    std::optional<Step> s = answerUnheldRow();
    if (s && !usable(s->card)) wait = true, s.reset();
    if (!s) s = answerWithMine();
    if (!s) s = answerWithWater();
    if (!s) s = answerWithRake();
    if (!s && !wait) s = nextPlanned();
    return s;
}

// A row that holds a zombie and no attacker of ours gets a shooter first, in
// its first free planned attacker cell; the plan waits while it saves up.
std::optional<ScriptedDefender::Step> ScriptedDefender::answerUnheldRow() {
    if (!carries(kShooter)) return std::nullopt;
    for (int row = 1; row <= rows_; ++row) {
        bool held = false;
        Cell* first = nullptr;
        for (const Step& p : plan_) {
            if (p.cell->row != row || !isAttacker(p.card)) continue;
            const Data_单位主属性* u = plantOn(*p.cell);
            if (u && isAttacker(u->属性_名字)) held = true;
            if (!u && !first) first = p.cell;
        }
        if (held || !first || foesOf(row).empty()) continue;
        return Step{first, kShooter};
    }
    return std::nullopt;
}

// A mine goes in front of the heaviest row beyond the walls that has none,
// one column out from them, while its leading zombie is still far enough off
// for the mine to arm.
std::optional<ScriptedDefender::Step> ScriptedDefender::answerWithMine() {
    if (!usable(kMine) || columns_ < 2) return std::nullopt;
    const int column = columns_ - 1;
    std::optional<Step> best;
    float heaviest = kMineWeight;
    for (int row = 1; row <= rows_; ++row) {
        Cell* c = cellAt(row, column);
        if (!c || plantOn(*c)) continue;
        bool mined = false;
        for (const Cell& other : cells_)
            if (const Data_单位主属性* u = other.row == row ? plantOn(other) : nullptr) mined |= u->属性_名字 == kMine;
        if (mined) continue;
        float weight = 0, lead = 1e9f;
        for (const Foe& f : foesOf(row))
            if (f.x > c->at.x) weight += f.weight, lead = std::min(lead, f.x);
        if (weight >= heaviest && lead >= c->at.x + kMineLead) heaviest = weight, best = Step{c, kMine};
    }
    return best;
}

// The watering can on the plant being eaten that has the least of its
// health left, once it is down to half.
std::optional<ScriptedDefender::Step> ScriptedDefender::answerWithWater() {
    if (!usable("水壶")) return std::nullopt;
    std::optional<Step> best;
    float lowest = 0.5f;
    for (Cell& c : cells_) {
        const Data_单位主属性* u = plantOn(c);
        if (!u || u->属性_名字 == kMine || u->抗性_生命值_上限 <= 0) continue;
        const float share = u->抗性_生命值 / u->抗性_生命值_上限;
        if (share >= lowest) continue;
        const float x = u->transform().position().x;
        for (const Foe& f : foesOf(c.row))
            if (f.x >= x && f.x <= x + kBiteReach) {
                lowest = share, best = Step{&c, "水壶"};
                break;
            }
    }
    return best;
}

// The rake on the cell of the strongest zombie biting one of our plants.
std::optional<ScriptedDefender::Step> ScriptedDefender::answerWithRake() {
    if (!usable("钉耙")) return std::nullopt;
    std::optional<Step> best;
    float heaviest = kRakeWeight;
    for (Cell& c : cells_) {
        const Data_单位主属性* u = plantOn(c);
        if (!u) continue;
        const float x = u->transform().position().x;
        for (const Foe& f : foesOf(c.row)) {
            if (f.x < x || f.x > x + kBiteReach || f.weight < heaviest) continue;
            // The cell the zombie stands in.
            Cell* at = &c;
            for (Cell& other : cells_)
                if (other.row == c.row && std::fabs(other.at.x - f.x) < std::fabs(at->at.x - f.x)) at = &other;
            heaviest = f.weight, best = Step{at, "钉耙"};
        }
    }
    return best;
}

// The first step of the plan still to do whose card is ready; it saves up for
// that one rather than buy something else. A cell whose plant was eaten is
// free again.
std::optional<ScriptedDefender::Step> ScriptedDefender::nextPlanned() {
    const Manager_UI管理器* manager = Manager_UI管理器::GetManager.get();
    for (const Step& p : plan_) {
        const Data_UI_卡牌* card = slot(p.card);
        if (!card) continue;
        const Data_单位主属性* on = plantOn(*p.cell);
        const bool gear = card->属性_卡牌类型 == 类型_卡牌类型::装备;
        if (gear ? !on || !Data_地图格子::判断_装备资格(p.card, *on) : on != nullptr) continue;
        if (!card->判断_冷却完成()) continue;
        if (manager->属性_阳光 < card->属性_阳光花费 || manager->属性_叶绿素 < card->属性_叶绿素花费) return std::nullopt;
        return p;
    }
    return std::nullopt;
}

nlohmann::json ScriptedDefender::plantedByKind() const {
    nlohmann::json j = nlohmann::json::object();
    for (const std::string& name : carried_) {
        const Data_UI_卡牌* k = slot(name);
        const bool plant = k && (k->属性_卡牌类型 == 类型_卡牌类型::种植 || k->属性_卡牌类型 == 类型_卡牌类型::升级);
        if (plant) j[name] = byKind_.count(name) ? byKind_.at(name) : 0;
    }
    return j;
}

nlohmann::json ScriptedDefender::usedByKind() const {
    nlohmann::json j = nlohmann::json::object();
    for (const std::string& name : carried_) {
        const Data_UI_卡牌* k = slot(name);
        const bool plant = k && (k->属性_卡牌类型 == 类型_卡牌类型::种植 || k->属性_卡牌类型 == 类型_卡牌类型::升级);
        if (k && !plant) j[name] = byKind_.count(name) ? byKind_.at(name) : 0;
    }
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

}  // namespace game
