#pragma once

// Small pictures and a headless target shared by the render tests.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/offscreen_target.h"
#include "platform/render/picture.h"

namespace test {

// An SVG document around body, with the given viewBox.
inline std::string svg(const std::string& viewBox, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

// A square of one world unit, its pivot at the centre, in one colour.
inline std::shared_ptr<engine::Picture> square(const std::string& fill, const std::string& name = "square") {
    std::string error;
    auto p = engine::Picture::fromSvg(name, name + ".svg", svg("-50 -50 100 100", "<rect x=\"-50\" y=\"-50\" width=\"100\" height=\"100\" fill=\"" + fill + "\"/>"), error);
    return p;
}

// Left half red, right half blue: shows mirroring.
inline std::shared_ptr<engine::Picture> halves() {
    std::string error;
    return engine::Picture::fromSvg("halves", "halves.svg",
                                    svg("-50 -50 100 100", "<rect x=\"-50\" y=\"-50\" width=\"50\" height=\"100\" fill=\"#ff0000\"/><rect x=\"0\" y=\"-50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/>"), error);
}

struct Rgb {
    int r, g, b;
};

inline Rgb rgb(engine::Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

inline bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace test
