/*
 * Shows a damage value as a text that flies up, falls back and destroys its object. Value and
 * colour have to be set before start, which writes the text and draws random speeds; update then
 * moves, ages and shrinks it. A hit merged meanwhile goes through 显示 again, so both digits and
 * font size follow the sum.
 */
#include "presentation/damage_text.h"

#include <cmath>
#include <string>

#include "combat/comfort_options.h"
#include "combat/game_manager.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

namespace {
// Larger texts: a third larger; the largest number (40 px) grows to 54 px,
// still inside the 64 px high box of its canvas.
constexpr float k放大倍数 = 1.35f;
}  // namespace

void Data_伤害文字::describe(engine::ClassBuilder<Data_伤害文字>& c) {
    c.field("UI_文字", &Data_伤害文字::UI_文字);
    c.field("属性_伤害值", &Data_伤害文字::属性_伤害值);
    c.field("属性_颜色", &Data_伤害文字::属性_颜色);
    c.field("属性_生命周期", &Data_伤害文字::属性_生命周期);
    c.field("速度X", &Data_伤害文字::速度X);
    c.field("速度Y", &Data_伤害文字::速度Y);
    c.field("速度Y下落", &Data_伤害文字::速度Y下落);
    c.field("属性_合并时间", &Data_伤害文字::属性_合并时间);
}

std::string Data_伤害文字::判断_显示文字(float 伤害值) {
    // A NaN or out-of-range value must not reach the integer conversion.
    if (!std::isfinite(伤害值)) return "0";
    const double 整数 = std::trunc(static_cast<double>(伤害值));
    // The bound lies a little inside the range of long long (about 9.22e18), so the cast below is
    // defined.
    if (整数 >= 9.0e18 || 整数 <= -9.0e18) return "0";
    return std::to_string(static_cast<long long>(整数));
}

float Data_伤害文字::判断_字号(float 伤害值) {
    const float v = std::isfinite(伤害值) ? std::fabs(伤害值) : 0;
    if (v <= 10) return 24;
    // Logarithmic between the two ends: 50 gives 24 + 16 × 0.70 / 1.30, about 32.6 px, and 200
    // reaches exactly 40.
    return std::min(40.0f, 24 + 16 * std::log10(v / 10) / std::log10(20.0f));
}

void Data_伤害文字::显示() {
    if (engine::Text* 文字 = UI_文字.get()) {
        文字->setText(判断_显示文字(属性_伤害值));
        文字->setColor({属性_颜色.r, 属性_颜色.g, 属性_颜色.b, 0.8f});
        文字->setFontSize(判断_字号(属性_伤害值) * (舒适选项::当前().放大文字 ? k放大倍数 : 1));
    }
}

bool Data_伤害文字::事件_合并(float 数值, engine::Color 颜色) {
    // False leaves the text untouched and tells the caller that the hit still needs a number of
    // its own.
    if (gameObject().destroyed() || 年龄_ > 属性_合并时间 || !(颜色 == 属性_颜色)) return false;
    属性_伤害值 += 数值;
    显示();
    return true;
}

void Data_伤害文字::start() {
    显示();
    engine::Random& 随机 = scene().random();
    速度X = 随机.range(-1.0f, 1.0f);
    速度Y = 随机.range(2.0f, 4.0f);
    // Losing twice the starting speed per second, the text peaks after about half a second and is
    // back near its starting height after one, the default lifetime.
    速度Y下落 = 2 * 速度Y;
}

void Data_伤害文字::update() {
    const float 帧 = Manager_游戏管理器::判断_游戏帧时间();
    transform().translateWorld({速度X * 帧, 速度Y * 帧});
    速度Y -= 速度Y下落 * 帧;
    属性_生命周期 -= 帧;
    年龄_ += 帧;
    const float 缩小 = 帧 * 0.0075f;
    transform().setLocalScale(transform().localScale() - engine::Vec2(缩小, 缩小));
    if (属性_生命周期 <= 0) scene().destroy(&gameObject());
}

}  // namespace game
