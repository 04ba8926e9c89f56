#pragma once

#include <array>
#include <string>
#include <vector>

#include "combat/collision_type.h"
#include "combat/damage_message.h"
#include "combat/heal_message.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class 输出;

// The unit record of every plant and zombie: statistics, combat state, status
// timers and the values derived from them each frame. Everything that touches
// a unit goes through it. Fields are in their declared order; all time-based
// values count seconds of game time (scaled frame time × game speed).
class Data_单位主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_单位主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_单位主属性>& c);
    void checkFields(std::vector<FieldProblem>& problems) const override;

    // The skeleton, on a child object; its direct children's mesh renderers carry the tint.
    engine::Ref<engine::SkeletonAnimation> Data_Arm;
    float 经验_经验值 = 0;
    float 经验_等级 = 0;  // whole number; each level is ±0.075 on three modifiers
    float 经验_经验获取 = 0;
    int 抗性_生命值_状态 = 0;  // limb-loss stage, owned by behaviours
    float 抗性_生命值_尸体 = 0;
    float 抗性_生命值_上限 = 0;
    float 抗性_生命值 = 0;
    float 抗性_力度 = 0;
    float 抗性_击退 = 0;  // divisor of incoming knockback
    float 抗性_护甲 = 0;
    std::string 抗性_防具;  // empty: no gear
    int 抗性_防具_生命值状态 = 0;
    bool 抗性_防具_头部保护 = false;
    bool 抗性_防具_前端保护 = false;
    float 抗性_防具_生命值上限 = 0;
    float 抗性_防具_生命值 = 0;  // gear is present while above 0
    float 抗性_防具_护甲 = 0;
    float 抗性_防具_力度 = 0;
    float 抗性_防具_击退 = 0;
    float 抗性_伤害_毒素 = 0;
    int 地形适性_土地 = 0;
    int 地形适性_沙漠 = 0;
    int 地形适性_雪地 = 0;
    int 地形适性_石头 = 0;
    float 攻击_伤害 = 0;
    float 攻击_力度 = 0;
    float 攻击_击退 = 0;
    float 攻击_范围 = 0;  // world units at size 1
    float 攻击_间隔上限 = 0;
    float 攻击_间隔 = 0;
    float 攻击_破甲比例 = 0;
    float 攻击_防具穿透 = 0;
    std::string 动画_当前动画;  // the behaviour's state; empty: none yet
    std::string 动画_播放动画;  // set to "" to restart the current state's animation
    std::string 属性_名字;
    float 属性_尺寸 = 1;
    float 属性_全局动画 = 1;
    float 属性_攻击动画 = 1;  // declared, unread
    float 属性_移动动画 = 1;
    bool 属性_无法击退 = false;
    bool 属性_免疫中毒 = false;
    float 属性_伤害抗性 = 1;  // declared, unread
    int 标签_计数 = 1;
    bool 标签_豌豆 = false;
    bool 标签_绿叶 = false;
    bool 标签_根茎 = false;
    bool 标签_坚果 = false;
    bool 标签_水果 = false;
    bool 标签_花朵 = false;
    bool 标签_向日葵 = false;
    float 移动_移动速度 = 0;
    float 移动_当前速度 = 0;
    float 移动_当前方向 = 1;  // > 0 faces +x
    float 移动_前进方向 = 1;
    float 移动_高度 = 0;
    float 移动_击退 = 0;                                        // knockback velocity along x, world units per second
    std::vector<engine::Ref<Data_单位主属性>> 判断_当前目标集;  // kept by the melee hit box; never pruned
    engine::Ref<Data_单位主属性> 判断_当前目标;
    单位_碰撞类型 判断_碰撞类型 = 单位_碰撞类型::地面;
    float 判断_碰撞范围 = 0;  // half-width at size 1
    float 判断_身高 = 0;
    float 判断_高度 = 0;
    float 判断_体型 = 0;
    bool 判断_标签_障碍物 = false;
    int 判断_阵营 = 0;  // 1 or 2, set with the layer by 输出_阵营_单位
    int 判断_行 = 0;    // 1..6; 0: not in a row yet
    bool 无法检测_真实 = false;
    bool 无法检测_隐形 = false;
    bool 无法检测_近战 = false;
    bool 无法检测_远程 = false;
    bool 无法检测_爆炸 = false;
    bool 无法检测_子弹 = false;
    bool 种植_地面 = false;
    bool 种植_水中 = false;
    bool 种植_空中 = false;
    bool 种植_普通 = false;
    bool 种植_外壳 = false;
    bool 种植_底座 = false;
    std::string 装备_名字;
    bool 装备_绿叶印记 = false;
    bool 装备_坚果壳 = false;
    bool 装备_锯齿叶 = false;
    float 状态_全局动画 = 1;
    float 状态_攻击动画 = 1;
    float 状态_移动动画 = 1;
    float 状态_成长速度 = 1;
    float 状态_护甲 = 0;
    float 状态_防具护甲 = 0;
    float 状态_修正_攻击伤害 = 1;
    float 状态_修正_破甲比例 = 1;
    float 状态_修正_防具穿透 = 1;
    float 状态_修正_伤害抗性 = 1;
    float 状态_抗性_伤害_毒素 = 1;
    float 状态_防具损坏修正 = 1;  // set by the gear display stage; not reset each frame
    float 状态_附加_破甲比例 = 0;
    float 状态_附加_攻击伤害 = 0;
    bool 状态_无法击退 = false;
    bool 状态_无法攻击 = false;
    bool 状态_无法移动 = false;
    bool 状态_初始化 = false;
    bool 状态_剑竹格挡 = false;
    float 状态_受伤 = 0;
    float 状态_晕厥 = 0;
    float 状态_水壶 = 0;
    float 状态_旗帜 = 0;
    float 状态_巨人狂暴 = 0;
    float 状态_治疗计时 = 0;
    float 状态_中毒计时 = 0;
    float 状态_中毒_除草剂 = 0;
    float 状态_Buff_繁花守卫 = 0;  // stack count, written by its owner
    float 状态_Buff_拳击白菜 = 0;  // stack count, written by its owner
    float 状态_Buff_绿化带 = 0;
    engine::Color 颜色_当前颜色{1, 1, 1, 1};
    std::array<engine::Color, 4> 颜色_显示颜色{};  // slot 0: hurt, flag, rage; slot 2: herbicide (two-slot tints also the next)
    float 颜色_显示透明度 = 1;

    // Per frame, in this order.
    void 更新_状态更新();
    void 更新_颜色更新();

    // Receivers of the damage and heal messages.
    void 事件响应_伤害(const 伤害参数& A);
    void 事件响应_治疗(const 治疗参数& A);

    // Whether this hit is parried by the sword bamboo ("剑竹"): decided on the
    // state as the hit arrived, so the record and the behaviour agree whichever
    // of them hears the message first.
    bool 判断_剑竹格挡(const 伤害参数& A) const;

    // Pops a damage text at a random point of the body (when "设置_显示伤害" is 1),
    // or adds the value to the text it popped a moment ago in the same colour.
    void 生成_伤害文字(float 数值, engine::Color 颜色);

    void start() override;
    void update() override;

private:
    friend class 输出;

    // The parry and shield tests read the guard state as it was when the hit
    // arrived. 输出_伤害 records it before any component of the target sees the
    // message, so a behaviour listed before the record cannot change the outcome.
    struct 到达状态 {
        const 伤害参数* 消息 = nullptr;
        std::string 动画;
        bool 剑竹格挡 = false;
        bool 技能充满 = false;
    };
    到达状态 记录到达状态(const 伤害参数& A) const;
    到达状态 到达状态_;

    void 状态_等级取整();
    void 状态_重置();
    void 状态_装备();
    void 状态_逐项(float dt);
    void 状态_击退漂移(float dt);
    bool 判断_免伤(const 伤害参数& A) const;
    // Health has just been lowered to 0 or below: a second life is taken here.
    void 生命_耗尽();
    void 伤害_击退(const 伤害参数& A);

    bool 警告_击退抗性_ = false;
    engine::Ref<engine::Component> 最近伤害文字_;  // the last damage number it popped (a 伤害数字显示), which may take the next hits
};

}  // namespace game
