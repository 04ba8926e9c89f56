#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Data_单位主属性;
class Data_装备主属性;

// What the four pieces share: at start the piece switches its property of the
// wearer's unit record on, when it goes it switches it off. They do nothing
// every frame; the record keeps them on the wearer.
class 装备框架 : public engine::Component {
    ENGINE_COMPONENT(装备框架, engine::Component)
public:
    // The equipment record of the same object.
    engine::Ref<Data_装备主属性> Data_主属性;

    void start() override;
    void onDestroy() override;

protected:
    // The one property of the wearer this piece switches.
    virtual bool& 属性_开关(Data_单位主属性& 穿戴者) const = 0;

private:
    // The wearer as of the start: only a piece that switched its property on
    // switches it off, and by then its own record reads as gone.
    engine::Ref<Data_单位主属性> 穿戴者_;
};

}  // namespace game
