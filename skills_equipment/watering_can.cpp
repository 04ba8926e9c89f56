#include "skills_equipment/watering_can.h"

#include "board/effect_follower_link.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "skills_equipment/skill_record.h"

namespace game {

namespace {

// The layers that meet the units of camp 1 and of camp 2 (data/project.json):
// the can is reported the units of the camp it helps.
constexpr int k友方技能层1 = 17;
constexpr int k友方技能层2 = 18;
constexpr float k水壶时间 = 30;
constexpr float k水壶距离 = 2;

}  // namespace

void AI_水壶::describe(engine::ClassBuilder<AI_水壶>& c) {
    c.field("Data_主属性", &AI_水壶::Data_主属性);
    c.field("判断_当前目标集", &AI_水壶::判断_当前目标集);
    c.field("判断_当前目标", &AI_水壶::判断_当前目标);
    c.field("判断_行", &AI_水壶::判断_行);
    c.field("物体_特效_水壶", &AI_水壶::物体_特效_水壶);
    c.field("音效_攻击", &AI_水壶::音效_攻击);
    c.method("更新_目标集判断", &AI_水壶::更新_目标集判断);
}

void AI_水壶::判断_设置层(Data_技能主属性& 记录) {
    // A camp-2 can (the sandbox) waters camp 2: its volume must be reported their units.
    if (记录.判断_阵营 == 1 || 记录.判断_阵营 == 2) gameObject().setLayer(记录.判断_阵营 == 1 ? k友方技能层1 : k友方技能层2);
}

bool AI_水壶::判断_目标判断(const Data_单位主属性& U) const {
    const Data_技能主属性* r = Data_主属性.get();
    if (!r || !(U.抗性_生命值 > 0) || U.判断_阵营 != r->判断_阵营) return false;
    if (!判断_近战可见(U) || !U.种植_地面) return false;
    return 判断_边距(U) <= k水壶距离;
}

void AI_水壶::更新_目标集判断() {
    // Only a unit that passes now is watered: not one found by an earlier event.
    判断_当前目标.reset();
    for (const auto& 引用 : 判断_当前目标集)
        if (const Data_单位主属性* U = 引用.get(); U && 判断_目标判断(*U)) {
            判断_当前目标 = 引用;
            return;
        }
}

void AI_水壶::响应_音效() {
    输出_随机音效(音效_攻击, scene().random());
}

void AI_水壶::响应_攻击() {
    更新_目标集判断();
    Data_单位主属性* 目标 = 判断_当前目标.get();
    if (!目标) return;
    // One follower per plant: a renewed status keeps the one it has.
    生成_效果跟随(*目标, "水壶", 物体_特效_水壶.get());
    输出::输出_状态(目标, "水壶", k水壶时间);
}

void AI_水壶::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    技能框架::checkTemplate(problems);
    const engine::Template* t = 物体_特效_水壶.get();
    if (!t)
        problems.push_back({"物体_特效_水壶", "not set: the effect that shows a watered plant"});
    else if (!engine::nodeHasComponent(t->root, "Buff_水壶效果"))
        problems.push_back({"物体_特效_水壶", "template '" + t->name + "' has no Buff_水壶效果 on its root object"});
}

}  // namespace game
