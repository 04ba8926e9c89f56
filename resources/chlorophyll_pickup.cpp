#include "resources/chlorophyll_pickup.h"

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "resources/pickup_motion.h"

namespace game {

void Data_叶绿素::describe(engine::ClassBuilder<Data_叶绿素>& c) {
    using S = Data_叶绿素;
    c.field("属性_叶绿素类型", &S::属性_叶绿素类型);
    c.field("属性_叶绿素值", &S::属性_叶绿素值);
    c.field("图像_叶绿素核心", &S::图像_叶绿素核心);
    c.field("图像_叶绿素光芒", &S::图像_叶绿素光芒);
    c.field("速度_X速度", &S::速度_X速度);
    c.field("速度_Y速度", &S::速度_Y速度);
    c.field("位置_Y落点", &S::位置_Y落点);
    c.field("音效_收集", &S::音效_收集);
    c.method("事件_拾取", &S::事件_拾取);
}

void Data_叶绿素::update() {
    const float 步长 = Manager_游戏管理器::判断_游戏帧时间();
    拾取运动::转动光芒(图像_叶绿素光芒.get(), 步长);
    switch (属性_叶绿素类型) {
        case 类型_叶绿素类型::生产:
            更新_生产运动(步长);
            break;
        case 类型_叶绿素类型::天降:
            更新_天降运动(步长);
            break;
        case 类型_叶绿素类型::收集:
            更新_收集飞行(步长);
            break;
    }
}

void Data_叶绿素::更新_生产运动(float 步长) {
    if (拾取运动::移动并落地(transform(), 速度_X速度, 速度_Y速度, 位置_Y落点, 步长)) {
        速度_X速度 = 0;
        事件_拾取();
    }
    拾取运动::重力与阻力(速度_X速度, 速度_Y速度, 步长);
}

void Data_叶绿素::更新_天降运动(float 步长) {
    拾取运动::移动并落地(transform(), 速度_X速度, 速度_Y速度, 位置_Y落点, 步长);
}

// Unlike sun, the flight follows the game speed: paused, it hangs in mid-air.
void Data_叶绿素::更新_收集飞行(float 步长) {
    Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    const engine::Text* 计数器 = ui ? ui->UI_叶绿素显示.get() : nullptr;
    if (!计数器) {
        scene().destroy(&gameObject());
        return;
    }
    if (拾取运动::飞向(transform(), 拾取运动::计数器世界位置(*计数器), 4 * 步长)) scene().destroy(&gameObject());
}

void Data_叶绿素::事件_拾取() {
    if (属性_叶绿素类型 == 类型_叶绿素类型::收集) return;
    输出_随机音效(音效_收集, scene().random());
    属性_叶绿素类型 = 类型_叶绿素类型::收集;
    if (Manager_UI管理器* ui = Manager_UI管理器::GetManager.get()) {
        ui->属性_叶绿素 += 属性_叶绿素值;
        拾取运动::交给计数器(gameObject(), ui->UI_叶绿素显示.get(), 属性_叶绿素值, 图像_叶绿素核心.get(), 图像_叶绿素光芒.get());
    }
    拾取运动::关闭碰撞体(gameObject());
}

void Data_叶绿素::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (音效_收集.empty()) problems.push_back({"音效_收集", "needs at least one collect sound"});
}

}  // namespace game
