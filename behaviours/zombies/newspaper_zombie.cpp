/*
 * Runs a biting unit with a calm and an enraged set of animations and a one-way change between
 * them. The gear step of the shared health update reaches 防具_破碎, which calls 愤怒 and starts "fn";
 * "FN_END" then puts the unit in "stand_fn". From there 判断_形态 reads the form from the name of the
 * current animation, so no separate form variable has to be kept in step. 状态_愤怒 guards against a
 * second change and picks the pose after a bite.
 */
#include "behaviours/zombies/newspaper_zombie.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"walk", 1, 动画计时::移动},
    {"attack", 1, 动画计时::攻击},
    {"fn", 1, 动画计时::移动},
    {"stand_fn", 1, 动画计时::移动},
    {"walk_fn", 1, 动画计时::移动},
    {"attack_fn", 1, 动画计时::攻击, 1.9f, 2.0f},  // a rage bite plays about twice as fast
    {"death", 1, 动画计时::移动},
};

constexpr std::string_view k断臂槽位[] = {"右小胳膊", "右手", "报纸右手"};
constexpr std::string_view k头部槽位[] = {"右眼", "右眼珠", "左眼", "左眼珠", "嘴", "头窝", "头发", "眼镜"};

}  // namespace

void AI_读报僵尸::describe(engine::ClassBuilder<AI_读报僵尸>& c) {
    c.field("音效_攻击", &AI_读报僵尸::音效_攻击);
    c.field("音效_断肢", &AI_读报僵尸::音效_断肢);
    c.field("音效_报纸", &AI_读报僵尸::音效_报纸);
    c.field("音效_倒地", &AI_读报僵尸::音效_倒地);
    c.field("音效_愤怒", &AI_读报僵尸::音效_愤怒);
    c.field("状态_愤怒", &AI_读报僵尸::状态_愤怒);
    c.field("物体_断肢_胳膊", &AI_读报僵尸::物体_断肢_胳膊);
    c.field("物体_断肢_头部", &AI_读报僵尸::物体_断肢_头部);
    c.field("物体_断肢_眼镜", &AI_读报僵尸::物体_断肢_眼镜);
    c.field("物体_报纸", &AI_读报僵尸::物体_报纸);
}

std::span<const 动画规格> AI_读报僵尸::动画表() const {
    return k动画表;
}

// "ATTACK" is listed again because the shared entry is tied to "attack" alone, and the enraged
// bite plays "attack_fn".
const 帧事件表& AI_读报僵尸::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &AI_读报僵尸::响应_攻击, {"attack", "attack_fn"}},
                                                   {"ATTACK_END", &AI_读报僵尸::响应_攻击结束, {"attack", "attack_fn"}},
                                                   {"FN", &AI_读报僵尸::响应_愤怒音效, {"fn"}},
                                                   {"FN_END", &AI_读报僵尸::响应_愤怒结束, {"fn"}},
                                               });
    return 表;
}

std::span<const std::string_view> AI_读报僵尸::判断_断臂槽位() const {
    return k断臂槽位;
}

std::span<const std::string_view> AI_读报僵尸::判断_头部槽位() const {
    return k头部槽位;
}

std::optional<僵尸框架::防具外观> AI_读报僵尸::判断_防具外观(const std::string& 防具) const {
    // Without a look the gear step ends early and never reaches 防具_破碎, so a unit with no gear name
    // never gets enraged that way.
    if (防具.empty()) return std::nullopt;
    return 防具外观{"报纸", 0};
}

void AI_读报僵尸::生命_断头() {
    Data_单位主属性& r = *记录();
    // The head shows its stump on every corpse frame, not only when it falls.
    if (r.抗性_生命值 <= r.抗性_生命值_尸体) {
        设置槽("头部", 1);
        for (std::string_view 槽 : 判断_头部槽位()) 设置槽(槽, -1);
    }
    // Read before the shared step: a change from 1 to 2 across the call means the head fell just
    // now, so the glasses are thrown once.
    const int 之前 = r.抗性_生命值_状态;
    僵尸框架::生命_断头();
    if (之前 == 1 && r.抗性_生命值_状态 == 2 && r.状态_初始化) 生成_断肢(物体_断肢_眼镜, r.判断_高度 + r.判断_身高 + 0.2f);
}

void AI_读报僵尸::防具_破碎(std::string_view 槽) {
    Data_单位主属性& r = *记录();
    设置槽(槽, -1);
    // Once per unit: a gear stage or gear health rewritten later (a sandbox
    // edit) must not multiply the statistics again.
    if (状态_愤怒) return;
    // Comes before the initialisation check, so a unit set up with its paper already gone is
    // enraged too, but without the sound and the thrown paper. Beheading also leads here, because
    // 生命_断头 sets the gear health to 0.
    愤怒();
    if (!r.状态_初始化) return;
    输出_随机音效(音效_报纸, 随机());
    if (!物体_报纸) return;
    const engine::Vec2 p = transform().position();
    if (engine::GameObject* o = engine::instantiate(*物体_报纸.get(), {p.x + 0.25f * r.移动_当前方向, p.y + r.移动_高度}, 0)) o->transform().setLocalScale({r.移动_当前方向, 1});
}

void AI_读报僵尸::愤怒() {
    Data_单位主属性& r = *记录();
    状态_愤怒 = true;
    切换状态("fn");
    // 状态_站立 compares the timer with this limit. 攻击_出手 still resets the timer to between -0.1 and
    // 0.1, so a negative start has to climb back to 0 first.
    r.攻击_间隔上限 = 0;
    // These change the record in place: a damage of 100 becomes 125, and a second pass would make
    // it 156.25.
    r.攻击_伤害 *= 1.25f;
    r.攻击_力度 *= 6;
    r.攻击_击退 *= 3;
}

const AI_读报僵尸::形态& AI_读报僵尸::判断_形态() const {
    static const 形态 平静{"stand", "walk", "attack", 1};
    static const 形态 愤怒{"stand_fn", "walk_fn", "attack_fn", 10};
    const std::string& s = 记录()->动画_当前动画;
    // Other animations, such as "fn" and "death", fall back to the calm form. They match none of
    // its three names, so 更新_状态机 leaves them to run.
    return s == 愤怒.站 || s == 愤怒.走 || s == 愤怒.咬 ? 愤怒 : 平静;
}

void AI_读报僵尸::更新_状态机() {
    Data_单位主属性& r = *记录();
    r.移动_当前速度 = 0;
    const 形态& f = 判断_形态();
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == f.站) {
        状态_站立(f.走, f.咬);
    } else if (状态 == f.走) {
        if (r.判断_当前目标.get()) {
            切换状态(f.站);
            return;
        }
        // A speed per second here, unlike the common zombie's distance per frame.
        r.移动_当前速度 = f.速度倍数 * r.移动_移动速度 * r.属性_尺寸 * r.状态_全局动画 * r.状态_移动动画;
        行走(r.移动_当前速度 * 帧时间());
    } else if (状态 == f.咬) {
        状态_啃咬中(f.站);
    }
}

void AI_读报僵尸::事件响应_伤害(const 伤害参数&) {}

void AI_读报僵尸::响应_愤怒音效() {
    输出_随机音效(音效_愤怒, 随机());
}

void AI_读报僵尸::响应_愤怒结束() {
    记录()->动画_当前动画 = "stand_fn";
}

void AI_读报僵尸::响应_攻击结束() {
    // Goes by the flag and not by the animation that ended, so a calm bite that ends after the
    // paper tore still leads to the enraged stand.
    记录()->动画_当前动画 = 状态_愤怒 ? "stand_fn" : "stand";
}

void AI_读报僵尸::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    僵尸框架::checkTemplate(problems);
    检查断肢模板(物体_断肢_眼镜, "物体_断肢_眼镜", "severed-glasses", problems);
    if (!物体_报纸) problems.push_back({"物体_报纸", "not set: the torn paper is thrown away in battle"});
}

}  // namespace game
