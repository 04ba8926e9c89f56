#include "combat/unit_record.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "combat/comfort_options.h"
#include "combat/damage_number.h"
#include "combat/game_manager.h"
#include "combat/guard_state.h"
#include "combat/output.h"
#include "combat/projectile_heading.h"
#include "combat/record_codecs.h"
#include "combat/revival.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using 记录 = Data_单位主属性;

constexpr engine::Color k白{1, 1, 1, 1};
constexpr engine::Color k伤害文字色{1, 0.6f, 0.6f, 1};
constexpr engine::Color k治疗文字色{0.6f, 1, 0.6f, 1};
constexpr engine::Color k中毒文字色{1, 0.6f, 1, 1};
constexpr float k击退上限 = 15;
constexpr float k受伤描边宽 = 0.06f;  // world units: about 3.5 px at 720p

// A non-finite argument of a message counts as 0, so one bad caller cannot
// turn a unit's health or position into NaN for good.
float 有限(float x) {
    return std::isfinite(x) ? x : 0.0f;
}

}  // namespace

void 记录::describe(engine::ClassBuilder<记录>& c) {
    c.field("Data_Arm", &记录::Data_Arm);
    c.field("经验_经验值", &记录::经验_经验值);
    c.field("经验_等级", &记录::经验_等级);
    c.field("经验_经验获取", &记录::经验_经验获取);
    c.field("抗性_生命值_状态", &记录::抗性_生命值_状态);
    c.field("抗性_生命值_尸体", &记录::抗性_生命值_尸体);
    c.field("抗性_生命值_上限", &记录::抗性_生命值_上限);
    c.field("抗性_生命值", &记录::抗性_生命值);
    c.field("抗性_力度", &记录::抗性_力度);
    c.field("抗性_击退", &记录::抗性_击退);
    c.field("抗性_护甲", &记录::抗性_护甲);
    c.field("抗性_防具", &记录::抗性_防具);
    c.field("抗性_防具_生命值状态", &记录::抗性_防具_生命值状态);
    c.field("抗性_防具_头部保护", &记录::抗性_防具_头部保护);
    c.field("抗性_防具_前端保护", &记录::抗性_防具_前端保护);
    c.field("抗性_防具_生命值上限", &记录::抗性_防具_生命值上限);
    c.field("抗性_防具_生命值", &记录::抗性_防具_生命值);
    c.field("抗性_防具_护甲", &记录::抗性_防具_护甲);
    c.field("抗性_防具_力度", &记录::抗性_防具_力度);
    c.field("抗性_防具_击退", &记录::抗性_防具_击退);
    c.field("抗性_伤害_毒素", &记录::抗性_伤害_毒素);
    c.field("地形适性_土地", &记录::地形适性_土地);
    c.field("地形适性_沙漠", &记录::地形适性_沙漠);
    c.field("地形适性_雪地", &记录::地形适性_雪地);
    c.field("地形适性_石头", &记录::地形适性_石头);
    c.field("攻击_伤害", &记录::攻击_伤害);
    c.field("攻击_力度", &记录::攻击_力度);
    c.field("攻击_击退", &记录::攻击_击退);
    c.field("攻击_范围", &记录::攻击_范围);
    c.field("攻击_间隔上限", &记录::攻击_间隔上限);
    c.field("攻击_间隔", &记录::攻击_间隔);
    c.field("攻击_破甲比例", &记录::攻击_破甲比例);
    c.field("攻击_防具穿透", &记录::攻击_防具穿透);
    c.field("动画_当前动画", &记录::动画_当前动画);
    c.field("动画_播放动画", &记录::动画_播放动画);
    c.field("属性_名字", &记录::属性_名字);
    c.field("属性_尺寸", &记录::属性_尺寸);
    c.field("属性_全局动画", &记录::属性_全局动画);
    c.field("属性_攻击动画", &记录::属性_攻击动画);
    c.field("属性_移动动画", &记录::属性_移动动画);
    c.field("属性_无法击退", &记录::属性_无法击退);
    c.field("属性_免疫中毒", &记录::属性_免疫中毒);
    c.field("属性_伤害抗性", &记录::属性_伤害抗性);
    c.field("标签_计数", &记录::标签_计数);
    c.field("标签_豌豆", &记录::标签_豌豆);
    c.field("标签_绿叶", &记录::标签_绿叶);
    c.field("标签_根茎", &记录::标签_根茎);
    c.field("标签_坚果", &记录::标签_坚果);
    c.field("标签_水果", &记录::标签_水果);
    c.field("标签_花朵", &记录::标签_花朵);
    c.field("标签_向日葵", &记录::标签_向日葵);
    c.field("移动_移动速度", &记录::移动_移动速度);
    c.field("移动_当前速度", &记录::移动_当前速度);
    c.field("移动_当前方向", &记录::移动_当前方向);
    c.field("移动_前进方向", &记录::移动_前进方向);
    c.field("移动_高度", &记录::移动_高度);
    c.field("移动_击退", &记录::移动_击退);
    c.field("判断_当前目标集", &记录::判断_当前目标集);
    c.field("判断_当前目标", &记录::判断_当前目标);
    c.field("判断_碰撞类型", &记录::判断_碰撞类型);
    c.field("判断_碰撞范围", &记录::判断_碰撞范围);
    c.field("判断_身高", &记录::判断_身高);
    c.field("判断_高度", &记录::判断_高度);
    c.field("判断_体型", &记录::判断_体型);
    c.field("判断_标签_障碍物", &记录::判断_标签_障碍物);
    c.field("判断_阵营", &记录::判断_阵营);
    c.field("判断_行", &记录::判断_行);
    c.field("无法检测_真实", &记录::无法检测_真实);
    c.field("无法检测_隐形", &记录::无法检测_隐形);
    c.field("无法检测_近战", &记录::无法检测_近战);
    c.field("无法检测_远程", &记录::无法检测_远程);
    c.field("无法检测_爆炸", &记录::无法检测_爆炸);
    c.field("无法检测_子弹", &记录::无法检测_子弹);
    c.field("种植_地面", &记录::种植_地面);
    c.field("种植_水中", &记录::种植_水中);
    c.field("种植_空中", &记录::种植_空中);
    c.field("种植_普通", &记录::种植_普通);
    c.field("种植_外壳", &记录::种植_外壳);
    c.field("种植_底座", &记录::种植_底座);
    c.field("装备_名字", &记录::装备_名字);
    c.field("装备_绿叶印记", &记录::装备_绿叶印记);
    c.field("装备_坚果壳", &记录::装备_坚果壳);
    c.field("装备_锯齿叶", &记录::装备_锯齿叶);
    c.field("状态_全局动画", &记录::状态_全局动画);
    c.field("状态_攻击动画", &记录::状态_攻击动画);
    c.field("状态_移动动画", &记录::状态_移动动画);
    c.field("状态_成长速度", &记录::状态_成长速度);
    c.field("状态_护甲", &记录::状态_护甲);
    c.field("状态_防具护甲", &记录::状态_防具护甲);
    c.field("状态_修正_攻击伤害", &记录::状态_修正_攻击伤害);
    c.field("状态_修正_破甲比例", &记录::状态_修正_破甲比例);
    c.field("状态_修正_防具穿透", &记录::状态_修正_防具穿透);
    c.field("状态_修正_伤害抗性", &记录::状态_修正_伤害抗性);
    c.field("状态_抗性_伤害_毒素", &记录::状态_抗性_伤害_毒素);
    c.field("状态_防具损坏修正", &记录::状态_防具损坏修正);
    c.field("状态_附加_破甲比例", &记录::状态_附加_破甲比例);
    c.field("状态_附加_攻击伤害", &记录::状态_附加_攻击伤害);
    c.field("状态_无法击退", &记录::状态_无法击退);
    c.field("状态_无法攻击", &记录::状态_无法攻击);
    c.field("状态_无法移动", &记录::状态_无法移动);
    c.field("状态_初始化", &记录::状态_初始化);
    c.field("状态_剑竹格挡", &记录::状态_剑竹格挡);
    c.field("状态_受伤", &记录::状态_受伤);
    c.field("状态_晕厥", &记录::状态_晕厥);
    c.field("状态_水壶", &记录::状态_水壶);
    c.field("状态_旗帜", &记录::状态_旗帜);
    c.field("状态_巨人狂暴", &记录::状态_巨人狂暴);
    c.field("状态_治疗计时", &记录::状态_治疗计时);
    c.field("状态_中毒计时", &记录::状态_中毒计时);
    c.field("状态_中毒_除草剂", &记录::状态_中毒_除草剂);
    c.field("状态_Buff_繁花守卫", &记录::状态_Buff_繁花守卫);
    c.field("状态_Buff_拳击白菜", &记录::状态_Buff_拳击白菜);
    c.field("状态_Buff_绿化带", &记录::状态_Buff_绿化带);
    c.field("颜色_当前颜色", &记录::颜色_当前颜色);
    c.field("颜色_显示颜色", &记录::颜色_显示颜色);
    c.field("颜色_显示透明度", &记录::颜色_显示透明度);

    c.method("更新_状态更新", &记录::更新_状态更新);
    c.method("更新_颜色更新", &记录::更新_颜色更新);
    c.method("事件响应_伤害", &记录::事件响应_伤害);
    c.method("事件响应_治疗", &记录::事件响应_治疗);
}

// A unit without health would die on its first frame (or never take damage).
void 记录::checkFields(std::vector<FieldProblem>& problems) const {
    if (!(抗性_生命值_上限 > 0)) problems.push_back({"抗性_生命值_上限", "a unit's health must be positive, got " + std::to_string(抗性_生命值_上限)});
    if (!(抗性_生命值 > 0)) problems.push_back({"抗性_生命值", "a unit's health must be positive, got " + std::to_string(抗性_生命值)});
}

void 记录::start() {
    if (Manager_游戏管理器* 管理器 = Manager_游戏管理器::GetManager.get()) {
        管理器->Obj总单位集.push_back(this);
    } else {
        // A unit kept working without the registry beats a crash; the scene
        // data lacks its game manager, so say so once per scene.
        static std::set<std::string> 已警告;
        if (已警告.insert(scene().name()).second)
            engine::log::warning("scene '" + scene().name() + "' has no Manager_游戏管理器: unit '" + gameObject().name() + "' (and any after it) is not registered");
    }
    输出::输出_阵营_单位(this, 判断_阵营);
}

void 记录::update() {
    更新_状态更新();
    更新_颜色更新();
}

void 记录::更新_状态更新() {
    const float dt = Manager_游戏管理器::判断_游戏帧时间();
    状态_等级取整();
    状态_重置();
    状态_装备();
    状态_中毒计时 += dt;
    状态_治疗计时 += dt;
    状态_逐项(dt);
    // Reset, not decrement: the ticks fire once per second on the same frames for every status.
    if (状态_中毒计时 >= 1) 状态_中毒计时 = 0;
    if (状态_治疗计时 >= 1) 状态_治疗计时 = 0;
    状态_击退漂移(dt);
}

void 记录::状态_重置() {
    状态_全局动画 = 属性_全局动画;
    状态_移动动画 = 属性_移动动画;
    状态_无法击退 = 属性_无法击退;
    状态_成长速度 = 1;
    状态_修正_破甲比例 = 1;
    状态_修正_防具穿透 = 1;
    状态_护甲 = 抗性_护甲;
    状态_防具护甲 = 抗性_防具_护甲 * 状态_防具损坏修正;
    状态_附加_破甲比例 = 0;
    状态_附加_攻击伤害 = 0;
    // A negative resistance would turn the poison into healing past the maximum.
    状态_抗性_伤害_毒素 = std::max(0.0f, 抗性_伤害_毒素);
    const float L = 经验_等级 * 0.075f;
    状态_修正_攻击伤害 = 1 + L;
    状态_修正_伤害抗性 = 1 - L;
    状态_攻击动画 = 1 + L;
    颜色_显示透明度 = 1;
    颜色_显示颜色.fill(k白);
}

void 记录::状态_等级取整() {
    // Levels are whole numbers 0-4: an edited value between two levels is
    // the level below (a fractional one would never meet a threshold again).
    const float 级 = std::isfinite(经验_等级) ? std::floor(经验_等级) : 0;
    经验_等级 = std::clamp(级, 0.0f, 4.0f);
}

void 记录::状态_装备() {
    if (装备_绿叶印记) {
        状态_修正_攻击伤害 += 0.1f;
        状态_附加_破甲比例 += 0.1f;
        if (标签_绿叶) 状态_护甲 += 10;
    }
    if (装备_坚果壳) 状态_护甲 += 20;
    if (装备_锯齿叶) 状态_附加_攻击伤害 += 25;
}

void 记录::状态_逐项(float dt) {
    const 状态色调表& 色调 = 状态色调表::当前();
    // Slot 0 holds the last of hurt, rally and rage; slot 2 herbicide. A
    // two-slot tint takes the slot after its own as well.
    auto 着色 = [this](size_t 槽, const 状态色调& t) {
        颜色_显示颜色[槽] = t.颜色;
        if (t.两格) 颜色_显示颜色[槽 + 1] = t.颜色;
    };
    if (状态_受伤 > 0) {
        // Without the flash the hurt unit is outlined instead (更新_颜色更新).
        if (!舒适选项::当前().关闭受伤闪光) 着色(0, 色调.受伤);
        状态_受伤 -= dt;
    }
    if (状态_旗帜 > 0) {
        着色(0, 色调.鼓舞);
        状态_移动动画 += 0.4f;
        状态_旗帜 -= dt;
    }
    if (状态_巨人狂暴 > 0) {
        着色(0, 色调.狂暴);
        状态_全局动画 += 2;
        状态_巨人狂暴 -= dt;
    }
    if (状态_晕厥 > 0) 状态_晕厥 -= dt;  // behaviours show it
    if (状态_Buff_繁花守卫 > 0) 状态_修正_攻击伤害 += 0.1f * 状态_Buff_繁花守卫;
    if (状态_Buff_拳击白菜 > 0) 状态_攻击动画 *= 1 + 0.1f * 状态_Buff_拳击白菜;
    if (状态_Buff_绿化带 > 0) {
        状态_修正_攻击伤害 += 0.2f;
        状态_Buff_绿化带 -= dt;
    }
    if (状态_中毒_除草剂 > 0) {
        着色(2, 色调.除草剂);
        状态_修正_攻击伤害 *= 0.5f;
        状态_护甲 *= 0.5f;
        状态_防具护甲 *= 0.5f;
        状态_受伤 -= dt;  // the hurt flash runs at double speed while poisoned
        if (状态_中毒计时 >= 1) {
            // Past armour and the formula, and not clamped: a tick may take health below 0.
            const float 量 = 20 * 状态_抗性_伤害_毒素;
            if (量 > 0) {
                抗性_生命值 -= 量;
                生成_伤害文字(量, k中毒文字色);
                if (抗性_生命值 <= 0) 生命_耗尽();
            }
        }
        状态_中毒_除草剂 -= dt;
    }
    if (状态_水壶 > 0) {
        状态_成长速度 *= 2;
        if (状态_治疗计时 >= 1) 输出::输出_治疗(&gameObject(), nullptr, 15);
        状态_水壶 -= dt;
    }
}

void 记录::状态_击退漂移(float dt) {
    if (!std::isfinite(移动_击退)) 移动_击退 = 0;
    if (移动_击退 == 0) return;
    transform().translateWorld({移动_击退 * dt, 0});
    移动_击退 -= 移动_击退 * std::clamp(10 * dt, 0.0f, 1.0f);
}

void 记录::更新_颜色更新() {
    const engine::SkeletonAnimation* 骨骼 = Data_Arm.get();
    if (!骨骼) return;
    engine::Color 目标{0, 0, 0, 1};
    for (const engine::Color& c : 颜色_显示颜色) {
        目标.r += c.r / 4;
        目标.g += c.g / 4;
        目标.b += c.b / 4;
    }
    // Real scaled time, not battle time: tints keep fading while the battle is paused.
    const float t = std::clamp(10 * scene().time().deltaTime, 0.0f, 1.0f);
    颜色_当前颜色.r += (目标.r - 颜色_当前颜色.r) * t;
    颜色_当前颜色.g += (目标.g - 颜色_当前颜色.g) * t;
    颜色_当前颜色.b += (目标.b - 颜色_当前颜色.b) * t;
    颜色_当前颜色.a = 颜色_显示透明度;
    // A hurt unit without the flash gets a thin light outline for as long as the flash would show.
    const float 描边 = 状态_受伤 > 0 && 舒适选项::当前().关闭受伤闪光 ? k受伤描边宽 : 0;
    for (engine::Transform* 子 : 骨骼->transform().children())
        if (auto* 材质 = 子->gameObject().getComponent<engine::MeshRenderer>()) {
            材质->color = 颜色_当前颜色;
            材质->outlineWidth = 描边;
        }
}

记录::到达状态 记录::记录到达状态(const 伤害参数& A) const {
    到达状态 s;
    s.消息 = &A;
    if (属性_名字 == "剑竹") {
        s.动画 = 动画_当前动画;
        s.剑竹格挡 = 状态_剑竹格挡;
    }
    if (属性_名字 == "繁花守卫")
        if (const auto* 守卫 = gameObject().getComponent<接口_防御状态>()) s.技能充满 = 守卫->判断_技能充满();
    return s;
}

bool 记录::判断_剑竹格挡(const 伤害参数& A) const {
    if (属性_名字 != "剑竹" || 抗性_生命值 <= 0) return false;
    const 到达状态 s = 到达状态_.消息 == &A ? 到达状态_ : 记录到达状态(A);
    // A dying bamboo parries nothing, whatever its health reads.
    if (s.动画 == "death") return false;
    const engine::GameObject* 攻击者 = A.攻击者.get();
    if (!攻击者 || A.伤害类型_属性类型 != 伤害_属性类型::物理 || A.伤害类型_弹药类型 != 伤害_弹药类型::近战) return false;
    const float 己x = transform().position().x;
    const float 敌x = 攻击者->transform().position().x;
    const bool 在前 = 移动_当前方向 > 0 ? 敌x >= 己x : 敌x <= 己x;
    return 在前 && (s.动画 != "gd" || s.剑竹格挡);
}

bool 记录::判断_免伤(const 伤害参数& A) const {
    if (抗性_生命值 <= 0) return false;
    if (属性_名字 == "剑竹") return 判断_剑竹格挡(A);
    const 到达状态 s = 到达状态_.消息 == &A ? 到达状态_ : 记录到达状态(A);
    return 属性_名字 == "繁花守卫" && s.技能充满;
}

void 记录::伤害_击退(const 伤害参数& A) {
    if (属性_无法击退) return;
    const float 抗 = 抗性_击退 + (抗性_防具_生命值 > 0 ? 抗性_防具_击退 : 0);
    if (!(抗 > 0)) {
        // Dividing by it would put NaN into the position for good; such a unit
        // is meant to carry 属性_无法击退, so treat it as if it did.
        if (!警告_击退抗性_) {
            警告_击退抗性_ = true;
            engine::log::warning("unit '" + gameObject().name() + "' (" + 属性_名字 + "): knockback resistance " + std::to_string(抗) + " is not above 0 and 属性_无法击退 is not set; it takes no knockback");
        }
        return;
    }
    float q = 有限(A.击退) / 抗;
    if (q < 1) q = 0;  // a weak hit stops a running drift
    float 击退 = 有限(A.方向) * q;
    if (std::isnan(击退)) 击退 = 0;  // direction 0 times an overflowed quotient
    移动_击退 = std::clamp(击退, -k击退上限, k击退上限);
}

void 记录::事件响应_伤害(const 伤害参数& A) {
    if (判断_免伤(A)) return;
    伤害_击退(A);

    const float r = std::clamp(有限(A.破甲比例), 0.1f, 1.0f);  // a tenth of every hit ignores armour
    // Never below 0: a negative modifier (levels past 13 in the sandbox) must not turn hits into heals.
    const float a = std::max(0.0f, 有限(A.伤害值) * 状态_修正_伤害抗性);

    float u = 0;  // taken by the gear
    float v = a;  // left for the body
    const float G = 抗性_防具_生命值;
    if (G > 0) {
        float p = std::clamp(有限(A.防具穿透), 0.0f, 1.0f);
        if (抗性_防具_前端保护 && !抗性_防具_头部保护) {
            const bool 朝正 = 移动_当前方向 > 0;
            if (A.伤害类型_弹药类型 == 伤害_弹药类型::投掷) {
                p = 1;
            } else if (const engine::GameObject* 攻击者 = A.攻击者.get()) {
                const float 己x = transform().position().x;
                const float 敌x = 攻击者->transform().position().x;
                if (攻击者->getComponent<Data_单位主属性>() && (朝正 ? 敌x < 己x : 敌x >= 己x)) p = 1;
                if (const auto* 子弹 = 攻击者->getComponent<接口_子弹朝向>()) {
                    const float dx = 子弹->判断_移动方向().x;
                    if (朝正 ? dx > 0 : dx < 0) p = 1;
                }
            }
        }
        const float 防具伤害 = std::max(0.0f, (r * a + std::max(0.0f, (1 - r) * a - std::min(a, 状态_防具护甲))) * (1 - p));
        if (防具伤害 >= G) {
            抗性_防具_生命值 = 0;
            u = G;
            v = a - G;  // the rest of the raw hit goes on to the body
        } else {
            抗性_防具_生命值 = G - 防具伤害;
            u = 防具伤害;
            v = a * p;  // only the penetrating share reaches the body
        }
    }
    // Armour takes from the non-breaking share only, never below 0.
    const float b = r * v + std::max(0.0f, (1 - r) * v - std::min(a, 状态_护甲));
    if (u + b > 0) 生成_伤害文字(u + b, k伤害文字色);
    抗性_生命值 = std::max(0.0f, 抗性_生命值 - b);
    if (抗性_生命值 <= 0) 生命_耗尽();
    输出::输出_状态(this, "受伤", 0.1f);
}

void 记录::生命_耗尽() {
    if (auto* 复活 = gameObject().getComponent<接口_复活>()) 复活->事件_生命耗尽();
}

void 记录::事件响应_治疗(const 治疗参数& A) {
    if (!std::isfinite(A.治疗值)) return;
    const float h = std::min(抗性_生命值_上限 - 抗性_生命值, A.治疗值);
    if (h <= 0) return;
    抗性_生命值 += h;
    生成_伤害文字(h, k治疗文字色);
}

void 记录::生成_伤害文字(float 数值, engine::Color 颜色) {
    if (engine::settings().getInt("设置_显示伤害", 1) != 1) return;
    const engine::DataIndex* 索引 = engine::DataIndex::current();
    const engine::Template* 模板 = 索引 ? 索引->find<engine::Template>("Obj_伤害文字") : nullptr;
    if (!模板) {
        static bool 已警告 = false;
        if (!已警告) engine::log::warning("no template 'Obj_伤害文字' in the data index: damage texts are not shown");
        已警告 = true;
        return;
    }
    // A young text of the same colour on this unit takes the hit: one number per volley.
    if (auto* 上一个 = dynamic_cast<伤害数字显示*>(最近伤害文字_.get()); 上一个 && 上一个->事件_合并(数值, 颜色)) return;
    // Both bounds inclusive; neither offset follows the unit's size.
    engine::Random& 随机 = scene().random();
    const float x = 随机.range(-判断_碰撞范围, 判断_碰撞范围);
    const float y = 随机.range(0.0f, 判断_身高);
    engine::GameObject* 文字 = engine::instantiate(*模板, transform().position() + engine::Vec2(x, y));
    if (!文字) return;
    if (auto* 显示 = 文字->getComponentInChildren<伤害数字显示>()) {
        显示->设置_伤害数字(数值, 颜色);
        最近伤害文字_ = dynamic_cast<engine::Component*>(显示);
    }
}

}  // namespace game
