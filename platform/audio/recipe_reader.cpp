/*
 * Reads typed, range-checked fields from one JSON object and appends problems to a list owned by
 * the caller. The typed getters go through value, which records a key as known even if it is
 * absent. reportUnknown compares the object's keys with that record, so it has to come after the
 * last read. The object and the error list are held by reference and must outlive the reader.
 */
#include "platform/audio/recipe_reader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/field_codec.h"

namespace engine {

namespace {
std::string formatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

RecipeReader::RecipeReader(const nlohmann::json& object, std::string path, std::vector<RecipeError>& errors)
    : object_(object), path_(std::move(path)), errors_(errors), isObject_(object.is_object()) {
    // This is the one error a non-object causes by itself: has, value and reportUnknown then find
    // nothing, and the getters return their fallbacks silently.
    if (!isObject_) errors_.push_back({path_, "expected an object, got " + jsonTypeName(object)});
}

// Does not mark the key as known, so a key tested only here is still reported as unknown.
bool RecipeReader::has(const char* key) const {
    return isObject_ && object_.contains(key);
}

const nlohmann::json* RecipeReader::value(const char* key) {
    known_.insert(key);
    if (!isObject_) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void RecipeReader::error(const std::string& key, std::string message) {
    errors_.push_back({fieldPath(key), std::move(message)});
}

bool RecipeReader::checkNumber(const char* key, const nlohmann::json& v, float min, float max, float& out) {
    if (!v.is_number()) {
        error(key, "expected a number, got " + jsonTypeName(v));
        return false;
    }
    double d = v.get<double>();
    // Both bounds are allowed. In 0 .. 1 the value 1 passes, while 1.01 is reported as outside;
    // out is not written on failure.
    if (!std::isfinite(d) || d < min || d > max) {
        error(key, formatNumber(d) + " is outside " + formatNumber(min) + " .. " + formatNumber(max));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

float RecipeReader::number(const char* key, float def, float min, float max) {
    const nlohmann::json* v = value(key);
    float out = def;
    if (v && !checkNumber(key, *v, min, max, out)) return def;
    return out;
}

float RecipeReader::requiredNumber(const char* key, float min, float max) {
    const nlohmann::json* v = value(key);
    if (!v) {
        // A non-object was already reported by the constructor, so a missing field is not reported
        // on top of it.
        if (isObject_) error(key, "missing (a number in " + formatNumber(min) + " .. " + formatNumber(max) + ")");
        return min;
    }
    float out = min;
    // The result can be ignored because out keeps min on failure, which gives the caller a number
    // within range.
    checkNumber(key, *v, min, max, out);
    return out;
}

std::string RecipeReader::text(const char* key, const std::string& def) {
    const nlohmann::json* v = value(key);
    if (!v) return def;
    if (!v->is_string()) {
        error(key, "expected a string, got " + jsonTypeName(*v));
        return def;
    }
    return v->get<std::string>();
}

std::string RecipeReader::choice(const char* key, const std::string& def, const std::vector<std::string>& choices) {
    const nlohmann::json* v = value(key);
    if (!v) return def;
    std::string list;
    // Built before the type check because both error messages below quote it.
    for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
    if (!v->is_string()) {
        error(key, "expected one of " + list + ", got " + jsonTypeName(*v));
        return def;
    }
    std::string s = v->get<std::string>();
    for (const std::string& c : choices)
        if (c == s) return s;
    error(key, "'" + s + "' is not one of " + list);
    return def;
}

void RecipeReader::reportUnknown() {
    if (!isObject_) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!known_.count(it.key())) error(it.key(), "unknown field");
}

}  // namespace engine
