// A recorded pointer script → the replay reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/replay_script.h"

// Hands the whole input to the replay parser as one string and traps when a parse fails without
// adding an error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ReplayScript script;
    std::vector<std::string> errors;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.replay", errors) && errors.empty()) __builtin_trap();
    return 0;
}
