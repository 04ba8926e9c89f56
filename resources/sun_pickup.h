#pragma once

#include "platform/core/ref.h"
#include "resources/pickup_frame.h"
#include "resources/pickup_kind.h"

namespace game {

// A sun pickup, the first currency: feeds the purse's sun and flies to the
// sun counter, on through a pause (its flight ignores the game speed).
class Data_阳光 : public 拾取物框架 {
    ENGINE_COMPONENT(Data_阳光, 拾取物框架)
public:
    static void describe(engine::ClassBuilder<Data_阳光>& c);

    类型_阳光类型 属性_阳光类型 = 类型_阳光类型::生产;
    int 属性_阳光值 = 0;
    engine::Ref<engine::SpriteRenderer> 图像_阳光核心;
    engine::Ref<engine::SpriteRenderer> 图像_阳光光芒;  // may be absent: then nothing turns

protected:
    拾取状态 判断_状态() const override { return static_cast<拾取状态>(属性_阳光类型); }
    void 状态_收集() override { 属性_阳光类型 = 类型_阳光类型::收集; }
    int 判断_值() const override { return 属性_阳光值; }
    engine::SpriteRenderer* 判断_核心() const override { return 图像_阳光核心.get(); }
    engine::SpriteRenderer* 判断_光芒() const override { return 图像_阳光光芒.get(); }
    const engine::Text* 判断_计数器(const Manager_UI管理器& ui) const override;
    void 入账(Manager_UI管理器& ui, int 值) const override;
    bool 判断_飞行随游戏速度() const override { return false; }
};

}  // namespace game
