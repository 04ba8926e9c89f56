#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/widget.h"

namespace engine {

// A text drawn in the game's font (see FontLibrary), laid out in the widget's
// rect: wrapped to its width (when wrap is set), each line aligned
// horizontally, the block aligned vertically. fontSize is in canvas pixels; the
// text is rasterised at the size it really has on the output, so it stays
// crisp at any window size or widget scale. An outline (outlineWidth canvas
// pixels, 0 = none) keeps text readable over the board. Text that does not fit
// overflows the rect rather than being cut.
class Text : public Widget {
    ENGINE_COMPONENT(Text, Widget)
public:
    static void describe(ClassBuilder<Text>& c);

    enum class Alignment { UpperLeft = 0,
                           UpperCenter,
                           UpperRight,
                           MiddleLeft,
                           MiddleCenter,
                           MiddleRight,
                           LowerLeft,
                           LowerCenter,
                           LowerRight };

    std::string text;
    float fontSize = 24;
    Color color{0.18f, 0.13f, 0.09f, 1};
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    float outlineWidth = 0;
    Color outlineColor{0.1f, 0.07f, 0.05f, 1};

    Text() { raycastTarget = true; }

    void setText(std::string t) { text = std::move(t); }
    void setFontSize(float s) { fontSize = s; }
    void setColor(Color c) { color = c; }

    // 0 left/top, 0.5 centre, 1 right/bottom.
    float horizontalAlign() const;
    float verticalAlign() const;
    // The size the text takes at its font size, wrapped to maxWidth (0 = not
    // wrapped), in canvas pixels; zero without a font.
    Vec2 preferredSize(float maxWidth = 0) const;

    void draw(UiPainter& painter) const override;
};

}  // namespace engine
