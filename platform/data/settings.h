#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace engine {

// Persistent integers and floats by key, in one JSON file:
//   {"int": {"UnlockLevel": 3}, "float": {"设置_音效": 0.5}}
// Writes are atomic (temporary file, then rename). The player's file is never
// lost: a file that is not JSON is moved aside and the store starts from
// defaults; a bad entry in a readable file is replaced by its default (the
// caller's) with one warning, and the original is copied aside before the
// repaired store is written; sections the game does not know are kept. A
// read-only file is never written over, and a folder or an unreadable file in
// the file's place is left alone: the game runs with its changes in memory.
class Settings {
public:
    // What the game accepts for a key; entries outside it are repaired on load.
    struct Range {
        bool integer = true;
        double min = 0, max = 1;
        bool clampAbove = false;  // a value above max becomes max (progress, not a mistake)
    };
    // Declared by gameplay before open(); keys without a range only need the right type.
    static void declareRange(const std::string& key, Range range);

    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;
    // Loads path (a missing file is an empty store; bad entries are repaired).
    // Returns false if the file could not be used at all (moved aside, or left
    // alone because it is no readable file).
    bool open(const std::string& path);
    const std::string& path() const { return path_; }
    // False when changes stay in memory (read-only or unusable file, or none).
    bool writable() const { return !path_.empty() && !readOnly_; }

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    // Changes whenever an entry may have changed (load, set, delete), and
    // differs between stores: a reader can cache what it derives from the
    // settings and look again only when this moves.
    uint64_t revision() const { return revision_; }

    // Every entry, for reports.
    const std::map<std::string, std::variant<int, float>>& values() const { return values_; }

    // Writes pending changes; returns false if it cannot. A failure is
    // reported once, and the write is tried again only after the next change.
    bool flush();
    bool dirty() const { return dirty_; }

    // The store the running game uses.
    static Settings& current();
    static void setCurrent(Settings* s);

private:
    void readEntries(const nlohmann::json& doc);
    void keepOriginalAside();
    void changed();

    std::map<std::string, std::variant<int, float>> values_;
    std::unique_ptr<nlohmann::json> otherSections_;  // written back as they were
    std::string path_;
    uint64_t revision_ = 0;
    bool dirty_ = false;
    bool readOnly_ = false;
    bool readOnlyWarned_ = false;
    bool writeFailed_ = false;
    bool repaired_ = false;  // the file differs from what a rewrite would keep
};

inline Settings& settings() {
    return Settings::current();
}

}  // namespace engine
