#include "sim/scenario.h"

#include <cmath>
#include <set>

namespace game {
namespace {

struct Reader {
    std::string& error;
    bool fail(const std::string& key, const std::string& what) {
        if (error.empty()) error = "scenario: '" + key + "': " + what;
        return false;
    }
    bool keys(const nlohmann::json& obj, const std::string& where, const std::set<std::string>& allowed) {
        if (!obj.is_object()) return fail(where, "expected an object");
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (!allowed.count(it.key())) return fail(where.empty() ? it.key() : where + "." + it.key(), "unknown key");
        return true;
    }
    bool number(const nlohmann::json& j, const std::string& key, double& out, double min) {
        if (!j.is_number() || !std::isfinite(j.get<double>())) return fail(key, "expected a number");
        out = j.get<double>();
        if (out < min) return fail(key, "must be at least " + std::to_string(static_cast<long long>(min)));
        return true;
    }
    bool integer(const nlohmann::json& j, const std::string& key, int& out) {
        if (!j.is_number_integer()) return fail(key, "expected an integer");
        out = j.get<int>();
        return true;
    }
};

}  // namespace

std::optional<Scenario> Scenario::parse(const nlohmann::json& doc, std::string& error) {
    error.clear();
    Reader r{error};
    Scenario s;
    if (!r.keys(doc, "", {"scene", "seed", "seconds", "snapshots", "settings", "battle", "place", "actions", "defender", "until_outcome", "events"})) return std::nullopt;
    if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>().empty()) {
        r.fail("scene", "expected the name of a scene");
        return std::nullopt;
    }
    s.scene = doc["scene"].get<std::string>();
    if (doc.contains("seed")) {
        if (!doc["seed"].is_number_unsigned() || doc["seed"].get<unsigned long long>() > 0xffffffffull) {
            r.fail("seed", "expected a whole number from 0 to 4294967295");
            return std::nullopt;
        }
        s.seed = doc["seed"].get<uint32_t>();
    }
    if (doc.contains("seconds") && !r.number(doc["seconds"], "seconds", s.seconds, 0)) return std::nullopt;
    if (s.seconds > 3600) {
        r.fail("seconds", "at most 3600");
        return std::nullopt;
    }
    if (doc.contains("snapshots") && !r.number(doc["snapshots"], "snapshots", s.snapshotEvery, 0)) return std::nullopt;
    if (doc.contains("settings")) {
        const auto& st = doc["settings"];
        if (!st.is_object()) {
            r.fail("settings", "expected {\"key\": number}");
            return std::nullopt;
        }
        for (auto it = st.begin(); it != st.end(); ++it) {
            if (!it->is_number()) {
                r.fail("settings." + it.key(), "expected a number (an integer is stored as an integer)");
                return std::nullopt;
            }
            s.settings[it.key()] = *it;
        }
    }
    if (doc.contains("battle")) {
        const auto& b = doc["battle"];
        if (!r.keys(b, "battle", {"start", "sun", "chlorophyll", "cards", "spawner"})) return std::nullopt;
        if (b.contains("start")) {
            if (!b["start"].is_boolean()) {
                r.fail("battle.start", "expected true or false");
                return std::nullopt;
            }
            s.start = b["start"].get<bool>();
        }
        for (const char* k : {"sun", "chlorophyll"}) {
            if (!b.contains(k)) continue;
            int v = 0;
            if (!r.integer(b[k], std::string("battle.") + k, v)) return std::nullopt;
            (std::string(k) == "sun" ? s.sun : s.chlorophyll) = v;
        }
        if (b.contains("spawner")) {
            if (!b["spawner"].is_boolean()) {
                r.fail("battle.spawner", "expected true or false");
                return std::nullopt;
            }
            s.spawner = b["spawner"].get<bool>();
        }
        if (b.contains("cards")) {
            if (!b["cards"].is_array()) {
                r.fail("battle.cards", "expected a list of unit names");
                return std::nullopt;
            }
            s.cards = b["cards"];
        }
    }
    if (doc.contains("defender")) {
        if (!(s.defender = DefenderOptions::parse(doc["defender"], error))) return std::nullopt;
        s.start = true;
    }
    if (doc.contains("until_outcome")) {
        if (!doc["until_outcome"].is_boolean()) return r.fail("until_outcome", "expected true or false"), std::nullopt;
        s.untilOutcome = doc["until_outcome"].get<bool>();
    }
    if (doc.contains("events")) {
        if (!doc["events"].is_boolean()) return r.fail("events", "expected true or false"), std::nullopt;
        s.events = doc["events"].get<bool>();
    }
    if (doc.contains("place")) {
        if (!doc["place"].is_array()) {
            r.fail("place", "expected a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < doc["place"].size(); ++i) {
            const auto& p = doc["place"][i];
            std::string where = "place[" + std::to_string(i) + "]";
            if (!r.keys(p, where, {"at", "template", "x", "y", "cell", "camp", "facing", "fields"})) return std::nullopt;
            Placement pl;
            if (p.contains("at") && !r.number(p["at"], where + ".at", pl.at, 0)) return std::nullopt;
            if (!p.contains("template") || !p["template"].is_string()) {
                r.fail(where + ".template", "expected a template name");
                return std::nullopt;
            }
            pl.templateName = p["template"].get<std::string>();
            bool hasXY = p.contains("x") || p.contains("y");
            if (hasXY == p.contains("cell")) {
                r.fail(where, "give either x and y or cell");
                return std::nullopt;
            }
            if (hasXY) {
                double x = 0, y = 0;
                if (!p.contains("x") || !r.number(p["x"], where + ".x", x, -1e6)) return r.fail(where + ".x", "expected a number"), std::nullopt;
                if (!p.contains("y") || !r.number(p["y"], where + ".y", y, -1e6)) return r.fail(where + ".y", "expected a number"), std::nullopt;
                pl.x = static_cast<float>(x);
                pl.y = static_cast<float>(y);
            } else {
                const auto& c = p["cell"];
                if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer() || c[0].get<int>() < 1 || c[1].get<int>() < 1) {
                    r.fail(where + ".cell", "expected [row, column], both from 1");
                    return std::nullopt;
                }
                pl.cell = std::make_pair(c[0].get<int>(), c[1].get<int>());
            }
            if (p.contains("camp")) {
                int camp = 0;
                if (!r.integer(p["camp"], where + ".camp", camp)) return std::nullopt;
                if (camp != 1 && camp != 2) return r.fail(where + ".camp", "expected 1 or 2"), std::nullopt;
                pl.camp = camp;
            }
            if (p.contains("facing")) {
                int f = 0;
                if (!r.integer(p["facing"], where + ".facing", f)) return std::nullopt;
                if (f != 1 && f != -1) return r.fail(where + ".facing", "expected 1 or -1"), std::nullopt;
                pl.facing = f;
            }
            if (p.contains("fields")) {
                if (!p["fields"].is_object()) return r.fail(where + ".fields", "expected {\"Class\": {\"field\": value}}"), std::nullopt;
                for (auto it = p["fields"].begin(); it != p["fields"].end(); ++it)
                    if (!it->is_object()) return r.fail(where + ".fields." + it.key(), "expected {\"field\": value}"), std::nullopt;
                pl.fields = p["fields"];
            }
            s.place.push_back(std::move(pl));
        }
    }
    if (doc.contains("actions")) {
        if (!doc["actions"].is_array()) {
            r.fail("actions", "expected a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < doc["actions"].size(); ++i) {
            const auto& a = doc["actions"][i];
            std::string where = "actions[" + std::to_string(i) + "]";
            if (!r.keys(a, where, {"at", "pointer", "release", "click", "card", "tap_cell"})) return std::nullopt;
            Action act;
            if (a.contains("at") && !r.number(a["at"], where + ".at", act.at, 0)) return std::nullopt;
            const int kinds = int(a.contains("pointer")) + int(a.contains("click")) + int(a.contains("card")) + int(a.contains("tap_cell"));
            if (kinds != 1) return r.fail(where, "give one of pointer, click, card or tap_cell"), std::nullopt;
            // A card press (a carried slot) or a tap on a cell: pressed and released like a click.
            if (a.contains("card") || a.contains("tap_cell")) {
                if (a.contains("release")) return r.fail(where + ".release", "only for pointer actions"), std::nullopt;
                if (a.contains("card")) {
                    int slot = 0;
                    if (!r.integer(a["card"], where + ".card", slot)) return std::nullopt;
                    if (slot < 1) return r.fail(where + ".card", "expected a carried slot, from 1"), std::nullopt;
                    act.card = slot;
                } else {
                    const auto& c = a["tap_cell"];
                    if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer() || c[0].get<int>() < 1 || c[1].get<int>() < 1)
                        return r.fail(where + ".tap_cell", "expected [row, column], both from 1"), std::nullopt;
                    act.tapCell = std::make_pair(c[0].get<int>(), c[1].get<int>());
                }
                s.actions.push_back(std::move(act));
                continue;
            }
            if (a.contains("pointer")) {
                const auto& p = a["pointer"];
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return r.fail(where + ".pointer", "expected [x, y] in world units"), std::nullopt;
                act.pointer = std::make_pair(p[0].get<float>(), p[1].get<float>());
                if (a.contains("release")) {
                    if (!a["release"].is_boolean()) return r.fail(where + ".release", "expected true or false"), std::nullopt;
                    act.release = a["release"].get<bool>();
                }
            } else {
                if (!a["click"].is_string()) return r.fail(where + ".click", "expected a widget's object name"), std::nullopt;
                if (a.contains("release")) return r.fail(where + ".release", "only for pointer actions"), std::nullopt;
                act.click = a["click"].get<std::string>();
            }
            s.actions.push_back(std::move(act));
        }
    }
    return s;
}

}  // namespace game
