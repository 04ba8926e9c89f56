// Scenario text → the simulator's scenario reader.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/data/json_reader.h"
#include "sim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json doc;
    std::string error;
    if (!engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc, error)) return 0;
    if (!game::Scenario::parse(doc, error) && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
