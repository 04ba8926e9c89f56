// A skeleton document → the skeleton reader.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/animation/skeleton_parser.h"
#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"

// Parses the input as JSON and passes the document to the skeleton reader, trapping when it
// returns nothing yet reports no error; input that is not JSON ends the run quietly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json doc;
    std::string error;
    if (!engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc, error)) return 0;
    engine::DataErrors errors;
    if (!engine::parseSkeleton(doc, "skeletons/fuzz.json", errors) && errors.empty()) __builtin_trap();
    return 0;
}
