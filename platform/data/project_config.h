#pragma once

#include <string>

#include "platform/physics/layer_matrix.h"

namespace engine {

class DataErrors;

// Project-wide settings from data/project.json:
//   {"firstScene": "演示", "layerNames": {"6": "..."}, "layerPairs": [[6, 10], ...]}
// layerPairs lists which layers meet; pairs not listed never do.
struct ProjectConfig {
    std::string firstScene;
    LayerMatrix layers = LayerMatrix::all();

    // Reads root/project.json; a missing file keeps the defaults.
    bool load(const std::string& root, DataErrors& errors);
};

}  // namespace engine
