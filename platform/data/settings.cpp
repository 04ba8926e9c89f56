/*
 * Keeps integers and floats in memory and mirrors them to one JSON file. Opening reads the file,
 * drops or clamps bad entries and marks the store dirty if it repaired something; setters and
 * deletion mark it dirty too, and only flush writes it back. An empty path means a store that
 * lives in memory, where flush has nothing to do. The declared ranges, the current store and the
 * revision counter are shared by all stores, and ranges must be declared before opening because
 * they are applied only while reading.
 */
#include "platform/data/settings.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/json_number.h"
#include "platform/core/log.h"
#include "platform/data/json_reader.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {
Settings* g_current = nullptr;

// A function-local static is created on first use, so ranges can be declared even while other
// globals are still being initialised.
std::map<std::string, Settings::Range>& ranges() {
    static std::map<std::string, Settings::Range> r;
    return r;
}

// Picks a name next to path that does not exist yet.
std::string asideName(const std::string& path, const std::string& suffix) {
    // For "s.json" and ".damaged" this tries "s.json.damaged", then "s.json.damaged-2",
    // "s.json.damaged-3" and so on, so earlier copies are kept.
    for (int i = 1; i < 1000; ++i) {
        std::string candidate = path + suffix;
        if (i > 1) candidate.append("-").append(std::to_string(i));
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
    return path + suffix + "-last";
}

// In the browser the file lives in memory under a mount the page backs with
// IndexedDB (docs/web.md); the page copies every change there in one
// transaction, so a visit ends with the old file or the new one, never half.
void persistToBrowserStorage() {
#ifdef __EMSCRIPTEN__
    // The page may not define this hook; the test then makes the call do nothing.
    EM_ASM({ if (Module.greenholdPersist) Module.greenholdPersist(); });
#endif
}
}  // namespace

Settings::Settings() {
    changed();
}
// Defaulted here and not in the header, because destroying or moving the unique_ptr to
// nlohmann::json needs the full type, which the header only forward-declares.
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

void Settings::declareRange(const std::string& key, Range range) {
    ranges()[key] = range;
}

// Before setCurrent, or after setCurrent(nullptr), callers share a fallback store without a path.
// Values put there are not carried over to a store set later.
Settings& Settings::current() {
    static Settings memoryOnly;
    return g_current ? *g_current : memoryOnly;
}
// The store is not owned, so it must outlive its time as the current one.
void Settings::setCurrent(Settings* s) {
    g_current = s;
}

// One counter serves all stores, so two separate changes never get the same number, even in
// different stores. The first number is 1, which lets a reader start its cached revision at 0 to
// mean "not read yet".
void Settings::changed() {
    static uint64_t lastRevision = 0;
    revision_ = ++lastRevision;
}

bool Settings::open(const std::string& path) {
    changed();
    path_ = path;
    values_.clear();
    otherSections_.reset();
    dirty_ = readOnly_ = readOnlyWarned_ = writeFailed_ = repaired_ = false;
    std::error_code ec;
    // symlink_status does not follow links, so a link to a missing target still counts as present.
    // The next check then finds no regular file behind it and leaves the link alone.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    // Something that is not a file, or a file we may not read, is not ours
    // to move: run from defaults and leave it as it is.
    std::string text, error;
    if (!fs::is_regular_file(fs::status(path, ec)) || !readTextFile(path, text, error)) {
        log::warning("settings file " + path + (fs::is_directory(path, ec) ? " is a folder" : " cannot be read" + (error.empty() ? "" : " (" + error + ")")) +
                     "; left as it is, running from defaults with changes kept for this run only");
        path_.clear();
        return false;
    }
    // No write bit counts as read-only even for a user the system lets write.
    const auto perms = fs::status(path, ec).permissions();
    // This test is what protects the file, since the rename in flush depends on the folder's
    // permissions and not on the file's. access catches a file with write bits that belong to
    // someone else; the mask catches mode 0444 under root, where access succeeds.
    readOnly_ = ::access(path.c_str(), W_OK) != 0 || (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
    nlohmann::json doc;
    if (!parseJson(text, doc, error) || !doc.is_object()) {
        if (readOnly_) {
            log::warning("settings file " + path + " is damaged and read-only; left as it is, running from defaults");
            return false;
        }
        std::string aside = asideName(path, ".damaged");
        fs::rename(path, aside, ec);
        // An empty error here means the text parsed but was, for example, a list.
        log::error("settings file " + path + " is damaged (" + (error.empty() ? "not a JSON object" : error) + "); kept as " +
                   (ec ? std::string("(could not move it: ") + ec.message() + ")" : aside) + ", starting from defaults");
        // Never overwrite a file we could not move aside.
        if (ec)
            path_.clear();
        else
            persistToBrowserStorage();
        return false;
    }
    readEntries(doc);
    if (repaired_) {
        // The copy has to be made now, while the file on disk is still the original; the next
        // flush replaces it.
        if (!readOnly_) keepOriginalAside();
        dirty_ = true;
    }
    return true;
}

void Settings::readEntries(const nlohmann::json& doc) {
    const std::string& path = path_;
    for (auto section = doc.begin(); section != doc.end(); ++section) {
        const bool isInt = section.key() == "int";
        if ((!isInt && section.key() != "float") || !section->is_object()) {
            // Perhaps a newer game's: kept and written back untouched.
            if (!otherSections_) otherSections_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
            (*otherSections_)[section.key()] = *section;
            continue;
        }
        for (auto it = section->begin(); it != section->end(); ++it) {
            const std::string& key = it.key();
            const auto range = ranges().find(key);
            // A declared range decides the type; an undeclared key takes the type of the section
            // it is in. A key declared as integer but found under "float" is therefore rejected,
            // not converted.
            const bool wantInt = range != ranges().end() ? range->second.integer : isInt;
            // Only logs and marks the repair. Each use is followed by continue, so the key never
            // enters values_ and the getters return their caller's default.
            auto bad = [&](const std::string& why) {
                log::warning("settings file " + path + ": '" + key + "' " + why + "; using its default");
                repaired_ = true;
            };
            if (wantInt != isInt) {
                bad(std::string("belongs in \"") + (wantInt ? "int" : "float") + "\"");
                continue;
            }
            // A double holds every int and every float exactly, so one range check serves both
            // types and the cast back loses nothing.
            double value = 0;
            if (isInt) {
                int i = 0;
                if (!jsonInteger(*it, i)) {
                    bad(it->dump() + " is not a whole number from -2147483648 to 2147483647");
                    continue;
                }
                value = i;
            } else {
                float f = 0;
                if (!jsonNumber(*it, f)) {
                    bad(it->is_number() ? it->dump() + " is not a finite float" : "is not a number");
                    continue;
                }
                value = f;
            }
            if (range != ranges().end() && (value < range->second.min || value > range->second.max)) {
                const Range& r = range->second;
                // With a range of 0 .. 10 and clampAbove, a stored 14 becomes 10, while -1 is
                // still rejected because clamping covers only the upper end.
                if (r.clampAbove && value > r.max) {
                    log::warning("settings file " + path + ": '" + key + "' " + it->dump() + " is above " + formatNumber(r.max) + "; using " + formatNumber(r.max));
                    repaired_ = true;
                    value = r.max;
                } else {
                    bad(it->dump() + " is outside " + formatNumber(r.min) + " .. " + formatNumber(r.max));
                    continue;
                }
            }
            if (isInt)
                values_[key] = static_cast<int>(value);
            else
                values_[key] = static_cast<float>(value);
        }
    }
}

// The file as the player had it, before a rewrite drops what was repaired.
void Settings::keepOriginalAside() {
    std::error_code ec;
    const std::string aside = asideName(path_, ".before-repair");
    fs::copy_file(path_, aside, ec);
    if (ec)
        log::warning("settings file " + path_ + ": could not keep a copy before repairing it (" + ec.message() + ")");
    else
        log::info("settings file " + path_ + ": the original is kept as " + aside);
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // An entry of the other type counts as absent: after setFloat on a key, getInt returns the
    // default although hasKey is true.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float Settings::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
    changed();
}

void Settings::setFloat(const std::string& key, float value) {
    // JSON has no way to write NaN or infinity; the library would write null, which the next load
    // would reject as not a number.
    if (!std::isfinite(value)) {
        log::warning("settings: refusing a non-finite value for '" + key + "'");
        return;
    }
    values_[key] = value;
    dirty_ = true;
    changed();
}

bool Settings::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key)) {
        dirty_ = true;
        changed();
    }
}

bool Settings::flush() {
    // True here means nothing was left to write, which includes a store without a path.
    if (!dirty_ || path_.empty()) return true;
    if (readOnly_) {
        if (!readOnlyWarned_) log::warning("settings file " + path_ + " is read-only; changes are kept for this run only");
        readOnlyWarned_ = true;
        dirty_ = false;
        return false;
    }
    // Starts from the sections set aside by readEntries, so they survive the rewrite.
    nlohmann::json doc = otherSections_ ? *otherSections_ : nlohmann::json::object();
    doc["int"] = nlohmann::json::object();
    doc["float"] = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        // Floats are widened to double in the document, so 0.1f is written as 0.10000000149011612,
        // which narrows back to the same float.
        if (auto* i = std::get_if<int>(&v))
            doc["int"][key] = *i;
        else
            doc["float"][key] = std::get<float>(v);
    }
    // One failure is one message; the next change tries again.
    auto failed = [&](const std::string& what) {
        if (!writeFailed_) log::error("settings: " + what + "; changes are kept in memory and saved with the next change");
        writeFailed_ = true;
        // Until the next change, further flushes return true without trying. That change sets
        // dirty_ again, and the flush after it writes all of values_, including what failed now.
        dirty_ = false;
        return false;
    };
    // The temporary file sits in the same folder, so the rename stays on one file system and can
    // replace the old file in a single step.
    const std::string tmp = path_ + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Closing pushes out buffered data, so the stream must be closed before it is tested; a
        // full disk may show up only here.
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return failed("cannot write " + tmp);
        }
    }
    fs::rename(tmp, path_, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return failed("cannot replace " + path_ + ": " + ec.message());
    }
    if (writeFailed_) log::info("settings: " + path_ + " written again");
    writeFailed_ = false;
    dirty_ = false;
    persistToBrowserStorage();
    return true;
}

}  // namespace engine
