#pragma once

#include <vector>

#include "board/effect_follower_link.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace game {

class Data_单位主属性;

// An effect object that stays on a unit while one of its statuses lasts: it
// shows its picture (child 0) when effects are shown, stands where the unit
// stands, and goes once the unit or the status is gone. A kind names the
// status and its timer.
class 效果跟随框架 : public engine::Component, public 接口_效果跟随, public engine::TemplateCheck {
    ENGINE_COMPONENT(效果跟随框架, engine::Component)
public:
    engine::Ref<Data_单位主属性> Data_主属性;

    void update() override;
    void 设置_跟随单位(Data_单位主属性* 单位) override;
    const Data_单位主属性* 判断_跟随单位() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    virtual float 判断_状态时间(const Data_单位主属性& 单位) const = 0;
};

}  // namespace game
