/*
 * Drives a health strip and a gear strip from a unit's record, which it only reads. start copies
 * the current values into the trailing ones, so a new bar shows no transition. Each update first
 * decides whether the bar is visible, then copies the unit's scale and passes both strips through
 * 更新条, which draws them and moves the trailing values on.
 */
#include "presentation/health_bar.h"

#include <algorithm>
#include <cmath>

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/image.h"

namespace game {

namespace {

// A strip of a value out of its maximum. A maximum of 0 (no gear) would
// divide into NaN; such a strip shows empty.
float 比例(float 值, float 上限) {
    return 上限 > 0 ? 值 / 上限 : 0.0f;
}

void 设置填充(const engine::Ref<engine::Image>& 图像, float 量) {
    if (engine::Image* i = 图像.get()) i->setFillAmount(量);
}

// Draws with the old trailing value, then eases it. After a hit from 100 to 40 of 100, the main
// fill and heal band are at 0.4 and the damage band at 1; with dt 0.1 the trailing value drops by
// 0.3 of the gap, to 82. On a heal the main fill follows the trailing value and the heal band runs
// ahead.
void 更新条(float 当前, float 上限, float& 显示, const engine::Ref<engine::Image>& 填充, const engine::Ref<engine::Image>& 伤害过渡, const engine::Ref<engine::Image>& 治疗过渡, float dt) {
    设置填充(填充, 比例(std::min(当前, 显示), 上限));
    设置填充(伤害过渡, 比例(显示, 上限));
    设置填充(治疗过渡, 比例(当前, 上限));
    显示 += (当前 - 显示) * std::clamp(3 * dt, 0.0f, 1.0f);
    // Easing alone only approaches its target. Without this snap a healed bar could stay just
    // under its maximum and never hide.
    if (std::fabs(当前 - 显示) < 1)
        显示 = 当前 > 0 ? 当前 : 0;
    else if (显示 < 0)
        显示 = 0;
}

}  // namespace

void Data_生命值条::describe(engine::ClassBuilder<Data_生命值条>& c) {
    c.field("Data_主属性", &Data_生命值条::Data_主属性);
    c.field("属性_显示生命值", &Data_生命值条::属性_显示生命值);
    c.field("属性_显示防具值", &Data_生命值条::属性_显示防具值);
    c.field("UI_生命值条_生命值", &Data_生命值条::UI_生命值条_生命值);
    c.field("UI_生命值条_伤害过渡", &Data_生命值条::UI_生命值条_伤害过渡);
    c.field("UI_生命值条_治疗过渡", &Data_生命值条::UI_生命值条_治疗过渡);
    c.field("UI_防具_生命值", &Data_生命值条::UI_防具_生命值);
    c.field("UI_防具_伤害过渡", &Data_生命值条::UI_防具_伤害过渡);
    c.field("UI_防具_治疗过渡", &Data_生命值条::UI_防具_治疗过渡);
    c.field("UI_生命值", &Data_生命值条::UI_生命值);
}

void Data_生命值条::start() {
    if (const Data_单位主属性* 单位 = Data_主属性.get()) {
        属性_显示生命值 = 单位->抗性_生命值;
        属性_显示防具值 = 单位->抗性_防具_生命值;
    }
}

void Data_生命值条::update() {
    const Data_单位主属性* 单位 = Data_主属性.get();
    engine::GameObject* 条 = UI_生命值.get();
    if (条) {
        // Compares the trailing values, not the current ones, so the bar stays up until a heal has
        // finished growing.
        const bool 显示 = 单位 && engine::settings().getInt("设置_显示生命值", 1) == 1 &&
                          (属性_显示生命值 < 单位->抗性_生命值_上限 || 属性_显示防具值 < 单位->抗性_防具_生命值上限);
        if (条->activeSelf() != 显示) 条->setActive(显示);
    }
    if (!单位) return;
    if (条) 条->transform().setLocalScale(单位->transform().localScale());
    const float dt = scene().time().deltaTime;
    更新条(单位->抗性_生命值, 单位->抗性_生命值_上限, 属性_显示生命值, UI_生命值条_生命值, UI_生命值条_伤害过渡, UI_生命值条_治疗过渡, dt);
    更新条(单位->抗性_防具_生命值, 单位->抗性_防具_生命值上限, 属性_显示防具值, UI_防具_生命值, UI_防具_伤害过渡, UI_防具_治疗过渡, dt);
}

}  // namespace game
