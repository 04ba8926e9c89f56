#pragma once

#include <vector>

#include "combat/projectile_heading.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class BoxVolume;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Data_单位主属性;

// The statistics and state of one projectile, filled by the unit that fires
// it in the frame it is created; from then on the projectile is on its own.
// Its behaviour (a BAI_ class) moves it and decides its hits.
class Data_子弹主属性 : public engine::Component, public 接口_子弹朝向 {
    ENGINE_COMPONENT(Data_子弹主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_子弹主属性>& c);

    engine::Ref<engine::SkeletonAnimation> Data_Arm;  // on a child; its local y carries the height
    engine::Ref<engine::BoxVolume> Data_Col;          // the hit box, taken from the object at start
    float 碰撞_碰撞箱上位置 = 0;                      // world x at the end of the last physics step
    float 碰撞_碰撞箱厚度 = 0;                        // the hit box's width as the template made it
    engine::Vec2 移动_移动方向;                       // its x sign is also the knockback direction
    float 移动_移动速度 = 0;                          // world units per second of game time
    float 移动_Y速度 = 0;                             // lobbed shells
    float 移动_速度倍率 = 0;                          // lobbed shells
    float 抗性_生命值_上限 = 0;
    float 抗性_生命值 = 0;  // hits left; spent at 0 or below
    float 攻击_伤害 = 0;
    float 攻击_力度 = 0;
    float 攻击_击退 = 0;
    float 攻击_破甲比例 = 0;
    float 攻击_防具穿透 = 0;
    std::vector<engine::Ref<Data_单位主属性>> 判断_当前目标集;  // kept by the projectile hit box
    engine::Ref<Data_单位主属性> 判断_当前目标;                 // a shell's aimed target
    engine::Ref<Data_单位主属性> 判断_主人;                     // credited with experience per pea hit
    float 判断_高度 = 0;                                        // above the ground line, world units
    int 判断_阵营 = 0;                                          // 1 or 2, set with the layer by 输出_阵营_子弹
    int 判断_行 = 0;
    bool 状态_命中 = false;  // set once, when the spent projectile begins its end

    // Must run before the behaviour's start, whose first step stretches the box:
    // the record comes first on projectile templates.
    void start() override;

    engine::Vec2 判断_移动方向() const override { return 移动_移动方向; }
};

}  // namespace game
