#pragma once

#include "behaviours/zombies/zombie_frame.h"

namespace game {

// A zombie reading its newspaper, which is its gear. When the paper is torn
// apart it throws it away, flies into a rage and from then on runs ten times
// faster and bites with no pause, harder and with more force. It never
// flinches, stuns do not hold it, and its glasses go with its head.
class AI_读报僵尸 : public 僵尸框架 {
    ENGINE_COMPONENT(AI_读报僵尸, 僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_读报僵尸>& c);

    音效列表 音效_报纸;      // the paper torn apart
    音效列表 音效_愤怒;      // "FN"
    bool 状态_愤怒 = false;  // set when the paper is destroyed; never cleared
    engine::TemplateRef 物体_断肢_眼镜;
    engine::TemplateRef 物体_报纸;  // the thrown-away paper

    // Neither flinch nor gear sound; the record still takes the damage.
    void 事件响应_伤害(const 伤害参数& A) override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    bool 判断_晕厥时计时() const override { return true; }
    bool 判断_有晕厥状态() const override { return false; }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    void 生命_断头() override;
    void 防具_破碎(std::string_view 槽) override;
    std::span<const std::string_view> 判断_断臂槽位() const override;
    std::span<const std::string_view> 判断_头部槽位() const override;
    // Any gear name is the newspaper (its text is not compared).
    std::optional<防具外观> 判断_防具外观(const std::string& 防具) const override;
    void 响应_攻击() override { 攻击_啃咬(0.5f, 2.0f); }

private:
    // The calm and the enraged forms of standing, walking and biting.
    struct 形态 {
        std::string_view 站, 走, 咬;
        float 速度倍数;
    };
    const 形态& 判断_形态() const;
    // The rage, once per unit: "fn", and the base statistics changed for good.
    void 愤怒();
    void 响应_愤怒音效();
    void 响应_愤怒结束();
    void 响应_攻击结束();
};

}  // namespace game
