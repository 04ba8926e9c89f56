#pragma once

#include <string_view>

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"

namespace game {

// The plainest zombie: walks its row, stops at the first enemy in reach and
// bites it, flinches when hit hard, loses its arm at half health and its head
// at corpse health, then walks on as a decaying corpse until it dies. A
// template whose gear is "路障" (cone) or "铁桶" (bucket) shows it in three
// stages of wear and drops it when it breaks. Other zombie kinds reuse its
// pieces.
class AI_普通僵尸 : public 行为框架 {
    ENGINE_COMPONENT(AI_普通僵尸, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_普通僵尸>& c);

    音效列表 音效_攻击;  // one per bite
    音效列表 音效_断肢;  // arm, head or gear falls
    音效列表 音效_防具;  // a physical hit while the gear holds
    音效列表 音效_倒地;  // "DEATH_SOUND"
    engine::TemplateRef 物体_断肢_胳膊;
    engine::TemplateRef 物体_断肢_头部;
    engine::TemplateRef 物体_断肢_防具;

    void 更新_生命值更新() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    void checkTemplate(std::vector<TemplateProblem>& problems) const override;

protected:
    std::string 判断_初始状态() override { return "stand"; }
    bool 判断_晕厥时计时() const override { return false; }
    void 更新_状态机() override;
    void 响应_帧事件(const std::string& 事件) override;
    std::span<const 动画规格> 动画表() const override;
    const 音效列表* 防具音效() const override { return &音效_防具; }

    // The health update's steps, in the order it runs them.
    void 生命_断臂();
    void 生命_断头();
    void 生命_尸体衰减();
    void 生命_死亡();
    // The gear's wear stages on a slot whose displays base, base+1, base+2
    // show stages 1 to 3.
    void 生命_防具(std::string_view 槽, int 基础显示);
    // Throws a severed part off at a height on the body (a limb's picture
    // starts there and falls to the zombie's ground line).
    void 生成_断肢(const engine::TemplateRef& 模板, float 高度);
    // "ATTACK": a bite with force and knockback scaled by one random factor.
    void 攻击_啃咬(float 随机下限, float 随机上限);
    // "ATTACK_T": a gearless zombie biting hard armour may stun itself.
    void 攻击_自我晕厥();
    void 设置槽(std::string_view 槽, int 显示);
};

}  // namespace game
