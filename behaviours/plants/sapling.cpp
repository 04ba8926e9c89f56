#include "behaviours/plants/sapling.h"

#include <algorithm>

#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "resources/chlorophyll_pickup.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"1cz", 1, 动画计时::攻击},
    {"2cz", 1, 动画计时::攻击},
    {"spell", 1, 动画计时::攻击},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

constexpr const char* k树枝[] = {"树枝2", "树枝3", "树枝4", "树枝5", "树枝6"};
constexpr int k叶绿素值 = 25;

}  // namespace

void AI_树苗::describe(engine::ClassBuilder<AI_树苗>& c) {
    c.field("音效_成长", &AI_树苗::音效_成长);
    c.field("音效_技能", &AI_树苗::音效_技能);
    c.field("状态_成长阶段", &AI_树苗::状态_成长阶段);
    c.field("技能_间隔上限", &AI_树苗::技能_间隔上限);
    c.field("技能_间隔", &AI_树苗::技能_间隔);
    c.field("成长_间隔上限", &AI_树苗::成长_间隔上限);
    c.field("成长_间隔", &AI_树苗::成长_间隔);
    c.field("物体_叶绿素", &AI_树苗::物体_叶绿素);
}

std::span<const 动画规格> AI_树苗::动画表() const {
    return k动画表;
}

void AI_树苗::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    // Every frame, so a branch an animation hides comes back at once. The
    // next stage's parts show only while its growth plays: a growth a stun
    // cuts short takes them back.
    if (engine::SkeletonAnimation* s = 骨骼()) {
        const std::string& 状态 = r.动画_当前动画;
        if (状态_成长阶段 >= 1 || 状态 != "1cz")
            for (const char* 枝 : k树枝) s->setSlotDisplay(枝, 状态_成长阶段 >= 1 ? 0 : -1);
        if (状态_成长阶段 >= 2 || 状态 != "2cz") s->setSlotDisplay("树冠", 状态_成长阶段 >= 2 ? 0 : -1);
    }
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
}

void AI_树苗::更新_状态机() {
    Data_单位主属性& r = *记录();
    const float 步 = 帧时间() * r.状态_全局动画 * r.状态_攻击动画;
    // A growth speed of 0 or below (an edited record) stops growing, never un-grows.
    if (成长_间隔上限 > 成长_间隔) 成长_间隔 += std::max(0.0f, 步 * r.状态_成长速度);
    if (状态_成长阶段 == 2 && 技能_间隔上限 > 技能_间隔) 技能_间隔 += std::max(0.0f, 步);
    if (r.动画_当前动画 != "stand") return;
    // Only a grown sapling makes chlorophyll, whatever its skill timer started at.
    if (状态_成长阶段 == 2 && 技能_间隔 >= 技能_间隔上限) {
        切换状态("spell");
        return;
    }
    if (成长_间隔 < 成长_间隔上限) return;
    if (状态_成长阶段 == 0)
        切换状态("1cz");
    else if (状态_成长阶段 == 1)
        切换状态("2cz");
}

void AI_树苗::更新_目标集判断() {
    Data_单位主属性* r = 记录();
    if (!r) return;
    // The hit box's list may hold a unit twice or hold absent entries.
    for (const engine::Ref<Data_单位主属性>& 引用 : r->判断_当前目标集)
        if (Data_单位主属性* d = 引用.get(); d && 判断_目标判断(*d)) r->判断_当前目标 = d;
}

bool AI_树苗::判断_目标判断(const Data_单位主属性& data) const {
    const Data_单位主属性& r = *记录();
    if (!(data.抗性_生命值 > 0) || data.判断_阵营 == r.判断_阵营 || data.判断_行 != r.判断_行) return false;
    if (data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_近战) return false;
    const Data_单位主属性* 当前 = r.判断_当前目标.get();
    return !当前 || 当前 == &data || 判断_边距(data) < 判断_边距(*当前);
}

void AI_树苗::事件响应_伤害(const 伤害参数& A) {
    const std::string& 状态 = 记录() ? 记录()->动画_当前动画 : std::string();
    if (状态 == "1cz" || 状态 == "2cz") return;
    行为框架::事件响应_伤害(A);
}

const 帧事件表& AI_树苗::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"1CZ_END", &AI_树苗::响应_成长1结束, {"1cz"}},
                                                   {"2CZ_END", &AI_树苗::响应_成长2结束, {"2cz"}},
                                                   {"CZ", &AI_树苗::响应_成长音效, {"1cz", "2cz"}},
                                                   {"SPELL", &AI_树苗::响应_生产叶绿素, {"spell"}},
                                                   {"SPELL_END", &AI_树苗::响应_站立, {"spell"}},
                                                   {"HIT_END", &AI_树苗::响应_站立, {"hit", "bhit"}},
                                                   {"REDY_END", &AI_树苗::响应_站立, {"redy"}},
                                               });
    return 表;
}

void AI_树苗::响应_成长1结束() {
    状态_成长阶段 = 1;
    成长_间隔 = 0;
    切换状态("stand");
}

void AI_树苗::响应_成长2结束() {
    状态_成长阶段 = 2;
    成长_间隔 = 0;
    切换状态("stand");
}

void AI_树苗::响应_成长音效() {
    输出_随机音效(音效_成长, 随机());
}

void AI_树苗::响应_站立() {
    切换状态("stand");
}

void AI_树苗::响应_生产叶绿素() {
    Data_单位主属性& r = *记录();
    技能_间隔 = 0;
    输出_随机音效(音效_技能, 随机());
    if (!物体_叶绿素) return;
    const engine::Vec2 p = transform().position();
    engine::GameObject* o = engine::instantiate(*物体_叶绿素.get(), p + engine::Vec2{0, 0.8f}, 0);
    if (!o) return;
    Data_叶绿素* 叶 = o->getComponent<Data_叶绿素>();
    if (!叶) {
        // Refused when the data loads; never leave a pickup worth nothing behind.
        scene().destroy(o);
        return;
    }
    // Worth 25 at any size: only the look follows the sapling's size.
    叶->属性_叶绿素值 = k叶绿素值;
    叶->速度_Y速度 = 6;
    叶->速度_X速度 = 随机().range(-3.0f, 3.0f);
    叶->位置_Y落点 = p.y;
    o->transform().setLocalScale({r.属性_尺寸, r.属性_尺寸});
}

void AI_树苗::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    if (!物体_叶绿素)
        problems.push_back({"物体_叶绿素", "not set: the grown sapling makes this chlorophyll pickup"});
    else if (!engine::nodeHasComponent(物体_叶绿素->root, Data_叶绿素::staticClass().name()))
        problems.push_back({"物体_叶绿素", "template '" + 物体_叶绿素->name + "' has no Data_叶绿素 on its root object"});
}

}  // namespace game
