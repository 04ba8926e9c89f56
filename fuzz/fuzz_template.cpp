// A template file → the object reader and a build in a scratch scene against
// the game's own data (every class, field and resource of the game).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"
#include "platform/data/template.h"

#ifndef GREENHOLD_DATA_DIR
#error "GREENHOLD_DATA_DIR names the game's data folder"
#endif

// Reads the input as an object tree, then builds and resolves it in a throwaway scene against the
// loaded game data. Only a silent refusal by the reader traps; errors from the build are collected
// but not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up on the first input and kept for the whole process. The types are registered before
    // the load, and a failed load traps because no input could then be tested properly.
    static engine::DataIndex* index = [] {
        engine::log::setQuiet(true);
        engine::registerEngineTypes();
        game::registerClasses();
        auto* i = new engine::DataIndex;
        engine::DataErrors errors;
        if (!i->load(GREENHOLD_DATA_DIR, errors)) __builtin_trap();
        return i;
    }();
    nlohmann::json doc;
    std::string error;
    if (!engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc, error)) return 0;
    engine::DataErrors errors;
    engine::ObjectNode root;
    if (!engine::parseObjectNode(doc, "templates/fuzz.json", "", root, errors) && errors.empty()) __builtin_trap();
    engine::Scene scratch("(fuzz)", 1);
    scratch.suppressAwake(true);
    engine::Scene::setCurrent(&scratch);
    engine::DataIndex::setCurrent(index);
    {
        engine::Scene::ConstructionScope scope(scratch);
        engine::TreeBuilder builder(scratch, *index, errors);
        if (engine::GameObject* o = builder.build(root, "templates/fuzz.json", nullptr)) builder.resolve(o);
    }
    // The scene is a local, so the current pointer is cleared before it is destroyed; the index
    // outlives the call and stays current.
    engine::Scene::setCurrent(nullptr);
    return 0;
}
