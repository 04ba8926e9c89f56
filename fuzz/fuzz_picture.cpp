// Picture files: an SVG picture, or a sprite sheet's index of pictures
// (first byte chooses).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_sheet.h"

// Uses the lowest bit of the first byte as a switch: odd sends the remaining bytes through the
// JSON parser to the sprite sheet reader, even gives them to the SVG reader as text. A reader that
// refuses its input without leaving an error traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        nlohmann::json doc;
        std::string error;
        if (!engine::parseJson(text, doc, error)) return 0;
        engine::DataErrors errors;
        if (!engine::SpriteSheet::fromJson(doc, "spritesheets/fuzz.json", errors) && errors.empty()) __builtin_trap();
    } else {
        std::string error;
        if (!engine::Picture::fromSvg("fuzz", "pictures/fuzz.svg", text, error) && error.empty()) __builtin_trap();
    }
    return 0;
}
