#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/load_context.h"
#include "platform/core/math.h"

namespace engine {

// A vector picture from data/pictures/<name>.svg. Only the description lives
// here (no SDL state), so the headless simulator loads the same data; the
// renderer rasterises it lazily through its PictureCache.
//
// Units: 100 SVG user units are 1 world unit. The pivot is the SVG origin
// (0, 0); SVG y points down, picture space (world units) points up.
class Picture {
public:
    static constexpr const char* kResourceKind = "picture";

    // The SVG viewBox, in SVG user units (y down).
    struct ViewBox {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
    };

    std::string name;
    std::string file;  // relative to the data root, for messages
    ViewBox viewBox;
    // The document size the SVG rasteriser scales from: its width/height
    // attributes when given, else the viewBox size.
    Vec2 documentSize;
    // The file's text, kept so rasterising again (a new pixel scale) reads no file.
    std::string svg;
    // Unique per loaded picture: keys the raster cache, so a picture of a
    // reloaded index never picks up a stale texture at a reused address.
    uint64_t serial = 0;

    // Size and lower-left corner in picture space (world units, y up).
    Vec2 worldSize() const { return {viewBox.w / 100.0f, viewBox.h / 100.0f}; }
    Vec2 worldMin() const { return {viewBox.x / 100.0f, -(viewBox.y + viewBox.h) / 100.0f}; }

    // Parses the root <svg> element; null with error set ("no viewBox"...)
    // when the picture cannot be placed.
    static std::shared_ptr<Picture> fromSvg(std::string name, std::string file, std::string text, std::string& error);
};

using PictureRef = ResourceRef<Picture>;

}  // namespace engine
