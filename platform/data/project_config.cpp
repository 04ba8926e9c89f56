/*
 * Turns project.json into the name of the first scene and the layer matrix. An unreadable document
 * or one that is not an object ends the load at once. After that each key is judged on its own, so
 * a bad one is reported without hiding problems in the next, and good ones still take effect even
 * when the result is false.
 */
#include "platform/data/project_config.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"

namespace engine {

bool ProjectConfig::load(const std::string& root, DataErrors& errors) {
    const std::string file = "project.json";
    std::filesystem::path p = std::filesystem::path(root) / file;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return true;
    nlohmann::json doc;
    std::string error;
    if (!readJsonFile(p.string(), doc, error)) {
        errors.add({file, "", "", "", error});
        return false;
    }
    if (!doc.is_object()) {
        errors.add({file, "", "", "", "expected a JSON object, not " + jsonTypeName(doc)});
        return false;
    }
    bool ok = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "firstScene") {
            if (it->is_string())
                firstScene = it->get<std::string>();
            else
                errors.add({file, "", "", "firstScene", "expected a scene name"}), ok = false;
        } else if (it.key() == "layerPairs") {
            // Pairs are gathered in a scratch matrix that starts with no pair set, and replace
            // layers only if the whole list is good. With [[6, 10], [3, 40]] the 40 is above 31,
            // so 6 and 10 are dropped too and layers stays as it was.
            LayerMatrix m = LayerMatrix::none();
            bool good = it->is_array();
            if (good)
                for (const auto& pair : *it) {
                    int a = -1, b = -1;
                    if (!pair.is_array() || pair.size() != 2 || !jsonInteger(pair[0], a) || !jsonInteger(pair[1], b) || a < 0 || a > 31 || b < 0 || b > 31) {
                        good = false;
                        break;
                    }
                    m.set(a, b, true);
                }
            if (good)
                layers = m;
            else
                errors.add({file, "", "", "layerPairs", "expected a list of [layer, layer] pairs with layers 0..31"}), ok = false;
        } else if (it.key() == "layerNames") {
            // Only the shape is checked; the names themselves are not stored.
            if (!it->is_object()) errors.add({file, "", "", "layerNames", "expected {\"6\": \"name\"}"}), ok = false;
        } else {
            errors.add({file, "", "", it.key(), "unknown key (expected firstScene, layerNames, layerPairs)"});
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
