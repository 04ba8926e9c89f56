#pragma once

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/render/render_context.h"
#include "platform/ui/widget.h"

namespace engine {

// A picture stretched over the widget's rect, tinted by colour, or a plain
// colour when it has no picture. A fill shows only part of it: horizontal
// (a band from the left, or the right with fillReverse), vertical (from the
// bottom, or the top), radial (a sector from 12 o'clock clockwise, or
// counter-clockwise); fillAmount is the part shown, 0..1.
class Image : public Widget {
    ENGINE_COMPONENT(Image, Widget)
public:
    static void describe(ClassBuilder<Image>& c);

    enum class Fill { None = 0,
                      Horizontal = 1,
                      Vertical = 2,
                      Radial = 3 };

    PictureRef picture;
    Color color{1, 1, 1, 1};
    Fill fillMethod = Fill::None;
    float fillAmount = 1;
    bool fillReverse = false;

    Image() { raycastTarget = true; }

    void setPicture(const Picture* p);
    void setFillAmount(float amount);
    PictureRectOptions fillOptions() const;

    void draw(UiPainter& painter) const override;
};

}  // namespace engine
