#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// Persistent integers and floats by key, in one JSON file:
//   {"int": {"UnlockLevel": 3}, "float": {"设置_音效": 0.5}}
// Writes are atomic (temporary file, then rename). A file that cannot be read
// is moved aside (never overwritten) and the store starts from defaults; one
// bad entry in a readable file is dropped alone.
class Settings {
public:
    Settings() = default;  // in memory only until open()
    // Loads path (a missing file is an empty store). Returns false if the file
    // was damaged and moved aside.
    bool open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    // Every entry, for reports.
    const std::map<std::string, std::variant<int, float>>& values() const { return values_; }

    // Writes pending changes; returns false (with a diagnostic) if it cannot.
    bool flush();
    bool dirty() const { return dirty_; }

    // The store the running game uses.
    static Settings& current();
    static void setCurrent(Settings* s);

private:
    std::map<std::string, std::variant<int, float>> values_;
    std::string path_;
    bool dirty_ = false;
};

inline Settings& settings() { return Settings::current(); }

}  // namespace engine
