#include "behaviours/plants/pea_plant_frame.h"

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

// The pea warrior's; the shooter adds its planting state "redy".
constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"attack", 4, 动画计时::攻击},
    {"hit", 3, 动画计时::移动},
    {"bhit", 3, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 4, 动画计时::移动},
};

// Experience at which level i rises to i + 1.
constexpr float k升级经验[] = {300, 600, 1000, 1500};

}  // namespace

std::span<const 动画规格> 豌豆植物框架::动画表() const {
    return k动画表;
}

void 豌豆植物框架::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
}

void 豌豆植物框架::更新_等级更新() {
    Data_单位主属性& r = *记录();
    // A plant in its death earns no level from the hits of peas still flying.
    if (r.抗性_生命值 <= 0) {
        更新_徽章();
        return;
    }
    // Each check sees the one before: passing several thresholds in one frame
    // rises through all of them, with a sound and an effect each.
    for (int 级 = 0; 级 < 4; ++级) {
        if (r.经验_等级 != static_cast<float>(级) || r.经验_经验值 < k升级经验[级]) continue;
        r.经验_等级 = static_cast<float>(级 + 1);
        输出_随机音效(音效_升级, 随机());
        if (物体_升级) engine::instantiate(*物体_升级.get(), transform().position() + engine::Vec2{0, -0.25f}, 0);
    }
    更新_徽章();
}

void 豌豆植物框架::更新_徽章() {
    engine::SpriteRenderer* 徽章 = Data_等级.get();
    if (!徽章) return;
    const float 级 = 记录()->经验_等级;
    engine::GameObject& o = 徽章->gameObject();
    if (o.activeSelf() != (级 != 0)) o.setActive(级 != 0);
    const engine::PictureRef* 图 = 级 == 1 ? &图像_1级 : 级 == 2 ? &图像_2级
                                                     : 级 == 3   ? &图像_3级
                                                     : 级 == 4   ? &图像_4级
                                                                 : nullptr;
    if (图 && 徽章->picture.name != 图->name) 徽章->picture = *图;
}

void 豌豆植物框架::更新_状态机() {
    状态_站立攻击(记录()->动画_当前动画 == "stand");
}

void 豌豆植物框架::更新_目标集判断() {
    Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!r || !m || r->攻击_间隔 < r->攻击_间隔上限 || r->判断_行 == 0) return;
    // The first passing unit of the row's list, not the nearest.
    m->判断_行索引().遍历(*m, r->判断_行, r->判断_阵营, 判断_扫描范围(), [r, this](Data_单位主属性& d) {
        if (!判断_目标判断(d)) return false;
        r->判断_当前目标 = &d;
        return true;
    });
}

// An enemy ahead within range.
扫描范围 豌豆植物框架::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    return 判断_前方范围(r.攻击_范围 * r.属性_尺寸);
}

bool 豌豆植物框架::判断_目标判断(const Data_单位主属性& data) const {
    const Data_单位主属性& r = *记录();
    if (!(data.抗性_生命值 > 0) || data.判断_阵营 == r.判断_阵营) return false;
    if (data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_远程) return false;
    if (data.判断_碰撞类型 != 单位_碰撞类型::地面 && data.判断_碰撞类型 != 单位_碰撞类型::低空) return false;
    if (!判断_在前方(data)) return false;
    if (判断_边距(data) > r.攻击_范围 * r.属性_尺寸) return false;
    return data.判断_行 == r.判断_行;
}

const 帧事件表& 豌豆植物框架::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &豌豆植物框架::攻击_发射, {"attack"}},
                                                   {"REDY_END", &豌豆植物框架::响应_种下完成, {"redy"}},
                                               });
    return 表;
}

void 豌豆植物框架::攻击_发射() {
    Data_单位主属性& r = *记录();
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    输出_随机音效(音效_攻击, 随机());
    const 子弹选择 选 = 判断_子弹();
    Data_子弹主属性* P = 发射_实例化(*选.模板);
    if (!P) return;
    P->判断_主人 = &r;
    // One factor per shot, shared by force and knockback.
    const float k = 随机().range(0.5f, 3.0f);
    发射_填写直线(*P, k, 选.倍率, 选.速度, 0.75f);
}

void 豌豆植物框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    检查子弹模板(物体_子弹, "物体_子弹", problems);
}

}  // namespace game
