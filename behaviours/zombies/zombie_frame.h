#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"

namespace game {

// What the zombie kinds share, told on the common zombie: the health stages
// (arm at half health, head at corpse health, corpse decay, death, the
// gear's wear stages and its break), the severed parts, the walk, the bite
// and the self-stun. Each step is a hook with the common zombie's behaviour
// as default; a kind overrides what its rules change (its head slots, its
// gear's slot, what a broken gear does) and keeps the rest.
//
// No field table of its own: a class's table starts with its base's fields,
// and the rules give each zombie kind its own fields in its own order (one
// has no gear sounds, another its attack sounds second), so each kind
// declares all of its fields in its describe(), these members included.
class 僵尸框架 : public 行为框架 {
    ENGINE_COMPONENT(僵尸框架, 行为框架)
public:
    音效列表 音效_攻击;  // one per bite
    音效列表 音效_断肢;  // arm, head or gear falls
    音效列表 音效_倒地;  // "DEATH_SOUND"
    engine::TemplateRef 物体_断肢_胳膊;
    engine::TemplateRef 物体_断肢_头部;

    void 更新_生命值更新() override;
    // The common zombie's: alive, of the other camp, visible to melee,
    // on the ground, low or low in the air, ahead, in reach, in the row, and
    // strictly nearer than the current target.
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    扫描范围 判断_扫描范围() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

    // Where a gear shows its three wear stages: displays 基础显示 to
    // 基础显示 + 2 of the slot 槽.
    struct 防具外观 {
        std::string_view 槽;
        int 基础显示;
    };

    // The look of the record's gear; none: no wear stages. A gear name with no
    // look is refused when the data loads. Public: the almanac dresses its
    // figures the same way.
    virtual std::optional<防具外观> 判断_防具外观(const std::string& 防具) const;

protected:
    std::string 判断_初始状态() override { return "stand"; }
    bool 判断_晕厥时计时() const override { return false; }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    // The health update's steps, in the order it runs them.
    virtual void 生命_断臂();
    virtual void 生命_断头();
    virtual void 生命_尸体衰减();
    virtual void 生命_死亡();
    // The gear's wear stages, when the record's gear has a look here.
    virtual void 生命_防具();
    // Stage 4 entered: the slot hidden, and once initialised a limb sound and
    // the severed gear.
    virtual void 防具_破碎(std::string_view 槽);

    // Slots hidden with the arm (besides the arm itself showing its stump).
    virtual std::span<const std::string_view> 判断_断臂槽位() const;
    // Slots hidden with the head (besides the head showing its neck stump).
    virtual std::span<const std::string_view> 判断_头部槽位() const;
    // The severed gear's template; null: the kind drops none.
    virtual const engine::TemplateRef* 防具断肢模板() const { return nullptr; }
    // The distance of one frame's walk, before the direction.
    virtual float 判断_步长() const;
    // At or below this health the zombie is a corpse and strikes nothing.
    virtual float 判断_尸体生命值() const;

    // "ATTACK": the bite.
    virtual void 响应_攻击() { 攻击_啃咬(0.5f, 3.0f); }
    // "ATTACK_T": a gearless zombie biting hard armour may stun itself.
    void 响应_自我晕厥();
    // "DEATH_SOUND".
    void 响应_倒地音效();

    // Throws a severed part off at a height on the body (a limb's picture
    // starts there and falls to the zombie's ground line).
    void 生成_断肢(const engine::TemplateRef& 模板, float 高度);
    // The two ways of a standing zombie: no target, walk; a target and a full
    // attack timer, bite. Otherwise it stays.
    void 状态_站立(std::string_view 走, std::string_view 咬);
    // A bite runs to its end event unless the zombie becomes unable to attack.
    void 状态_啃咬中(std::string_view 站);
    // Moves along the heading by a distance.
    void 行走(float 距离);

    // The opening of every strike: corpses strike nothing; the attack timer
    // restarts near 0 and the scan runs at once. The target, if one is left.
    Data_单位主属性* 攻击_出手();
    // A physical melee hit along the heading, with the zombie's gear penetration.
    void 攻击_输出(Data_单位主属性& 目标, float 伤害, float 力度, float 击退, float 破甲);
    // The bite's damage and armour break with the record's bonuses and modifiers.
    float 判断_伤害() const;
    float 判断_破甲() const;
    // A bite with force and knockback scaled by one random factor in
    // [随机下限, 随机上限]; corpses do not bite.
    void 攻击_啃咬(float 随机下限, float 随机上限);
    void 设置槽(std::string_view 槽, int 显示);
    // The severed-part template check: set, and able to throw the part.
    static void 检查断肢模板(const engine::TemplateRef& t, const char* 字段, const char* 用途, std::vector<engine::TemplateProblem>& problems);
};

}  // namespace game
