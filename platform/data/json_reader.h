#pragma once

// The one way the game reads JSON from outside: files and text are read whole,
// every exception of the JSON library and of file reading becomes a message,
// and documents nested deeper than kMaxJsonDepth are refused before they are
// parsed (each level costs stack in whatever walks the document later).

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Arrays and objects inside each other; the game's own data needs about ten.
constexpr int kMaxJsonDepth = 64;

// Reads a whole file. On failure error says why ("is a folder", "cannot be
// read: Permission denied").
bool readTextFile(const std::string& path, std::string& out, std::string& error);

// Parses a document. On failure error is "not valid JSON at line L, column C: ...",
// "nested more than 64 deep at line L, column C" or "number out of range at ...".
bool parseJson(std::string_view text, nlohmann::json& out, std::string& error);

// readTextFile then parseJson.
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// "a string", "a list"... for messages (defined with the field codecs).
std::string jsonTypeName(const nlohmann::json& j);

// "line L, column C" of a byte offset.
std::string textPosition(std::string_view text, size_t offset);

// One problem at a key path ("place[3].x") and what is wrong there.
struct JsonError {
    std::string path;
    std::string message;
    std::string toString() const { return path.empty() ? message : "'" + path + "': " + message; }
};

// Reads the keys of one JSON object, checking types and ranges, and collects
// every problem with the key path of the bad value instead of stopping at the
// first. Keys nobody asked for are reported by reportUnknown(), so a misspelt
// name is not silently ignored. Children are read with child(key) / element(i).
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string path, std::vector<JsonError>& errors);

    bool isObject() const { return isObject_; }
    bool has(const char* key) const;
    const std::string& path() const { return path_; }
    std::string fieldPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    static std::string elementPath(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

    // The raw value (marks the key as known), or null when absent.
    const nlohmann::json* value(const char* key);

    // Each getter leaves out as it was and reports when the value is present but
    // wrong; it returns whether out holds a good value from the document.
    bool number(const char* key, double& out, double min, double max);
    bool number(const char* key, float& out, float min, float max);
    bool integer(const char* key, long long& out, long long min, long long max);
    bool integer(const char* key, int& out, int min, int max);
    bool boolean(const char* key, bool& out);
    bool text(const char* key, std::string& out, bool nonEmpty = false);
    bool choice(const char* key, std::string& out, const std::vector<std::string>& choices);
    // A required key: reports "missing" when absent.
    bool require(const char* key, const std::string& expected);
    // A required number in [min, max]: "missing (a number in min .. max)" when absent.
    bool requiredNumber(const char* key, float& out, float min, float max);

    void error(const std::string& key, std::string message);
    void reportUnknown();
    // Where problems go, for readers of the values inside this one.
    std::vector<JsonError>& errors() { return errors_; }
    bool failed() const { return errors_.size() != errorsAtStart_; }

private:
    const nlohmann::json& object_;
    std::string path_;
    std::vector<JsonError>& errors_;
    std::set<std::string> known_;
    size_t errorsAtStart_;
    bool isObject_;
};

// Checks a value found by other means (list elements, pairs) against a range;
// false with a message naming the range.
bool jsonNumberIn(const nlohmann::json& j, double min, double max, double& out, std::string& message);
bool jsonIntegerIn(const nlohmann::json& j, long long min, long long max, long long& out, std::string& message);

// A number as a message shows it ("0.5", "1e+400" stays what the text said).
std::string formatNumber(double v);

}  // namespace engine
