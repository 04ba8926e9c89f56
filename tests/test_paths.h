#pragma once

// Where the tests find the game's data and their fixtures, found at run time
// rather than compiled in as -D paths, so no object file holds the clone's
// folder and ccache serves a clone in another folder: GREENHOLD_DATA_DIR and
// GREENHOLD_FIXTURES when set, else the source tree above the folder the test
// runs in (CTest runs each in its build folder, build/<preset>/tests/...).
// Included into every test and benchmark source by the build.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

// The nearest folder above the working folder holding data/project.json and
// tests/fixtures; empty when there is none.
inline const std::filesystem::path& sourceTree() {
    static const std::filesystem::path root = [] {
        std::error_code ec, missing;  // a folder that is not there is no error here
        for (std::filesystem::path p = std::filesystem::current_path(ec); !ec && !p.empty(); p = p.parent_path()) {
            if (std::filesystem::is_regular_file(p / "data" / "project.json", missing) && std::filesystem::is_directory(p / "tests" / "fixtures", missing)) return p;
            if (p == p.parent_path()) break;
        }
        return std::filesystem::path();
    }();
    return root;
}

inline const char* folderFromEnvironment(const char* variable, const char* relative, std::string& cache) {
    if (cache.empty()) {
        const char* set = std::getenv(variable);
        cache = set && *set ? std::string(set) : (sourceTree() / relative).string();
    }
    return cache.c_str();
}

inline const char* dataFolder() {
    static std::string cache;
    return folderFromEnvironment("GREENHOLD_DATA_DIR", "data", cache);
}

inline const char* fixturesFolder() {
    static std::string cache;
    return folderFromEnvironment("GREENHOLD_FIXTURES", "tests/fixtures", cache);
}

}  // namespace test

#define GREENHOLD_DATA_DIR (::test::dataFolder())
#define GREENHOLD_FIXTURES (::test::fixturesFolder())
