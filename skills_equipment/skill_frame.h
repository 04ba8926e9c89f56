#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "combat/sound_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace engine {
class BoxVolume;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Data_单位主属性;
class Data_技能主属性;

// What the watering can and the rake share: they play "attack" once, at the
// game's speed, keep the units inside their volume in order of entry, act at
// the animation's events and go at "DEATH". A kind says what "ATTACK" (and
// "SOUND") does and which layer its volume sits on.
class 技能框架 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(技能框架, engine::Component)
public:
    engine::Ref<Data_技能主属性> Data_主属性;
    std::vector<engine::Ref<Data_单位主属性>> 判断_当前目标集;  // in order of entry; never pruned
    engine::Ref<Data_单位主属性> 判断_当前目标;
    int 判断_行 = 0;  // declared, unread
    音效列表 音效_攻击;

    // Run at "ATTACK": the current target is a unit that passed this scan, or none.
    virtual void 更新_目标集判断() = 0;
    virtual bool 判断_目标判断(const Data_单位主属性& data) const = 0;
    void 响应_事件响应(const std::string& 类型, const std::string& 事件);

    void start() override;
    void update() override;
    void onTriggerEnter(engine::BoxVolume& other) override;
    void onTriggerExit(engine::BoxVolume& other) override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // Before anything else at start: the layer the volume is reported on.
    virtual void 判断_设置层(Data_技能主属性& 记录) = 0;
    virtual void 响应_攻击() = 0;
    virtual void 响应_音效() {}
    // The events "attack" must raise before "DEATH", in the order they act.
    virtual std::vector<std::string_view> 判断_必需事件() const { return {"ATTACK"}; }
    // |skill x − U x| − U's half-width at its size.
    float 判断_边距(const Data_单位主属性& U) const;
    // Both tests start alike: none of undetectable absolute, invisible, undetectable by melee.
    static bool 判断_近战可见(const Data_单位主属性& U);
};

}  // namespace game
