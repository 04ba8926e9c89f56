/*
 * Registers the projectile record's fields under their names and measures the hit box once at
 * start. Those two measures are the baseline for the physics steps that stretch the box.
 */
#include "projectiles/projectile_record.h"

#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/physics/box_volume.h"

namespace game {

void Data_子弹主属性::describe(engine::ClassBuilder<Data_子弹主属性>& c) {
    c.field("Data_Arm", &Data_子弹主属性::Data_Arm);
    c.field("Data_Col", &Data_子弹主属性::Data_Col);
    c.field("碰撞_碰撞箱上位置", &Data_子弹主属性::碰撞_碰撞箱上位置);
    c.field("碰撞_碰撞箱厚度", &Data_子弹主属性::碰撞_碰撞箱厚度);
    c.field("移动_移动方向", &Data_子弹主属性::移动_移动方向);
    c.field("移动_移动速度", &Data_子弹主属性::移动_移动速度);
    c.field("移动_Y速度", &Data_子弹主属性::移动_Y速度);
    c.field("移动_速度倍率", &Data_子弹主属性::移动_速度倍率);
    c.field("抗性_生命值_上限", &Data_子弹主属性::抗性_生命值_上限);
    c.field("抗性_生命值", &Data_子弹主属性::抗性_生命值);
    c.field("攻击_伤害", &Data_子弹主属性::攻击_伤害);
    c.field("攻击_力度", &Data_子弹主属性::攻击_力度);
    c.field("攻击_击退", &Data_子弹主属性::攻击_击退);
    c.field("攻击_破甲比例", &Data_子弹主属性::攻击_破甲比例);
    c.field("攻击_防具穿透", &Data_子弹主属性::攻击_防具穿透);
    c.field("判断_当前目标集", &Data_子弹主属性::判断_当前目标集);
    c.field("判断_当前目标", &Data_子弹主属性::判断_当前目标);
    c.field("判断_主人", &Data_子弹主属性::判断_主人);
    c.field("判断_高度", &Data_子弹主属性::判断_高度);
    c.field("判断_阵营", &Data_子弹主属性::判断_阵营);
    c.field("判断_行", &Data_子弹主属性::判断_行);
    c.field("状态_命中", &Data_子弹主属性::状态_命中);
}

void Data_子弹主属性::start() {
    // Replaces whatever was set in this reference. On an object without a box it ends up empty,
    // and the two measures below keep their earlier values.
    Data_Col = gameObject().getComponent<engine::BoxVolume>();
    engine::BoxVolume* box = Data_Col.get();
    if (!box) return;
    碰撞_碰撞箱厚度 = box->size.x;
    // Makes the spawn point the end of the "last" step: a projectile starting at x = 5 has its
    // first path measured from 5, not from the default 0.
    碰撞_碰撞箱上位置 = transform().position().x;
}

}  // namespace game
