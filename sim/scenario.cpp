/*
 * Turns a scenario's JSON document into a Scenario and checks the shape and range of its values on
 * the way. Scenario::parse wraps the document in a reader and passes it to one helper per group of
 * keys; the helpers open nested readers for inner objects. These readers share one error list, so
 * a single pass can name several mistakes. A Scenario comes back only if that list stays empty.
 * Whether a named scene, template or cell exists is not tested here, since that takes the loaded
 * data.
 */
#include "sim/scenario.h"

#include <cfloat>
#include <climits>

#include "platform/data/json_reader.h"

namespace game {
namespace {

using engine::JsonError;
using engine::JsonReader;
using nlohmann::json;

// Positions in world units and times in seconds stay far inside a float.
constexpr double kMaxCoordinate = 1e6;
// One hour, which is 216000 frames at the simulator's 60 frames a second.
constexpr double kMaxSeconds = 3600;

// [row, column], both from 1.
bool readCell(JsonReader& r, const char* key, std::optional<std::pair<int, int>>& out) {
    // An absent key returns false and leaves out empty, so a caller may ask for a cell without
    // testing for the key first.
    const json* c = r.value(key);
    if (!c) return false;
    long long row = 0, column = 0;
    std::string ignored;
    // The size test must precede the indexing. The upper bound INT_MAX keeps the casts below
    // lossless. The messages for the single numbers are dropped in favour of one for the pair: [2,
    // 5] is row 2, column 5, while [0, 5] and [2] both get that message.
    if (!c->is_array() || c->size() != 2 || !engine::jsonIntegerIn((*c)[0], 1, INT_MAX, row, ignored) || !engine::jsonIntegerIn((*c)[1], 1, INT_MAX, column, ignored)) {
        r.error(key, "expected [row, column], both whole numbers from 1");
        return false;
    }
    out = std::make_pair(static_cast<int>(row), static_cast<int>(column));
    return true;
}

// [x, y] in world units.
bool readPoint(JsonReader& r, const char* key, std::optional<std::pair<float, float>>& out) {
    const json* p = r.value(key);
    if (!p) return false;
    double x = 0, y = 0;
    std::string ignored;
    // The range is tested on the double, before the value is narrowed to a float.
    if (!p->is_array() || p->size() != 2 || !engine::jsonNumberIn((*p)[0], -kMaxCoordinate, kMaxCoordinate, x, ignored) ||
        !engine::jsonNumberIn((*p)[1], -kMaxCoordinate, kMaxCoordinate, y, ignored)) {
        r.error(key, "expected [x, y] in world units, each within ±1e6");
        return false;
    }
    out = std::make_pair(static_cast<float>(x), static_cast<float>(y));
    return true;
}

void readRun(JsonReader& r, Scenario& s) {
    if (r.require("scene", "the name of a scene")) r.text("scene", s.scene, true);
    long long seed = 0;
    // The range reaches 4294967295, which does not fit an int, so the seed is read as a long long
    // and then narrowed without loss.
    if (r.integer("seed", seed, 0, 0xffffffffLL)) s.seed = static_cast<uint32_t>(seed);
    r.number("seconds", s.seconds, 0, kMaxSeconds);
    r.number("snapshots", s.snapshotEvery, 0, kMaxSeconds);
    r.boolean("until_outcome", s.untilOutcome);
    r.boolean("events", s.events);
}

// Stored as the game stores them: an integer as an int, anything else as a float.
void readSettings(JsonReader& r, Scenario& s) {
    const json* st = r.value("settings");
    if (!st) return;
    // The nested reader carries the path of the settings and writes to the same error list, so a
    // mistake inside still makes parse fail.
    JsonReader settings(*st, r.fieldPath("settings"), r.errors());
    if (!settings.isObject()) return;
    for (auto it = st->begin(); it != st->end(); ++it) {
        // The integer test goes first because is_number also holds for integers: 3 is stored as an
        // int, 3.0 as a float. An integer outside the range of int is refused, not turned into a
        // float.
        if (it->is_number_integer()) {
            int v = 0;
            if (settings.integer(it.key().c_str(), v, INT_MIN, INT_MAX)) s.settings[it.key()] = v;
        } else if (it->is_number()) {
            float v = 0;
            if (settings.number(it.key().c_str(), v, -FLT_MAX, FLT_MAX)) s.settings[it.key()] = v;
        } else {
            settings.error(it.key(), "expected a number (an integer is stored as an integer), got " + engine::jsonTypeName(*it));
        }
    }
}

// The optional fields are set only when their key was read successfully. One left empty tells the
// simulator to keep the scene's own value, which differs from giving 0.
void readBattle(JsonReader& r, Scenario& s) {
    const json* b = r.value("battle");
    if (!b) return;
    JsonReader battle(*b, r.fieldPath("battle"), r.errors());
    if (!battle.isObject()) return;
    battle.boolean("start", s.start);
    int v = 0;
    if (battle.integer("sun", v, 0, INT_MAX)) s.sun = v;
    if (battle.integer("chlorophyll", v, 0, INT_MAX)) s.chlorophyll = v;
    bool spawner = false;
    if (battle.boolean("spawner", spawner)) s.spawner = spawner;
    // The list is taken whole or not at all: one entry that is not a string refuses it. An empty
    // list passes and is stored as an empty array, unlike an absent key, which leaves cards null.
    if (const json* cards = battle.value("cards")) {
        bool names = cards->is_array();
        if (names)
            for (const json& c : *cards) names = names && c.is_string();
        if (names)
            s.cards = *cards;
        else
            battle.error("cards", "expected a list of unit names");
    }
    battle.reportUnknown();
}

Scenario::Placement readPlacement(JsonReader& p) {
    Scenario::Placement pl;
    p.number("at", pl.at, 0, kMaxSeconds);
    if (p.require("template", "a template name")) p.text("template", pl.templateName, true);
    const bool hasXY = p.has("x") || p.has("y");
    // The two flags are equal when both forms are given or neither is, and both cases are errors.
    // With x alone the flags differ, and the loop below then asks for the missing y.
    if (hasXY == p.has("cell")) {
        p.error("", "give either x and y or cell");
    } else if (hasXY) {
        for (const char* axis : {"x", "y"}) {
            float v = 0;
            if (p.require(axis, "a number in world units") && p.number(axis, v, -kMaxCoordinate, kMaxCoordinate)) (axis[0] == 'x' ? pl.x : pl.y) = v;
        }
    } else {
        readCell(p, "cell", pl.cell);
    }
    int v = 0;
    if (p.integer("camp", v, 1, 2)) pl.camp = v;
    if (p.integer("facing", v, -1, 1)) {
        // The range -1 to 1 lets 0 through, so it is refused here; as a factor on the unit's
        // horizontal scale it would flatten the unit to nothing.
        if (v == 0)
            p.error("facing", "expected 1 or -1");
        else
            pl.facing = v;
    }
    // Only the shape is checked: each class name must map to an object, because the simulator
    // iterates the inner fields. Whether the class and its fields exist is found out when the unit
    // is placed.
    if (const json* fields = p.value("fields")) {
        JsonReader byClass(*fields, p.fieldPath("fields"), p.errors());
        bool ok = byClass.isObject();
        if (ok)
            for (auto it = fields->begin(); it != fields->end(); ++it)
                if (!it->is_object()) ok = false, byClass.error(it.key(), "expected {\"field\": value}");
        if (ok) pl.fields = *fields;
    }
    p.reportUnknown();
    return pl;
}

// A card press (a carried slot) or a tap on a cell is pressed and released like a click.
Scenario::Action readAction(JsonReader& a) {
    Scenario::Action act;
    a.number("at", act.at, 0, kMaxSeconds);
    const int kinds = int(a.has("pointer")) + int(a.has("click")) + int(a.has("card")) + int(a.has("tap_cell"));
    // An action with no kind or with several is still returned, but the error recorded here keeps
    // parse from handing out the scenario.
    if (kinds != 1) {
        a.error("", "give one of pointer, click, card or tap_cell");
    } else if (a.has("pointer")) {
        readPoint(a, "pointer", act.pointer);
        a.boolean("release", act.release);
    } else {
        // The other kinds are always released one frame after the press, so the key would have no
        // effect on them.
        if (a.value("release")) a.error("release", "only for pointer actions");
        int slot = 0;
        // Exactly one of the three keys is present here, so the reads for the other two leave
        // their fields as they were.
        if (a.integer("card", slot, 1, INT_MAX)) act.card = slot;
        readCell(a, "tap_cell", act.tapCell);
        a.text("click", act.click, true);
    }
    a.reportUnknown();
    return act;
}

// Reads a list of objects, calling readOne with a reader whose path includes the entry's index, so
// that a message can point at the entry. An absent list leaves out empty.
template <class Entry, class ReadOne>
void readList(JsonReader& r, const char* key, std::vector<Entry>& out, ReadOne readOne) {
    const json* list = r.value(key);
    if (!list) return;
    if (!list->is_array()) {
        r.error(key, "expected a list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        JsonReader entry((*list)[i], JsonReader::elementPath(r.fieldPath(key), i), r.errors());
        if (!entry.isObject()) continue;
        out.push_back(readOne(entry));
    }
}

}  // namespace

std::optional<Scenario> Scenario::parse(const nlohmann::json& doc, std::string& error) {
    error.clear();
    std::vector<JsonError> errors;
    JsonReader r(doc, "", errors);
    Scenario s;
    if (r.isObject()) {
        readRun(r, s);
        readSettings(r, s);
        readBattle(r, s);
        if (const json* d = r.value("defender")) {
            std::string e;
            // The defender's parser gives one finished message, so it is stored with an empty
            // path; the joining loop below relies on that.
            if (!(s.defender = DefenderOptions::parse(*d, e))) errors.push_back({"", e});
        }
        readList(r, "place", s.place, readPlacement);
        readList(r, "actions", s.actions, readAction);
        r.reportUnknown();
    }
    // Joins the errors one to a line, each starting with "scenario: ". A message without a path
    // that already starts so is taken as it is, which avoids a doubled prefix; rfind with position
    // 0 is a starts-with test.
    for (const JsonError& e : errors) error += (error.empty() ? "" : "\n") + (e.path.empty() && e.message.rfind("scenario: ", 0) == 0 ? e.message : "scenario: " + e.toString());
    if (!errors.empty()) return std::nullopt;
    return s;
}

}  // namespace game
