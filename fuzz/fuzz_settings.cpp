// A settings file's bytes → the settings store, then a write back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/data/settings.h"

// Saves the input as a settings file in a per-process folder, opens it, changes one value,
// flushes, and traps unless a second store reads that value back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        engine::log::setQuiet(true);
        std::string d = std::filesystem::temp_directory_path() / ("greenhold-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::string path = dir + "/settings.json";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened below.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Settings s;
    s.open(path);
    s.setFloat("设置_音效", 0.5f);
    s.flush();
    // What was written reads back whole.
    engine::Settings again;
    // 0.5 is exact in binary, so comparing with != is sound; the default of -1 makes a missing key
    // fail.
    if (!again.open(path) || again.getFloat("设置_音效", -1) != 0.5f) __builtin_trap();
    return 0;
}
