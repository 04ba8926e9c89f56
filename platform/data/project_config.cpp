#include "platform/data/project_config.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/data_index.h"

namespace engine {

bool ProjectConfig::load(const std::string& root, DataErrors& errors) {
    const std::string file = "project.json";
    std::filesystem::path p = std::filesystem::path(root) / file;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return true;
    std::ifstream in(p);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        errors.add({file, "", "", "", std::string("not valid JSON: ") + e.what()});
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
            LayerMatrix m = LayerMatrix::none();
            bool good = it->is_array();
            if (good)
                for (const auto& pair : *it) {
                    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer() || pair[0].get<int>() < 0 || pair[0].get<int>() > 31 || pair[1].get<int>() < 0 ||
                        pair[1].get<int>() > 31) {
                        good = false;
                        break;
                    }
                    m.set(pair[0].get<int>(), pair[1].get<int>(), true);
                }
            if (good)
                layers = m;
            else
                errors.add({file, "", "", "layerPairs", "expected a list of [layer, layer] pairs with layers 0..31"}), ok = false;
        } else if (it.key() == "layerNames") {
            if (!it->is_object()) errors.add({file, "", "", "layerNames", "expected {\"6\": \"name\"}"}), ok = false;
        } else {
            errors.add({file, "", "", it.key(), "unknown key (expected firstScene, layerNames, layerPairs)"});
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
