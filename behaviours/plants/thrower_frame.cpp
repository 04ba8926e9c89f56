#include "behaviours/plants/thrower_frame.h"

#include <algorithm>
#include <cmath>

#include "cards_ui/battle_ui_manager.h"
#include "combat/unit_record.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "projectiles/projectile_record.h"

namespace game {

std::string 投手框架::判断_初始状态() {
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    if (记录()->状态_初始化 || (ui && ui->沙盒_沙盒模式)) return "stand";
    return "redy";
}

void 投手框架::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
}

// The pea shooter's: throw when standing with a target and a full timer.
void 投手框架::更新_状态机() {
    状态_站立攻击(记录()->动画_当前动画 == "stand");
}

void 投手框架::更新_目标集判断() {
    const Data_单位主属性* r = 记录();
    if (!r || r->攻击_间隔 < r->攻击_间隔上限) return;
    行为框架::更新_目标集判断();
}

扫描范围 投手框架::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    return 判断_前方范围(r.攻击_范围 * r.属性_尺寸);
}

bool 投手框架::判断_可射击(const Data_单位主属性& U) const {
    const Data_单位主属性& r = *记录();
    if (U.判断_阵营 == r.判断_阵营 || U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_远程) return false;
    if (U.判断_碰撞类型 != 单位_碰撞类型::地面 && U.判断_碰撞类型 != 单位_碰撞类型::低空) return false;
    return 判断_在前方(U) && 判断_边距(U) <= r.攻击_范围 * r.属性_尺寸 && U.判断_行 == r.判断_行;
}

bool 投手框架::判断_目标判断(const Data_单位主属性& U) const {
    if (!(U.抗性_生命值 > U.抗性_生命值_尸体) || !判断_可射击(U)) return false;
    // Anything but an obstacle is preferred to an obstacle, then the nearer.
    const Data_单位主属性* C = 记录()->判断_当前目标.get();
    if (!C || C == &U) return true;
    if (U.判断_标签_障碍物 != C->判断_标签_障碍物) return !U.判断_标签_障碍物;
    return 判断_边距(U) < 判断_边距(*C);
}

const 帧事件表& 投手框架::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &投手框架::攻击_投掷, {"attack"}},
                                                   {"REDY_END", &投手框架::响应_种下完成, {"redy"}},
                                               });
    return 表;
}

void 投手框架::攻击_投掷() {
    Data_单位主属性& r = *记录();
    const float x = 位置x(), d = r.移动_当前方向;
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    输出_随机音效(音效_攻击, 随机());
    // From the plant itself: the arc starts at its height, not at a muzzle.
    Data_子弹主属性* P = 发射_实例化(物体_子弹, 0);
    if (!P) return;
    const float k = 随机().range(0.75f, 1.5f);
    const float 高度 = 判断_投掷高度();
    发射_填写直线(*P, k, 1, 0, 高度);
    // The lead is the target's 移动_当前速度 as its kind keeps it: the
    // distance of its last frame for the common and flag zombies (a small
    // lead), a speed per second for others (a second's walk ahead).
    float 落点 = x + d * 10;
    if (Data_单位主属性* T = r.判断_当前目标.get()) {
        落点 = T->transform().position().x + T->移动_当前方向 * T->移动_当前速度;
        P->判断_当前目标 = T;
    }
    // An aim behind the plant would come down at its mirror point in front:
    // it comes down on the plant's own line instead.
    落点 = d > 0 ? std::max(落点, x) : std::min(落点, x);
    const float s = 随机().range(0.7f, 1.0f);
    P->移动_Y速度 = 25 - 高度;
    P->移动_速度倍率 = s;
    P->移动_移动速度 = s * std::fabs(P->transform().position().x - 落点);
}

void 投手框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    检查子弹模板(物体_子弹, "物体_子弹", problems);
    if (音效_攻击.empty()) problems.push_back({"音效_攻击", "empty: one clip is played per throw"});
}

}  // namespace game
