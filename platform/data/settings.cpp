#include "platform/data/settings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {
Settings* g_current = nullptr;

// Picks a name next to path that does not exist yet.
std::string asideName(const std::string& path) {
    for (int i = 1; i < 1000; ++i) {
        std::string candidate = path + ".damaged";
        if (i > 1) candidate.append("-").append(std::to_string(i));
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
    return path + ".damaged-last";
}

// In the browser the file lives in memory under a mount the page backs with
// IndexedDB (docs/web.md); the page copies every change there in one
// transaction, so a visit ends with the old file or the new one, never half.
void persistToBrowserStorage() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.greenholdPersist) Module.greenholdPersist(); });
#endif
}
}  // namespace

Settings& Settings::current() {
    static Settings memoryOnly;
    return g_current ? *g_current : memoryOnly;
}
void Settings::setCurrent(Settings* s) { g_current = s; }

bool Settings::open(const std::string& path) {
    path_ = path;
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc;
    bool readable = static_cast<bool>(in) || in.eof();
    if (readable) {
        try {
            doc = nlohmann::json::parse(ss.str());
        } catch (const nlohmann::json::parse_error&) {
            readable = false;
        }
    }
    if (!readable || !doc.is_object()) {
        std::string aside = asideName(path);
        fs::rename(path, aside, ec);
        log::error("settings file " + path + " is damaged; kept as " + (ec ? std::string("(could not move it: ") + ec.message() + ")" : aside) + ", starting from defaults");
        // Never overwrite a file we could not move aside.
        if (ec)
            path_.clear();
        else
            persistToBrowserStorage();
        return false;
    }
    for (auto section = doc.begin(); section != doc.end(); ++section) {
        bool isInt = section.key() == "int";
        if ((!isInt && section.key() != "float") || !section->is_object()) {
            log::warning("settings file " + path + ": ignoring unknown section '" + section.key() + "'");
            dirty_ = true;
            continue;
        }
        for (auto it = section->begin(); it != section->end(); ++it) {
            const auto& v = it.value();
            if (isInt && v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX) {
                values_[it.key()] = v.get<int>();
            } else if (!isInt && v.is_number() && std::isfinite(v.get<double>())) {
                values_[it.key()] = v.get<float>();
            } else {
                log::warning("settings file " + path + ": dropping bad " + section.key() + " entry '" + it.key() + "'");
                dirty_ = true;
            }
        }
    }
    return true;
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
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
}

void Settings::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log::warning("settings: refusing a non-finite value for '" + key + "'");
        return;
    }
    values_[key] = value;
    dirty_ = true;
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

bool Settings::flush() {
    if (!dirty_ || path_.empty()) return true;
    nlohmann::json doc = {{"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}};
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            doc["int"][key] = *i;
        else
            doc["float"][key] = std::get<float>(v);
    }
    std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.flush();
        if (!out) {
            log::error("settings: cannot write " + tmp);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path_, ec);
    if (ec) {
        log::error("settings: cannot replace " + path_ + ": " + ec.message());
        return false;
    }
    dirty_ = false;
    persistToBrowserStorage();
    return true;
}

}  // namespace engine
