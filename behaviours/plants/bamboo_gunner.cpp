#include "behaviours/plants/bamboo_gunner.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"stand_r", 1, 动画计时::移动},
    {"attack", 2, 动画计时::攻击},
    {"hit", 2, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

}  // namespace

void AI_竹笋炮手::describe(engine::ClassBuilder<AI_竹笋炮手>& c) {
    c.field("音效_攻击", &AI_竹笋炮手::音效_攻击);
    c.field("物体_子弹", &AI_竹笋炮手::物体_子弹);
}

std::span<const 动画规格> AI_竹笋炮手::动画表() const {
    return k动画表;
}

void AI_竹笋炮手::更新_状态机() {
    // The second idle starts an attack as "stand" does.
    const std::string& 状态 = 记录()->动画_当前动画;
    状态_站立攻击(状态 == "stand" || 状态 == "stand_r");
}

float AI_竹笋炮手::判断_总护甲(const Data_单位主属性& U) {
    return U.抗性_护甲 + (U.抗性_防具_生命值 > 0 ? U.抗性_防具_护甲 : 0);
}

bool AI_竹笋炮手::判断_目标判断(const Data_单位主属性& data) const {
    if (!(data.抗性_生命值 > 0) || !判断_可射击(data)) return false;
    // Against the current target: more armour wins, then strictly nearer.
    const Data_单位主属性* C = 记录()->判断_当前目标.get();
    if (!C || C == &data) return true;
    const float a = 判断_总护甲(data), c = 判断_总护甲(*C);
    if (a != c) return a > c;
    return 判断_边距(data) < 判断_边距(*C);
}

const 帧事件表& AI_竹笋炮手::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &AI_竹笋炮手::攻击_发射, {"attack"}},
                                                   {"STAND", &AI_竹笋炮手::响应_站立, {"stand"}},
                                                   // Without it the gunner would idle in "stand_r" for ever.
                                                   {"STAND_R", &AI_竹笋炮手::响应_回到站立, {"stand_r"}},
                                               });
    return 表;
}

void AI_竹笋炮手::响应_站立() {
    Data_单位主属性& r = *记录();
    if (r.动画_当前动画 != "stand") return;
    if (随机().range(0, 10) == 1) r.动画_当前动画 = "stand_r";
}

void AI_竹笋炮手::攻击_发射() {
    Data_单位主属性& r = *记录();
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    输出_随机音效(音效_攻击, 随机());
    Data_子弹主属性* P = 发射_实例化(物体_子弹);
    if (!P) return;
    // Fired with or without a target; without one the shell hits what it meets first.
    P->判断_当前目标 = r.判断_当前目标;
    发射_填写直线(*P, 随机().range(0.75f, 1.5f), 1, 16, 判断_投掷高度());
}

}  // namespace game
