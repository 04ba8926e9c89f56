#pragma once

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"
#include "platform/render/picture.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// What the pea shooter and the pea warrior share: they shoot peas along their
// row at the first enemy of the row list in front of them, and rise through
// levels 1 to 4 from the experience their own peas earn, shown by a badge
// and announced with a sound and an effect. The kinds differ in their first
// state and in which pea they fire.
//
// No field table of its own: a class's table starts with its base's fields,
// and the rules give each kind its fields in an order of its own, so each kind
// declares all of them in its describe().
class 豌豆植物框架 : public 行为框架 {
    ENGINE_COMPONENT(豌豆植物框架, 行为框架)
public:
    engine::Ref<engine::SpriteRenderer> Data_等级;  // badge, on a child object
    engine::PictureRef 图像_1级;
    engine::PictureRef 图像_2级;
    engine::PictureRef 图像_3级;
    engine::PictureRef 图像_4级;
    音效列表 音效_攻击;  // one per shot
    音效列表 音效_升级;  // one per level gained
    engine::TemplateRef 物体_子弹;
    engine::TemplateRef 物体_升级;  // effect shown at each level gained

    void 更新_生命值更新() override;
    void 更新_等级更新();
    // Runs only with the attack timer full; the first passing entry of the
    // row list is taken, not the nearest.
    void 更新_目标集判断() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    扫描范围 判断_扫描范围() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // The pea of this shot: its template, the factor on force, knockback and
    // armour break, and its speed.
    struct 子弹选择 {
        const engine::TemplateRef* 模板;
        float 倍率;
        float 速度;
    };
    virtual 子弹选择 判断_子弹() const { return {&物体_子弹, 1, 12}; }

    void 更新_额外步骤() override { 更新_等级更新(); }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    // "REDY_END": planted, standing.
    void 响应_种下完成() { 响应_回到站立(); }
    std::span<const 动画规格> 动画表() const override;

    // "ATTACK": a pea is fired whether or not the target is still there.
    void 攻击_发射();
    void 更新_徽章();
};

}  // namespace game
