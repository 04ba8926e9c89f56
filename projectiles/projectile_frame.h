#pragma once

#include <string>

#include "combat/damage_delivery.h"
#include "combat/damage_element.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace game {

class Data_子弹主属性;
class Data_单位主属性;

// The steps every projectile behaviour shares: at start play "zd_stand", run
// one physics step and listen for frame events; each physics step place the
// skeleton at its height, draw in front of units at its depth, move while it
// has health, stretch the hit box over the path of the step, and begin its
// end once spent ("zd_death", whose "DEATH" event removes it). A kind
// overrides the motion, the end, and its own hits.
class 子弹框架 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(子弹框架, engine::Component)
public:
    static void describe(engine::ClassBuilder<子弹框架>& c);

    engine::Ref<Data_子弹主属性> Data_主属性;

    void start() override;
    void fixedUpdate() override { 更新_物理更新(); }
    void 更新_物理更新();
    void 响应_事件响应(const std::string& 类型, const std::string& 事件);
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // Before the flight, after the skeleton is placed: steering, spin.
    virtual void 物理_飞行前(Data_子弹主属性&) {}
    // Step 3: the flight while the projectile has health (or always, for a
    // kind that keeps flying while it wilts).
    virtual void 物理_移动(Data_子弹主属性& P, float 步长);
    virtual bool 判断_耗尽后移动() const { return false; }
    // After the hit box is stretched, before the spent check.
    virtual void 物理_耗尽前(Data_子弹主属性&) {}
    // Step 5, once: the spent projectile stops and plays its end.
    virtual void 物理_耗尽(Data_子弹主属性& P);
    // The knockback direction: -1 when flying towards -x, otherwise +1.
    static float 判断_方向(const Data_子弹主属性& P);
    // Switches the hit box off and on: every unit it overlaps is reported as
    // entering again (a shell that lost its aim or came down low).
    static void 物理_重新检测(Data_子弹主属性& P);
    // The hit through 输出_伤害 with the record's values.
    void 输出_命中(Data_单位主属性& 目标, 伤害_弹药类型 弹药类型, 伤害_属性类型 属性类型 = 伤害_属性类型::物理);

private:
    void 物理_拉伸碰撞箱(Data_子弹主属性& P);
};

}  // namespace game
