/*
 * Keeps two separate logs in one shared state: diagnostics, and the lines the rules write. A
 * diagnostic gets its level as a prefix, joins the history, then goes to stderr and to the file if
 * one is open. A rules line is stored bare, passed to the trace sink if there is one, and echoed
 * to stdout on request.
 */
#include "platform/core/log.h"
#include "platform/core/trace.h"

#include <cstdio>
#include <iostream>

namespace engine {
namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    std::vector<std::string> history;
    std::vector<std::string> rules;
    bool echoRules = false;
};
LogState& state() {
    // Built on the first call, so logging works even from another file's static initialiser.
    static LogState s;
    return s;
}
const char* levelName(log::Level l) {
    switch (l) {
        case log::Level::Info: return "info";
        case log::Level::Warning: return "warning";
        case log::Level::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace log {
void write(Level level, std::string_view message) {
    LogState& s = state();
    std::string line = std::string(levelName(level)) + ": " + std::string(message);
    s.history.push_back(line);
    // Quiet affects stderr alone: an Info line still reaches the history and the file.
    if (!(s.quiet && level == Level::Info)) std::cerr << line << '\n';
    if (s.file) {
        std::fputs(line.c_str(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
}
bool openFile(const std::string& path) {
    // Closes the previous file first, or its handle would leak.
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
    return state().file != nullptr;
}
void closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}
void setQuiet(bool quiet) { state().quiet = quiet; }
const std::vector<std::string>& history() { return state().history; }
void clearHistory() { state().history.clear(); }
}  // namespace log

void RulesLog::write(std::string_view line) {
    state().rules.emplace_back(line);
    if (TraceSink* t = Trace::sink()) t->onRulesLog(std::string(line));
    if (state().echoRules) std::cout << line << std::endl;
}
const std::vector<std::string>& RulesLog::lines() { return state().rules; }
void RulesLog::clear() { state().rules.clear(); }
void RulesLog::setEcho(bool echo) { state().echoRules = echo; }

}  // namespace engine
