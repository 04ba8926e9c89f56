#pragma once

#include "combat/sound_list.h"
#include "platform/core/component.h"
#include "platform/data/template_check.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class Manager_UI管理器;

// What sun and chlorophyll pickups share: thrown up by a producer or fallen
// from the sky, collected by the pointer (or by itself when a produced one
// lands), then flying to its counter; the value reaches the purse at the
// moment of pick-up. A kind names its currency: its state and value fields,
// its pictures, its counter and purse, and whether its flight follows the
// game speed.
//
// No field table of its own: a class's table starts with its base's fields,
// and each kind's fields start with its own state and value, so each kind
// declares all of them in its describe(), these members included.
class 拾取物框架 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(拾取物框架, engine::Component)
public:
    float 速度_X速度 = 0;  // world units per second of battle time
    float 速度_Y速度 = 0;  // up is positive
    float 位置_Y落点 = 0;
    音效列表 音效_收集;

    // Adds the value to the purse and starts the flight. Only a pickup not
    // already being collected is picked up: two of its volumes under the
    // pointer, or landing and pointer in one frame, add the value once.
    void 事件_拾取();

    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // The kinds' state enums share these values.
    enum class 拾取状态 { 生产 = 0,
                          天降 = 1,
                          收集 = 2 };
    virtual 拾取状态 判断_状态() const = 0;
    virtual void 状态_收集() = 0;
    virtual int 判断_值() const = 0;
    virtual engine::SpriteRenderer* 判断_核心() const = 0;
    virtual engine::SpriteRenderer* 判断_光芒() const = 0;  // may be absent: then nothing turns
    virtual const engine::Text* 判断_计数器(const Manager_UI管理器& ui) const = 0;
    virtual void 入账(Manager_UI管理器& ui, int 值) const = 0;
    // Whether the flight to the counter stops while the battle is paused.
    virtual bool 判断_飞行随游戏速度() const = 0;

private:
    void 更新_生产运动(float 步长);
    void 更新_天降运动(float 步长);
    void 更新_收集飞行(float 步长);
};

}  // namespace game
