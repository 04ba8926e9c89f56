/*
 * Runs a biting unit that also has one ranged shot, gated by 技能_技能充能. While the flag is set,
 * 更新_目标集判断 looks ahead for a target and starts "spell"; the "SPELL" event clears the flag and
 * launches the projectile. After that only the shared walking and biting remains.
 */
#include "behaviours/zombies/tennis_zombie.h"

#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"walk", 1, 动画计时::移动},
    {"attack", 3, 动画计时::攻击},
    {"spell", 1, 动画计时::攻击},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

// The hat takes the common zombie's head socket.
constexpr std::string_view k头部槽位[] = {"右眼", "右眼珠", "左眼", "左眼珠", "嘴", "帽子", "头发"};

constexpr float k发球距离 = 6;  // × own size
constexpr float k发球伤害 = 5;
constexpr float k发球力度 = 10;
constexpr float k发球破甲 = 2;
constexpr float k球速 = 12;
constexpr float k球高 = 0.9f;

}  // namespace

void AI_网球僵尸::describe(engine::ClassBuilder<AI_网球僵尸>& c) {
    c.field("音效_攻击", &AI_网球僵尸::音效_攻击);
    c.field("音效_技能", &AI_网球僵尸::音效_技能);
    c.field("音效_断肢", &AI_网球僵尸::音效_断肢);
    c.field("音效_倒地", &AI_网球僵尸::音效_倒地);
    c.field("技能_技能充能", &AI_网球僵尸::技能_技能充能);
    c.field("物体_断肢_胳膊", &AI_网球僵尸::物体_断肢_胳膊);
    c.field("物体_断肢_头部", &AI_网球僵尸::物体_断肢_头部);
    c.field("物体_子弹", &AI_网球僵尸::物体_子弹);
}

std::span<const 动画规格> AI_网球僵尸::动画表() const {
    return k动画表;
}

std::span<const std::string_view> AI_网球僵尸::判断_头部槽位() const {
    return k头部槽位;
}

const 帧事件表& AI_网球僵尸::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"SPELL", &AI_网球僵尸::响应_发球, {"spell"}},
                                                   {"SPELL_END", &AI_网球僵尸::响应_回到站立, {"spell"}},
                                               });
    return 表;
}

void AI_网球僵尸::更新_生命值更新() {
    // Follows the flag on each update instead of the moment of the serve, so a unit that starts
    // with its serve spent has no racket either.
    if (!技能_技能充能) 设置槽("网球拍", -1);
    僵尸框架::更新_生命值更新();
}

bool AI_网球僵尸::判断_目标判断_远程(const Data_单位主属性& data) const {
    const Data_单位主属性& r = *记录();
    if (!(data.抗性_生命值 > 0) || data.判断_阵营 == r.判断_阵营) return false;
    if (data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_远程) return false;
    if (data.判断_碰撞类型 != 单位_碰撞类型::地面 && data.判断_碰撞类型 != 单位_碰撞类型::低空) return false;
    if (!判断_在前方(data)) return false;
    // At size 1.5 the serve reaches 9.
    if (判断_边距(data) > k发球距离 * r.属性_尺寸) return false;
    return data.判断_行 == r.判断_行;
}

void AI_网球僵尸::更新_目标集判断() {
    // The melee scan comes first, but its result does not hold back the serve: an enemy already in
    // biting reach can still be served at.
    僵尸框架::更新_目标集判断();
    Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!r || !m || r->判断_行 == 0 || !技能_技能充能) return;
    // Keeps the serve from cutting into a bite or a flinch, and from starting again while "spell"
    // plays.
    if (r->动画_当前动画 != "stand" && r->动画_当前动画 != "walk") return;
    m->判断_行索引().遍历(*m, r->判断_行, r->判断_阵营, 判断_前方范围(k发球距离 * r->属性_尺寸), [this](Data_单位主属性& d) {
        if (!判断_目标判断_远程(d)) return false;
        切换状态("spell");
        return true;
    });
}

void AI_网球僵尸::响应_发球() {
    Data_单位主属性& r = *记录();
    // Cleared at the event, not when "spell" starts, so a serve broken off earlier keeps its
    // charge. From here it is spent even if no projectile can be made.
    技能_技能充能 = false;
    输出_随机音效(音效_技能, 随机());
    // The ball appears 0.75 ahead: a target nearer than that is behind it.
    Data_子弹主属性* P = 发射_实例化(物体_子弹);
    if (!P) return;
    P->判断_主人 = &r;
    发射_填写直线(*P, 1, k发球力度, k球速, k球高);
    // Written after 发射_填写直线, so these values are the ones that stand. A damage of 100 with 20
    // added and a modifier of 1 gives 600.
    P->攻击_伤害 = r.状态_修正_攻击伤害 * ((r.攻击_伤害 + r.状态_附加_攻击伤害) * k发球伤害);
    P->攻击_破甲比例 = 判断_破甲() * k发球破甲;
}

void AI_网球僵尸::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    僵尸框架::checkTemplate(problems);
    检查子弹模板(物体_子弹, "物体_子弹", problems);
}

}  // namespace game
