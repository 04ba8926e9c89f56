#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// The record every skill object carries beside its behaviour: camp, row, the
// values of its hits and its facing. It has no behaviour of its own; a skill
// object is a damage source without a unit record.
class Data_技能主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_技能主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_技能主属性>& c);

    engine::Ref<engine::SkeletonAnimation> Data_Arm;
    int 判断_阵营 = 1;  // the can helps its own camp; the rake and the barrage hit the other
    int 判断_行 = 0;    // set by the row trigger
    float 攻击_伤害 = 0;
    float 攻击_力度 = 0;
    float 攻击_击退 = 0;
    float 攻击_范围 = 0;  // declared, unread
    float 攻击_间隔上限 = 0;
    float 攻击_间隔 = 0;
    float 攻击_破甲比例 = 0;
    float 攻击_防具穿透 = 0;
    float 移动_移动速度 = 0;  // declared, unread
    float 移动_当前方向 = 1;  // the rake's knockback direction
    float 移动_前进方向 = 1;  // facing: the object's horizontal scale at start
};

}  // namespace game
