/*
 * Hands the interface classes, from Canvas to SkeletonView, to the one shared ClassRegistry, one
 * add per type. Selectable, the base that Slider and the other controls extend, gets no entry of
 * its own; the concrete controls are listed instead.
 */
#include "platform/ui/register.h"

#include "platform/core/class_info.h"
#include "platform/ui/ad_tip_spot.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/skeleton_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/widget.h"

namespace engine {

void registerUiClasses() {
    auto& r = ClassRegistry::instance();
    r.add<Canvas>();
    r.add<Widget>();
    r.add<Image>();
    r.add<Text>();
    r.add<Button>();
    r.add<Toggle>();
    r.add<ToggleGroup>();
    r.add<Slider>();
    r.add<InputField>();
    r.add<AdTipSpot>();
    r.add<SkeletonView>();
}

}  // namespace engine
