#pragma once

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One problem in a sound or music recipe: the field path ("voices[1].pitch")
// and what is wrong with it.
struct RecipeError {
    std::string field;
    std::string message;
    std::string toString() const { return field.empty() ? message : "field '" + field + "': " + message; }
};

// Reads the fields of one JSON object of a recipe, checking types and ranges,
// and collects every problem instead of stopping at the first. Fields that
// nobody asked for are reported too, so a misspelt name is not silently ignored.
class RecipeReader {
public:
    RecipeReader(const nlohmann::json& object, std::string path, std::vector<RecipeError>& errors);

    bool isObject() const { return isObject_; }
    bool has(const char* key) const;
    // The raw value (marks the key as known), or null when absent.
    const nlohmann::json* value(const char* key);

    // Optional number in [min, max]; def when absent or wrong.
    float number(const char* key, float def, float min, float max);
    // Required number in [min, max].
    float requiredNumber(const char* key, float min, float max);
    // Optional string from a fixed list of choices.
    std::string choice(const char* key, const std::string& def, const std::vector<std::string>& choices);
    std::string text(const char* key, const std::string& def);

    // Reports keys present in the object that were never read.
    void reportUnknown();

    std::string fieldPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    void error(const std::string& key, std::string message);

private:
    bool checkNumber(const char* key, const nlohmann::json& v, float min, float max, float& out);

    const nlohmann::json& object_;
    std::string path_;
    std::vector<RecipeError>& errors_;
    std::set<std::string> known_;
    bool isObject_;
};

}  // namespace engine
