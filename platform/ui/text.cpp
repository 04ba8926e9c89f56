/*
 * Holds a text's settings, measures it and passes it on for drawing. preferredSize breaks lines
 * with breakLines and the shared font at the canvas font size, whereas draw leaves layout and
 * rasterising to the painter.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_painter.h"

namespace engine {

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", &Text::color);
    c.field("alignment", &Text::alignment);
    c.field("wrap", &Text::wrap);
    c.field("lineSpacing", &Text::lineSpacing);
    c.field("outlineWidth", &Text::outlineWidth);
    c.field("outlineColor", &Text::outlineColor);
}

// The alignments are numbered row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1
// (right) and 5 / 3 = 1 gives 0.5 (middle).
float Text::horizontalAlign() const {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
float Text::verticalAlign() const {
    return static_cast<float>(std::clamp(static_cast<int>(alignment), 0, 8) / 3) * 0.5f;
}

Vec2 Text::preferredSize(float maxWidth) const {
    FontLibrary& fonts = FontLibrary::shared();
    if (text.empty() || !fonts.available()) return {0, 0};
    int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    auto lines = breakLines(text, maxWidth, [&](std::string_view s) { return fonts.measure(s, px); });
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    // The first line takes its plain height and each further one lineSpacing times that: three
    // lines at 1.5 make 4 line heights.
    float h = fonts.lineHeight(px) * (1 + (static_cast<float>(lines.size()) - 1) * lineSpacing);
    return {w, h};
}

void Text::draw(UiPainter& painter) const {
    if (text.empty() || color.a <= 0 || fontSize <= 0) return;
    painter.drawText(*this, canvasRect());
}

}  // namespace engine
