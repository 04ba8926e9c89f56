#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace game {

class Data_单位主属性;
class Data_装备主属性;

// What the four pieces share: at start the piece switches its property of the
// wearer's unit record on, when it goes it switches it off. They do nothing
// every frame; the record keeps them on the wearer.
class 装备框架 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(装备框架, engine::Component)
public:
    // The equipment record of the same object.
    engine::Ref<Data_装备主属性> Data_主属性;

    void start() override;
    void onDestroy() override;
    // The record is on the same object and names this piece: otherwise the
    // piece never switches anything, or a card attaches the wrong one.
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

    // The piece's name, which its record's 属性_名字 and its card carry.
    virtual const char* 判断_名字() const = 0;

protected:
    // The one property of the wearer this piece switches.
    virtual bool& 属性_开关(Data_单位主属性& 穿戴者) const = 0;

private:
    // The wearer as of the start: only a piece that switched its property on
    // switches it off, and by then its own record reads as gone.
    engine::Ref<Data_单位主属性> 穿戴者_;
};

}  // namespace game
