#pragma once

#include "combat/damage_delivery.h"
#include "combat/damage_element.h"
#include "platform/core/ref.h"

namespace game {

// The ten arguments of the message "事件响应_伤害", in their fixed order. It
// travels by reference for the length of one synchronous send.
struct 伤害参数 {
    engine::ObjectRef 攻击目标;
    engine::ObjectRef 攻击者;  // may be absent
    float 伤害值 = 0;
    float 力度 = 0;  // read by behaviours for hit reactions, not by the record
    float 击退 = 0;
    float 方向 = 0;  // sign of the push along x
    伤害_属性类型 伤害类型_属性类型 = 伤害_属性类型::物理;
    伤害_弹药类型 伤害类型_弹药类型 = 伤害_弹药类型::近战;
    float 破甲比例 = 0;
    float 防具穿透 = 0;
};

}  // namespace game
