#pragma once

#include "platform/core/ref.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/selectable.h"

namespace engine {

class Widget;

// A value between minValue and maxValue set by pressing or dragging along the
// slider's own rect (the track): the pointer's position along the rect maps
// linearly to the value, clamped at the ends. onValueChanged gets the new value
// (a float) on every change. The fill widget's far anchor and the handle's
// anchors follow the value, so a fill stretched over the track (anchors 0..1)
// shows it.
class Slider : public Selectable {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    static void describe(ClassBuilder<Slider>& c);

    enum class Direction { LeftToRight = 0,
                           RightToLeft = 1,
                           BottomToTop = 2,
                           TopToBottom = 3 };

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<Widget> fill;
    Ref<Widget> handle;
    EventBindings onValueChanged;

    // Clamped (and rounded with wholeNumbers); raises the event only on a change.
    void setValue(float v, bool notify = true);
    // 0..1 along the track.
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);
    // The value a pointer at this canvas position selects.
    float valueAt(Vec2 canvasPosition) const;

    void awake() override;
    void update() override;
    void pointerDown(const UiPointerEvent& e) override;
    void pointerDrag(const UiPointerEvent& e) override;

private:
    float clampValue(float v) const;
    void showValue();
};

}  // namespace engine
