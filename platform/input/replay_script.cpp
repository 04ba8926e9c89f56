/*
 * Turns the text of a replay script into entries_, one line at a time. Blank and # lines are
 * dropped, the first remaining line that parses as a JSON object is taken as the header, and later
 * ones become events. A bad line is reported and reading goes on, so one pass can show problems
 * from the whole file. The result is all or nothing: a single error empties entries_ and makes
 * parse return false. load only reads the file and hands its text to parse.
 */
#include "platform/input/replay_script.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/field_codec.h"
#include "platform/data/json_reader.h"
#include "platform/input/pointer.h"

namespace engine {

namespace {
// The message for a wrong version spells the number out, so both change together.
constexpr int kVersion = 1;
// Letterbox bars may put a pointer up to one screen beyond the logical edges.
constexpr double kMinX = -kLogicalWidth, kMaxX = 2 * kLogicalWidth;
// With a 1280 x 720 screen, x may run from -1280 to 2560 and y from -720 to 1440, both ends
// included.
constexpr double kMinY = -kLogicalHeight, kMaxY = 2 * kLogicalHeight;

// Stream formatting keeps messages short: 2560 prints as "2560", where std::to_string would give
// "2560.000000".
std::string numberText(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
}
}  // namespace

bool ReplayScript::parse(const std::string& text, const std::string& sourceName, std::vector<std::string>& errors) {
    entries_.clear();
    // The caller's list may already hold messages, so success is judged by growth from this count,
    // not by the list being empty.
    size_t before = errors.size();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool header = false;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline cuts at the newline only; in a CRLF file the carriage return stays and would
        // make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string where = sourceName + ": line " + std::to_string(lineNo) + ": ";
        auto fail = [&](const std::string& field, const std::string& message) {
            errors.push_back(where + (field.empty() ? "" : "field '" + field + "': ") + message);
        };
        nlohmann::json j;
        if (std::string error; !parseJson(line, j, error)) {
            // One line of the file: its column is what helps.
            if (error.find("line 1, ") != std::string::npos) error.erase(error.find("line 1, "), 8);
            fail("", error);
            continue;
        }
        if (!j.is_object()) {
            fail("", "expected a JSON object, got " + jsonTypeName(j));
            continue;
        }
        // The flag is set before the header is checked, so a faulty header is reported once and
        // the next line is still read as an event.
        if (!header) {
            header = true;
            if (!j.contains("replay")) {
                fail("replay", "missing: the first line must be the header {\"replay\": 1, \"screen\": [1280, 720]}");
                continue;
            }
            // A version written as 1.0 is refused too, since JSON parsing stores it as a float.
            if (!j["replay"].is_number_integer() || j["replay"].get<long long>() != kVersion) fail("replay", "this game reads version 1, got " + j["replay"].dump());
            if (j.contains("screen")) {
                const auto& s = j["screen"];
                if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() || s[0].get<double>() != kLogicalWidth || s[1].get<double>() != kLogicalHeight)
                    fail("screen", "positions must be in the logical screen [1280, 720], got " + s.dump());
            }
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "replay" && it.key() != "screen") fail(it.key(), "unknown field");
            continue;
        }
        // Problems clear ok instead of leaving at once, so one line can report several fields. A
        // missing or unknown type does end the line, because it decides which other fields are
        // allowed.
        bool ok = true;
        Entry entry{0, {}};
        if (!j.contains("frame")) {
            fail("frame", "missing (the frame number of the event)");
            ok = false;
        } else if (!j["frame"].is_number_integer() || !jsonInteger(j["frame"], entry.frame) || entry.frame < 0) {
            fail("frame", "expected a frame number of 0 or more, got " + (j["frame"].is_number() ? j["frame"].dump() : jsonTypeName(j["frame"])));
            ok = false;
        } else {
            // Equal frames pass: 31 after 31 is fine, 30 after 31 is not.
            if (entry.frame < lastFrame) {
                fail("frame", "frame " + std::to_string(entry.frame) + " comes after frame " + std::to_string(lastFrame) + "; frames must not go back");
                ok = false;
            }
        }
        if (!j.contains("type")) {
            fail("type", "missing (move, down, up, leave, back, text, backspace, enter or focus-lost)");
            continue;
        }
        if (!j["type"].is_string() || !inputEventKindFromName(j["type"].get<std::string>(), entry.event.kind)) {
            fail("type", (j["type"].is_string() ? "'" + j["type"].get<std::string>() + "'" : jsonTypeName(j["type"])) + " is not one of move, down, up, leave, back, text, backspace, enter, focus-lost");
            continue;
        }
        const bool pointer = isPointerEvent(entry.event.kind);
        const bool text = entry.event.kind == InputEvent::Kind::Text;
        auto coordinate = [&](const char* key, double lo, double hi, float& out) {
            if (!j.contains(key)) {
                fail(key, "missing (a position in the logical 1280 x 720 screen)");
                return false;
            }
            const auto& v = j[key];
            if (!v.is_number()) {
                fail(key, "expected a number, got " + jsonTypeName(v));
                return false;
            }
            double d = v.get<double>();
            if (!std::isfinite(d) || d < lo || d > hi) {
                fail(key, numberText(d) + " is outside " + numberText(lo) + " .. " + numberText(hi));
                return false;
            }
            out = static_cast<float>(d);
            return true;
        };
        // The call stands before && ok so that y is still checked and reported when x has failed.
        if (pointer) {
            ok = coordinate("x", kMinX, kMaxX, entry.event.position.x) && ok;
            ok = coordinate("y", kMinY, kMaxY, entry.event.position.y) && ok;
            if (j.contains("touch")) {
                if (j["touch"].is_boolean())
                    entry.event.touch = j["touch"].get<bool>();
                else {
                    fail("touch", "expected true or false, got " + jsonTypeName(j["touch"]));
                    ok = false;
                }
            }
        }
        if (text) {
            if (!j.contains("text") || !j["text"].is_string()) {
                fail("text", j.contains("text") ? "expected a string, got " + jsonTypeName(j["text"]) : "missing (the typed text)");
                ok = false;
            } else {
                entry.event.text = j["text"].get<std::string>();
            }
        }
        // A field must fit the type: "x" on a back event is refused just like a misspelt name,
        // rather than silently ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            bool known = k == "frame" || k == "type" || (pointer && (k == "x" || k == "y" || k == "touch")) || (text && k == "text");
            if (!known) {
                fail(k, "unknown field for type " + j["type"].get<std::string>());
                ok = false;
            }
        }
        if (!ok) continue;
        // Only an accepted line moves lastFrame on, so a rejected line at frame 900 does not make
        // a following frame 32 look out of order.
        lastFrame = entry.frame;
        entries_.push_back(std::move(entry));
    }
    // Meant for a file with nothing but blank and # lines; if a line failed to parse, its own
    // message is enough.
    if (!header && errors.size() == before) errors.push_back(sourceName + ": the file is empty; it needs at least the header line {\"replay\": 1, \"screen\": [1280, 720]}");
    if (errors.size() != before) {
        entries_.clear();
        return false;
    }
    return true;
}

// If the file cannot be read, earlier entries stay, as clearing them is left to parse.
bool ReplayScript::load(const std::string& path, std::vector<std::string>& errors) {
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    return parse(text, path, errors);
}

}  // namespace engine
