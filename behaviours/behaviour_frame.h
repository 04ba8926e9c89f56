#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behaviours/frame_events.h"
#include "combat/damage_message.h"
#include "combat/row_index.h"
#include "combat/sound_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template.h"
#include "platform/data/template_check.h"

namespace engine {
class Random;
class SkeletonAnimation;
class SkeletonData;
class SortingGroup;
}  // namespace engine

namespace game {

class Data_单位主属性;
class Data_子弹主属性;

// Which speed drives a state's animation; states outside the timing list keep
// whatever time scale the skeleton has.
enum class 动画计时 { 不变,
                      攻击,
                      移动 };

// One state of a behaviour as the animation update sees it: the animations
// are named the state followed by a variant index 0..变体数-1.
struct 动画规格 {
    std::string_view 状态;
    int 变体数 = 1;
    动画计时 计时 = 动画计时::移动;
    float 随机下限 = 0.8f;  // the time scale's random factor, drawn every frame
    float 随机上限 = 1.2f;
};

// The frame every plant and zombie behaviour is built on: start (scan
// schedule, first state, frame events, one frame at once), the per-frame
// steps in fixed order, the scheduled target scan, states named after
// animations, and the reaction to the damage message. A kind overrides the
// hooks below and keeps the rest.
class 行为框架 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(行为框架, engine::Component)
public:
    static void describe(engine::ClassBuilder<行为框架>& c);

    engine::Ref<Data_单位主属性> Data_主属性;

    // The per-frame steps; update() runs them in this order, with the kind's
    // extra steps between the health and the state update.
    virtual void 更新_生命值更新() = 0;
    virtual void 更新_状态更新();
    virtual void 更新_动画更新();
    void 更新_层更新();
    // Run by name on the game manager's staggered schedule, and by some events.
    virtual void 更新_目标集判断();
    virtual bool 判断_目标判断(const Data_单位主属性& data) const = 0;
    // Where 判断_目标判断 can pass at all, so the scan visits only those units
    // of the row (in list order). Default: the whole row, every camp.
    virtual 扫描范围 判断_扫描范围() const { return {}; }
    // The skeleton's events; only "frameEvent" ones are acted on, through the
    // class's event table. Names the table lacks are ignored.
    void 响应_事件响应(const std::string& 类型, const std::string& 事件);
    // Beside the record's own handler: the flinch. The record is listed first
    // on unit templates, so this sees the gear health after the hit.
    virtual void 事件响应_伤害(const 伤害参数& A);

    void start() override;
    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

    // The unit record and the skeleton it names; either may be absent.
    Data_单位主属性* 记录() const;
    engine::SkeletonAnimation* 骨骼() const;
    // The skeleton's data as the record names it, for the checks at load.
    const engine::SkeletonData* 骨骼数据() const;

protected:
    // The state set at start. May adjust the record (the pea shooter's
    // promotion factor); runs once per start.
    virtual std::string 判断_初始状态() = 0;
    // A plant's first state: "redy" when planted in battle, "stand" when its
    // record was already started or the battle is a sandbox.
    std::string 判断_种下状态() const;
    // Whether start schedules the target scan.
    virtual bool 判断_有扫描() const { return true; }
    // Steps between the health and the state update (the level update).
    virtual void 更新_额外步骤() {}
    // Whether the attack timer also fills while stunned.
    virtual bool 判断_晕厥时计时() const { return true; }
    // Without a stun animation the stun rule is left out.
    virtual bool 判断_有晕厥状态() const { return true; }
    // Whether the animation update leaves the scale alone this frame (a kind
    // turned towards a target behind it for one strike).
    virtual bool 判断_保持朝向() const { return false; }
    // The states a stun does not break into.
    virtual bool 判断_晕厥不打断(std::string_view 状态) const { return 状态 == "death" || 状态 == "hit" || 状态 == "bhit"; }
    // The kind's own state machine, after the frame's opening steps.
    virtual void 更新_状态机() = 0;
    // The class's frame events. Each kind's table starts from its base's
    // (Super::帧事件()) and is built once, in a function-local static.
    virtual const 帧事件表& 帧事件() const;
    // "DEATH": the object goes at once.
    void 响应_死亡() { 销毁自身(); }
    // "HIT_END", "ATTACK_END".
    void 响应_回到站立();
    virtual std::span<const 动画规格> 动画表() const = 0;
    // Played when a physical hit lands while the gear holds; null: none.
    virtual const 音效列表* 防具音效() const { return nullptr; }

    // The frame's steps in order, as update() and start() run them.
    void 更新_一帧();
    // The opening of every state update: direction, attack timer, dropping a
    // target that fails the test, the stun rule.
    void 状态_开头();
    // A state change that restarts the state's animation even when the state
    // stays the same.
    void 切换状态(std::string_view 状态);
    void 动画_缩放与高度();
    void 动画_播放当前状态();
    void 动画_速度();
    const 动画规格* 查找规格(std::string_view 状态) const;

    // Battle time of this frame (scaled frame time × game speed).
    static float 帧时间();
    engine::Random& 随机() const;
    float 位置x() const;
    // The tests every target test is made of.
    bool 判断_在前方(const Data_单位主属性& U) const;
    // |own x − U x| − U's half-width at its size: reach and nearness.
    float 判断_边距(const Data_单位主属性& U) const;
    // The units ahead (in 移动_当前方向, as 判断_在前方 sees it) whose edge
    // distance may be within 距离, enemies only.
    扫描范围 判断_前方范围(float 距离) const;
    // The melee test the biters and strikers share: a living enemy that melee
    // can see, on the ground, low or low in the air, ahead in its own row
    // within 攻击_范围 at its size; another unit than the current target only
    // when strictly nearer, so a scan ends on the nearest.
    bool 判断_近战目标(const Data_单位主属性& data) const;
    // The same without the nearer-than-current rule, within 范围倍数 × the reach.
    bool 判断_近战可及(const Data_单位主属性& data, float 范围倍数 = 1) const;
    // The stun rule: "yj" while stunned (not over "death", "hit", "bhit"),
    // back to "stand" after. The opening runs it unless 判断_有晕厥状态() is
    // false; a kind that stuns after its state machine calls it itself.
    void 状态_晕厥();
    void 销毁自身();

    // The shooters' state machine: from a standing state (站立中) with a target
    // and a full timer to "attack"; from "attack" back to "stand" while it
    // cannot attack.
    void 状态_站立攻击(bool 站立中);
    // A shooter's shot: the projectile template instantiated 前移 ahead of the
    // unit, its record put on the unit's camp and layer. Null, with nothing
    // left behind, when the template carries no projectile record.
    Data_子弹主属性* 发射_实例化(const engine::TemplateRef& 模板, float 前移 = 0.75f);
    // A shot straight along the row: hit values from the unit's record, force
    // and knockback × 随机 × 倍率, armour break with 倍率, one hit.
    void 发射_填写直线(Data_子弹主属性& P, float 随机, float 倍率, float 速度, float 高度) const;
    // The projectile template must carry a projectile record on its root.
    static void 检查子弹模板(const engine::TemplateRef& t, const char* 字段, std::vector<engine::TemplateProblem>& problems);

private:
    static void 设置近战碰撞层(engine::Transform& t, Data_单位主属性& r);
    void 检查骨骼(const engine::SkeletonData& d, std::vector<engine::TemplateProblem>& problems) const;
    void 缓存部件();
    engine::Ref<engine::SkeletonAnimation> 骨骼_;
    engine::Ref<engine::SortingGroup> 排序组_;
    const 动画规格* 播放规格_ = nullptr;
};

}  // namespace game
