#pragma once

#include <vector>

#include "combat/sound_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template.h"
#include "platform/data/template_check.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class Data_单位主属性;
class Data_技能主属性;

// Floats above the tapped cell, counts the flowers of its camp around it and
// fires one homing petal, and one more per flower, up to ten, at the toughest
// enemy within reach in its row and the two beside it, all within about two
// seconds; then fades out. It lives at most three seconds of game time.
class AI_繁花轰击 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(AI_繁花轰击, engine::Component)
public:
    static void describe(engine::ClassBuilder<AI_繁花轰击>& c);

    engine::Ref<Data_技能主属性> Data_主属性;
    engine::Ref<engine::SkeletonAnimation> Data_Arm;
    float 属性_生命周期 = 3;  // seconds of game time left
    int 属性_子弹 = 1;        // petals still to fire
    bool 状态_子弹初始化 = false;
    std::vector<engine::Ref<Data_单位主属性>> 判断_当前目标集;  // declared, unread
    engine::Ref<Data_单位主属性> 判断_当前目标;
    音效列表 音效_攻击;  // one per petal
    engine::TemplateRef 物体_子弹;

    // Per frame, in this order.
    void 更新_子弹初始化();
    void 更新_攻击();
    void 更新_生命周期();
    // Scheduled, and on demand: the toughest enemy in reach, or none.
    void 更新_目标集判断();
    void 更新_目标集判断_花朵();
    bool 判断_目标判断(const Data_单位主属性& data) const;
    bool 判断_目标判断_花朵(const Data_单位主属性& data) const;

    void start() override;
    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    float 判断_边距(const Data_单位主属性& U) const;
    // The present units of the record's row and the rows above and below, each once.
    std::vector<Data_单位主属性*> 判断_附近单位() const;
    void 发射(Data_技能主属性& r, Data_单位主属性& 目标);
};

}  // namespace game
