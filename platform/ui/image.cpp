/*
 * Turns an image's picture, colour and fill settings into a single paint call. draw() tints the
 * colour, takes the options from fillOptions() and paints the picture, or a plain rect without
 * one.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_painter.h"

namespace engine {

void Image::describe(ClassBuilder<Image>& c) {
    c.field("picture", &Image::picture);
    c.field("color", &Image::color);
    c.field("fillMethod", &Image::fillMethod);
    c.field("fillAmount", &Image::fillAmount);
    c.field("fillReverse", &Image::fillReverse);
}

// Pointer and name change together; null clears both.
void Image::setPicture(const Picture* p) {
    picture.ptr = p;
    picture.name = p ? p->name : std::string();
}

void Image::setFillAmount(float amount) {
    // Tested for finiteness first, since std::clamp() lets NaN through.
    fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

PictureRectOptions Image::fillOptions() const {
    PictureRectOptions o;
    switch (fillMethod) {
        case Fill::None:
            o.fill = FillMethod::Full;
            break;
        case Fill::Horizontal:
            o.fill = FillMethod::Horizontal;
            break;
        case Fill::Vertical:
            o.fill = FillMethod::Vertical;
            break;
        case Fill::Radial:
            o.fill = FillMethod::Radial;
            break;
    }
    // Gameplay writes the field directly (1 - progress / limit); keep it sane.
    o.fillAmount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    o.fillReverse = fillReverse;
    // A negative mirror component flips the content along that axis.
    o.flipX = mirror().x < 0;
    o.flipY = mirror().y < 0;
    return o;
}

void Image::draw(UiPainter& painter) const {
    Color c = tintedColor(*this, color);
    if (c.a <= 0) return;
    PictureRectOptions o = fillOptions();
    // An empty fill ends here. Full ignores the amount, so an image with Fill::None and fillAmount
    // 0 is still painted whole.
    if (o.fill != FillMethod::Full && o.fillAmount <= 0) return;
    if (const Picture* p = picture.get())
        painter.drawPicture(*this, *p, canvasRect(), c, o);
    else
        painter.fillRect(*this, canvasRect(), c, o);
}

}  // namespace engine
