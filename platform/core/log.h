#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Diagnostics: bad data, missing devices, damaged files. Written to stderr and,
// once a file is opened, to the log file in the preference directory.
namespace log {
enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warning(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }

// Opens (appending) the diagnostics file; returns false if it cannot.
bool openFile(const std::string& path);
void closeFile();
// Quiet mode keeps stderr free of Info lines (tests, the simulator).
void setQuiet(bool quiet);
// Every line written since start, for tests.
const std::vector<std::string>& history();
void clearHistory();
}  // namespace log

// The game's own log: the only lines the rules write. Kept apart from diagnostics
// so the simulator and tests can report it exactly.
class RulesLog {
public:
    static void write(std::string_view line);
    static const std::vector<std::string>& lines();
    static void clear();
    // Echo each line to stdout as it is written (the interactive game).
    static void setEcho(bool echo);
};

}  // namespace engine
