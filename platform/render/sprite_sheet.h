#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/load_context.h"

namespace engine {

class DataErrors;
class DataIndex;
class Picture;

// A list of pictures by index, from data/spritesheets/<file>.json:
//   {"name": "UI_对话框", "sprites": ["picture_name", ...]}
// Every name must be a picture; the data index checks that when it links.
class SpriteSheet {
public:
    static constexpr const char* kResourceKind = "spritesheet";

    std::string name;
    std::string file;
    std::vector<std::string> spriteNames;
    // Filled when the index links (same order as spriteNames).
    std::vector<const Picture*> sprites;

    int count() const { return static_cast<int>(spriteNames.size()); }
    // Null outside 0..count-1 (or before linking).
    const Picture* sprite(int index) const {
        if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
        return sprites[static_cast<size_t>(index)];
    }

    // Reads the file's document; null (with errors added) when it is malformed.
    static std::shared_ptr<SpriteSheet> fromJson(const nlohmann::json& doc, std::string file, DataErrors& errors);
    // Resolves the names against the index; each unknown one is an error.
    bool link(const DataIndex& index, DataErrors& errors);
};

using SpriteSheetRef = ResourceRef<SpriteSheet>;

}  // namespace engine
