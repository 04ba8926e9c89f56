/*
 * Turns a sprite sheet's JSON into a list of picture names, then into pointers. fromJson() checks
 * the shape and stores names only, so sprite() gives null until link() has looked them up in the
 * index. Problems go to the shared DataErrors.
 */
#include "platform/render/sprite_sheet.h"

#include <nlohmann/json.hpp>

#include "platform/data/data_index.h"
#include "platform/render/picture.h"

namespace engine {

std::shared_ptr<SpriteSheet> SpriteSheet::fromJson(const nlohmann::json& doc, std::string file, DataErrors& errors) {
    if (!doc.is_object()) {
        errors.add({file, "", "", "", "a sprite sheet must be a JSON object"});
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    // The name is optional: a missing or non-string one leaves it empty without an error.
    if (auto name = doc.find("name"); name != doc.end() && name->is_string()) sheet->name = name->get<std::string>();
    sheet->file = file;
    auto it = doc.find("sprites");
    if (it == doc.end() || !it->is_array()) {
        errors.add({file, "", "", "sprites", "a sprite sheet needs \"sprites\": a list of picture names"});
        return nullptr;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& s = (*it)[i];
        if (!s.is_string() || s.get<std::string>().empty()) {
            errors.add({file, "", "", "sprites", "element " + std::to_string(i) + " is not a picture name"});
            return nullptr;
        }
        sheet->spriteNames.push_back(s.get<std::string>());
    }
    return sheet;
}

// Starting from all nulls makes a repeat link safe to start over. An unknown name leaves null in
// its slot, so later indices still match spriteNames, and the loop goes on to report every unknown
// name.
bool SpriteSheet::link(const DataIndex& index, DataErrors& errors) {
    sprites.assign(spriteNames.size(), nullptr);
    bool ok = true;
    for (size_t i = 0; i < spriteNames.size(); ++i) {
        sprites[i] = index.find<Picture>(spriteNames[i]);
        if (!sprites[i]) {
            errors.add({file, "", "", "sprites", "sprite " + std::to_string(i) + ": no picture named '" + spriteNames[i] + "'"});
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
