/*
 * Runs a pickup frame by frame, with the motion chosen by its state. Collecting, whether called
 * from outside or by a produced pickup on landing, credits the purse at once. The flight that
 * follows only moves the object to its counter and then destroys it.
 */
#include "resources/pickup_frame.h"

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "resources/pickup_motion.h"

namespace game {

void 拾取物框架::update() {
    const float 步长 = Manager_游戏管理器::判断_游戏帧时间();
    拾取运动::转动光芒(判断_光芒(), 步长);
    switch (判断_状态()) {
        case 拾取状态::生产:
            更新_生产运动(步长);
            break;
        case 拾取状态::天降:
            更新_天降运动(步长);
            break;
        case 拾取状态::收集:
            更新_收集飞行(判断_飞行随游戏速度() ? 步长 : scene().time().deltaTime);
            break;
    }
}

void 拾取物框架::更新_生产运动(float 步长) {
    if (拾取运动::移动并落地(transform(), 速度_X速度, 速度_Y速度, 位置_Y落点, 步长)) {
        速度_X速度 = 0;
        事件_拾取();
    }
    拾取运动::重力与阻力(速度_X速度, 速度_Y速度, 步长);
}

void 拾取物框架::更新_天降运动(float 步长) {
    // The landing result is not used: a fallen pickup is put back on its landing y each frame and
    // waits there to be collected.
    拾取运动::移动并落地(transform(), 速度_X速度, 速度_Y速度, 位置_Y落点, 步长);
}

void 拾取物框架::更新_收集飞行(float 步长) {
    Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    const engine::Text* 计数器 = ui ? 判断_计数器(*ui) : nullptr;
    if (!计数器) {
        scene().destroy(&gameObject());
        return;
    }
    // The step is a share of the distance left, so the flight slows near the counter: at 0.02 s it
    // covers 8%, or 0.8 of 10 units.
    if (拾取运动::飞向(transform(), 拾取运动::计数器世界位置(*计数器), 4 * 步长)) scene().destroy(&gameObject());
}

void 拾取物框架::事件_拾取() {
    if (判断_状态() == 拾取状态::收集) return;
    输出_随机音效(音效_收集, scene().random());
    // Must come before the crediting below: the test at the top then turns away a second call.
    状态_收集();
    if (Manager_UI管理器* ui = Manager_UI管理器::GetManager.get()) {
        入账(*ui, 判断_值());
        拾取运动::交给计数器(gameObject(), 判断_计数器(*ui), 判断_值(), 判断_核心(), 判断_光芒());
    }
    拾取运动::关闭碰撞体(gameObject());
}

void 拾取物框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (音效_收集.empty()) problems.push_back({"音效_收集", "needs at least one collect sound"});
}

}  // namespace game
