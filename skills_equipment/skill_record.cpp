/*
 * Registers each of the record's fields under the member's own name, so the names given here must
 * stay in step with the data that uses them. The values are read directly by the behaviours: 技能框架
 * takes skeleton and facing, the rake its hit values.
 */
#include "skills_equipment/skill_record.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"

namespace game {

void Data_技能主属性::describe(engine::ClassBuilder<Data_技能主属性>& c) {
    c.field("Data_Arm", &Data_技能主属性::Data_Arm);
    c.field("判断_阵营", &Data_技能主属性::判断_阵营);
    c.field("判断_行", &Data_技能主属性::判断_行);
    c.field("攻击_伤害", &Data_技能主属性::攻击_伤害);
    c.field("攻击_力度", &Data_技能主属性::攻击_力度);
    c.field("攻击_击退", &Data_技能主属性::攻击_击退);
    c.field("攻击_范围", &Data_技能主属性::攻击_范围);
    c.field("攻击_间隔上限", &Data_技能主属性::攻击_间隔上限);
    c.field("攻击_间隔", &Data_技能主属性::攻击_间隔);
    c.field("攻击_破甲比例", &Data_技能主属性::攻击_破甲比例);
    c.field("攻击_防具穿透", &Data_技能主属性::攻击_防具穿透);
    c.field("移动_移动速度", &Data_技能主属性::移动_移动速度);
    c.field("移动_当前方向", &Data_技能主属性::移动_当前方向);
    c.field("移动_前进方向", &Data_技能主属性::移动_前进方向);
}

}  // namespace game
