#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the command line asked for.
struct AppOptions {
    std::string scene;         // empty: the project's first scene
    std::optional<uint32_t> seed;
    bool headless = false;     // no window, no sound
    long frames = 0;           // 0: until quit
    bool fixedDt = false;      // every frame is exactly 1/60 s
    std::string replayFile;
    std::string recordFile;
    std::string screenshotFile;
    long screenshotFrame = -1;
    bool fullscreen = false;
    bool checkData = false;
    std::string viewSkeleton;
    std::string settingsFile;  // empty: the preference directory
    std::string dataDir;       // empty: found next to the program
};

// Parses argv. On --help prints usage and returns exit code 0 in exitCode;
// on a bad flag prints a clear message and returns exit code 2.
std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace engine
