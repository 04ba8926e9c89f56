/*
 * Runs a unit's behaviour on top of its record. start() prepares the parts and runs one frame at
 * once; update() then repeats the same ordered steps. A state is a name in the record's 动画_当前动画:
 * the state step, damage and skeleton events write it, and the animation step starts a clip when
 * it differs from 动画_播放动画. Frame events raised by that clip come back through the event table and
 * move the state on. The target scan runs outside this path and leaves its pick in the record,
 * where the next state step tests it again.
 */
#include "behaviours/behaviour_frame.h"

#include <cmath>
#include <limits>

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/melee_hit_box.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_group.h"
#include "presentation/draw_order.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

// The record names its skeleton either by the skeleton's object or by the
// component itself; both read the same path from data.
[[maybe_unused]] engine::SkeletonAnimation* 骨骼组件(const engine::ObjectRef& r) {
    engine::GameObject* o = r.get();
    return o ? o->getComponent<engine::SkeletonAnimation>() : nullptr;
}
[[maybe_unused]] engine::SkeletonAnimation* 骨骼组件(const engine::Ref<engine::SkeletonAnimation>& r) {
    return r.get();
}

}  // namespace

void 行为框架::describe(engine::ClassBuilder<行为框架>& c) {
    c.field("Data_主属性", &行为框架::Data_主属性);
    c.method("更新_生命值更新", &行为框架::更新_生命值更新);
    c.method("更新_状态更新", &行为框架::更新_状态更新);
    c.method("更新_动画更新", &行为框架::更新_动画更新);
    c.method("更新_层更新", &行为框架::更新_层更新);
    c.method("更新_目标集判断", &行为框架::更新_目标集判断);
    c.method("事件响应_伤害", &行为框架::事件响应_伤害);
}

Data_单位主属性* 行为框架::记录() const {
    return Data_主属性.get();
}

engine::SkeletonAnimation* 行为框架::骨骼() const {
    // The cache is empty until 缓存部件() has run, so earlier calls fall through to the record.
    if (engine::SkeletonAnimation* s = 骨骼_.get()) return s;
    const Data_单位主属性* r = 记录();
    return r ? 骨骼组件(r->Data_Arm) : nullptr;
}

const engine::SkeletonData* 行为框架::骨骼数据() const {
    const Data_单位主属性* r = 记录();
    const engine::SkeletonAnimation* s = r ? 骨骼组件(r->Data_Arm) : nullptr;
    return s ? s->skeleton.get() : nullptr;
}

void 行为框架::缓存部件() {
    骨骼_ = 骨骼();
    engine::SkeletonAnimation* s = 骨骼_.get();
    // The sorting group is looked up on the skeleton's object at this point only; if it is absent
    // now, 更新_层更新() does nothing afterwards.
    排序组_ = s ? s->gameObject().getComponent<engine::SortingGroup>() : nullptr;
}

std::string 行为框架::判断_种下状态() const {
    // A scene without a battle UI manager counts as no sandbox.
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    // The conditional binds last, so either test alone gives "stand".
    return 记录()->状态_初始化 || (ui && ui->沙盒_沙盒模式) ? "stand" : "redy";
}

float 行为框架::帧时间() {
    return Manager_游戏管理器::判断_游戏帧时间();
}

engine::Random& 行为框架::随机() const {
    return scene().random();
}

float 行为框架::位置x() const {
    return transform().position().x;
}

// A melee hit box meets the other camp's bodies: its layer follows the
// owner's camp, which the sandbox may have changed from the template's.
void 行为框架::设置近战碰撞层(engine::Transform& t, Data_单位主属性& r) {
    for (engine::Transform* 子 : t.children()) {
        // The owner test leaves alone hit boxes that name another record, such as those of a unit
        // nested below this one.
        if (const auto* h = 子->gameObject().getComponent<Data_近战碰撞主属性>(); h && h->Data_主属性.get() == &r) 输出::输出_阵营_近战碰撞(子, r.判断_阵营);
        设置近战碰撞层(*子, r);
    }
}

void 行为框架::start() {
    Data_单位主属性* r = 记录();
    if (!r) return;
    缓存部件();
    设置近战碰撞层(transform(), *r);
    if (判断_有扫描())
        if (Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get()) m->检测单位_安排扫描(*this);
    // The state must be set before 更新_一帧() below, which already plays its animation.
    r->动画_当前动画 = 判断_初始状态();
    if (engine::SkeletonAnimation* s = 骨骼()) {
        // The listener holds a reference instead of a bare this, so an event that arrives after
        // the behaviour is gone finds null and is dropped.
        const engine::Ref<行为框架> 自身(this);
        s->addEventListener([自身](const std::string& 事件, const std::string&) {
            if (行为框架* b = 自身.get()) b->响应_事件响应("frameEvent", 事件);
        });
    }
    更新_一帧();
    // Set last, because 判断_种下状态() reads it as "started before"; set any earlier than the first
    // state, it would turn "redy" into "stand".
    r->状态_初始化 = true;
}

void 行为框架::update() {
    更新_一帧();
}

void 行为框架::更新_一帧() {
    if (!记录()) return;
    更新_生命值更新();
    更新_额外步骤();
    更新_状态更新();
    更新_动画更新();
    更新_层更新();
}

void 行为框架::更新_状态更新() {
    if (!记录()) return;
    状态_开头();
    更新_状态机();
}

void 行为框架::状态_开头() {
    Data_单位主属性& r = *记录();
    // The facing is reset on each state update, so a turn made for one strike does not outlast it
    // unless it is made again.
    r.移动_当前方向 = r.移动_前进方向;
    // The timer may overshoot its limit by one step and then stops: with a limit of 1.5, 1.49 plus
    // 0.02 stays at 1.51. Readers must therefore compare with >=, not ==.
    if (r.攻击_间隔 < r.攻击_间隔上限 && (判断_晕厥时计时() || r.状态_晕厥 <= 0)) r.攻击_间隔 += 帧时间() * r.状态_全局动画 * r.状态_攻击动画;
    if (const Data_单位主属性* t = r.判断_当前目标.get(); t && !判断_目标判断(*t)) r.判断_当前目标.reset();
    if (判断_有晕厥状态()) 状态_晕厥();
}

void 行为框架::状态_晕厥() {
    Data_单位主属性& r = *记录();
    std::string& 状态 = r.动画_当前动画;
    // The state is assigned without 切换状态(), so "yj" starts once and is not restarted on every
    // stunned frame.
    if (r.状态_晕厥 > 0) {
        if (!判断_晕厥不打断(状态)) 状态 = "yj";
    } else if (状态 == "yj") {
        状态 = "stand";
    }
}

void 行为框架::切换状态(std::string_view 状态) {
    Data_单位主属性& r = *记录();
    r.动画_当前动画 = 状态;
    // An empty played name differs from the new state, so the next animation step starts the clip
    // again and draws a new variant.
    r.动画_播放动画.clear();
}

void 行为框架::更新_动画更新() {
    if (!记录()) return;
    动画_缩放与高度();
    动画_播放当前状态();
    动画_速度();
}

void 行为框架::动画_缩放与高度() {
    Data_单位主属性& r = *记录();
    // The direction's sign mirrors the unit: size 1.5 with direction -1 gives a scale of {-1.5,
    // 1.5}.
    if (!判断_保持朝向()) r.transform().setLocalScale({r.属性_尺寸 * r.移动_当前方向, r.属性_尺寸});
    if (engine::SkeletonAnimation* s = 骨骼()) s->transform().setLocalPosition({0, r.移动_高度});
}

const 动画规格* 行为框架::查找规格(std::string_view 状态) const {
    for (const 动画规格& g : 动画表())
        if (g.状态 == 状态) return &g;
    return nullptr;
}

void 行为框架::动画_播放当前状态() {
    Data_单位主属性& r = *记录();
    if (r.动画_当前动画 == r.动画_播放动画) return;
    r.动画_播放动画 = r.动画_当前动画;
    播放规格_ = 查找规格(r.动画_播放动画);
    // A state missing from the table counts as one variant and still plays its name with 0
    // appended. "attack" with two variants plays "attack0" or "attack1".
    const int n = 播放规格_ ? 播放规格_->变体数 : 1;
    // One variant draws nothing, so adding a state's variants later does not
    // shift every other random draw of a seeded run.
    const int 变体 = n > 1 ? 随机().range(0, n) : 0;
    if (engine::SkeletonAnimation* s = 骨骼()) s->fadeIn(0, r.动画_播放动画 + std::to_string(变体));
}

void 行为框架::动画_速度() {
    Data_单位主属性& r = *记录();
    // The cached entry is checked by name in case the played name has changed since the lookup.
    if (!播放规格_ || 播放规格_->状态 != r.动画_播放动画) 播放规格_ = 查找规格(r.动画_播放动画);
    if (!播放规格_ || 播放规格_->计时 == 动画计时::不变) return;
    engine::SkeletonAnimation* s = 骨骼();
    if (!s) return;
    const float 速度 = 播放规格_->计时 == 动画计时::攻击 ? r.状态_攻击动画 : r.状态_移动动画;
    // With global speed 1, state speed 0.5, game speed 2 and a draw of 1.2 the scale is 1.2. The
    // draw takes a random number every frame, so an added early return shifts a seeded run.
    s->timeScale = r.状态_全局动画 * 速度 * Manager_游戏管理器::判断_游戏速度() * 随机().range(播放规格_->随机下限, 播放规格_->随机上限);
}

void 行为框架::更新_层更新() {
    engine::SortingGroup* g = 排序组_.get();
    if (!g) return;
    g->sortingOrder = 判断_绘制顺序(transform().position().y);
}

void 行为框架::更新_目标集判断() {
    Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    // A unit in row 0 does not scan. A scan that passes nobody leaves the old target in place;
    // dropping it is the job of 状态_开头().
    if (!r || !m || r->判断_行 == 0) return;
    // Every passing entry becomes the target; the test only passes one that is
    // strictly nearer, so the scan ends on the nearest (the first of equals).
    m->判断_行索引().遍历(*m, r->判断_行, r->判断_阵营, 判断_扫描范围(), [r, this](Data_单位主属性& d) {
        // The assignment feeds the next test: at edge distances 5, 3 and 4 with no target yet, 5
        // is taken, 3 replaces it and 4 fails.
        if (判断_目标判断(d)) r->判断_当前目标 = &d;
        return false;
    });
}

bool 行为框架::判断_在前方(const Data_单位主属性& U) const {
    const float 己 = 位置x(), 敌 = U.transform().position().x;
    // A unit at exactly the same x counts as ahead whichever way this one faces.
    return 记录()->移动_当前方向 > 0 ? 敌 >= 己 : 敌 <= 己;
}

float 行为框架::判断_边距(const Data_单位主属性& U) const {
    // From x 2 to a unit at x 5 with half-width 0.5 and size 2 this is 3 - 1 = 2. It goes negative
    // once the own position lies inside the other's width.
    return std::fabs(位置x() - U.transform().position().x) - U.判断_碰撞范围 * U.属性_尺寸;
}

bool 行为框架::判断_近战可及(const Data_单位主属性& data, float 范围倍数) const {
    const Data_单位主属性& r = *记录();
    // Written as a negated > so that a NaN health fails as well.
    if (!(data.抗性_生命值 > 0)) return false;
    if (data.判断_阵营 == r.判断_阵营 || data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_近战) return false;
    const 单位_碰撞类型 t = data.判断_碰撞类型;
    if (t != 单位_碰撞类型::地面 && t != 单位_碰撞类型::低矮 && t != 单位_碰撞类型::低空) return false;
    if (!判断_在前方(data)) return false;
    // The target's size is already in the edge distance, so only the own size scales the reach:
    // 攻击_范围 1.2 at size 1.5 reaches 1.8.
    if (判断_边距(data) > 范围倍数 * r.攻击_范围 * r.属性_尺寸) return false;
    return data.判断_行 == r.判断_行;
}

bool 行为框架::判断_近战目标(const Data_单位主属性& data) const {
    if (!判断_近战可及(data)) return false;
    const Data_单位主属性* 当前 = 记录()->判断_当前目标.get();
    // The current target must pass without being nearer than itself, or 状态_开头() would drop it on
    // the next frame.
    if (!当前 || 当前 == &data) return true;
    return 判断_边距(data) < 判断_边距(*当前);
}

扫描范围 行为框架::判断_前方范围(float 距离) const {
    const float x = 位置x();
    // The lower bound comes first in both cases: from x 3 with 距离 2 the range is 3 to 5, or 1 to 3
    // when facing the other way.
    if (记录()->移动_当前方向 > 0) return {x, x + 距离, true};
    return {x - 距离, x, true};
}

void 行为框架::响应_事件响应(const std::string& 类型, const std::string& 事件) {
    if (类型 != "frameEvent" || !记录() || gameObject().destroyed()) return;
    // 帧事件() is virtual, so the kind's own table is searched. m points at a member pointer, hence
    // the double dereference.
    if (const 帧事件表::方法* m = 帧事件().查找(事件)) (this->**m)();
}

const 帧事件表& 行为框架::帧事件() const {
    static const 帧事件表 表(nullptr, {
                                          {"DEATH", &行为框架::响应_死亡, {"death"}},
                                          {"HIT_END", &行为框架::响应_回到站立, {"hit", "bhit"}},
                                          {"ATTACK_END", &行为框架::响应_回到站立, {"attack"}},
                                      });
    return 表;
}

void 行为框架::响应_回到站立() {
    记录()->动画_当前动画 = "stand";
}

void 行为框架::销毁自身() {
    scene().destroy(&gameObject());
}

void 行为框架::状态_站立攻击(bool 站立中) {
    Data_单位主属性& r = *记录();
    if (站立中) {
        // The timer is not emptied here. AI_竹笋炮手, for one, resets it when the shot leaves, so an
        // attack broken off before that can start again at once.
        if (r.判断_当前目标.get() && r.攻击_间隔 >= r.攻击_间隔上限) 切换状态("attack");
    } else if (r.动画_当前动画 == "attack") {
        if (r.状态_无法攻击) 切换状态("stand");
    }
}

Data_子弹主属性* 行为框架::发射_实例化(const engine::TemplateRef& 模板, float 前移) {
    if (!模板) return nullptr;
    const Data_单位主属性& r = *记录();
    // The offset follows the facing: direction -1 with 前移 0.75 starts the shot 0.75 to the left.
    engine::GameObject* o = engine::instantiate(*模板.get(), transform().position() + engine::Vec2{r.移动_当前方向 * 前移, 0}, 0);
    if (!o) return nullptr;
    Data_子弹主属性* P = o->getComponent<Data_子弹主属性>();
    if (!P) {
        // Refused when the data loads; never leave an unfilled object behind.
        scene().destroy(o);
        return nullptr;
    }
    P->判断_阵营 = r.判断_阵营;
    输出::输出_阵营_子弹(P, r.判断_阵营);
    return P;
}

void 行为框架::发射_填写直线(Data_子弹主属性& P, float 随机, float 倍率, float 速度, float 高度) const {
    const Data_单位主属性& r = *记录();
    const float 方向 = r.移动_当前方向;
    // Bonuses are added before the modifier: (20 + 5) × 1.2 = 30. Neither 随机 nor 倍率 touches
    // damage.
    P.攻击_伤害 = (r.攻击_伤害 + r.状态_附加_攻击伤害) * r.状态_修正_攻击伤害;
    P.攻击_力度 = r.攻击_力度 * 随机 * 倍率;
    P.攻击_击退 = r.攻击_击退 * 随机 * 倍率;
    // 倍率 scales the unit's own share but not the added bonus: 2 × 0.3 + 0.1 = 0.7, before the
    // modifier.
    P.攻击_破甲比例 = (倍率 * r.攻击_破甲比例 + r.状态_附加_破甲比例) * r.状态_修正_破甲比例;
    P.攻击_防具穿透 = r.攻击_防具穿透 * r.状态_修正_防具穿透;
    P.抗性_生命值_上限 = 1;
    P.抗性_生命值 = 1;
    P.判断_行 = r.判断_行;
    P.移动_移动方向 = {方向, 0};
    P.移动_移动速度 = 速度;
    P.判断_高度 = 高度;
    P.碰撞_碰撞箱上位置 = P.transform().position().x;
    // This replaces the template's scale; the shooter's size is not carried over.
    P.transform().setLocalScale({方向, 1});
}

// The root is what counts, because 发射_实例化() looks for the record on the instantiated object
// itself.
void 行为框架::检查子弹模板(const engine::TemplateRef& t, const char* 字段, std::vector<engine::TemplateProblem>& problems) {
    if (!t)
        problems.push_back({字段, "not set: the shooter fires this projectile template"});
    else if (!engine::nodeHasComponent(t->root, Data_子弹主属性::staticClass().name()))
        problems.push_back({字段, "template '" + t->name + "' has no Data_子弹主属性 on its root object"});
}

void 行为框架::事件响应_伤害(const 伤害参数& A) {
    Data_单位主属性* r = 记录();
    if (!r) return;
    float 力度 = A.力度;
    if (r->抗性_防具_生命值 > 0) {
        // Gear that still holds absorbs force before the flinch tests: 12 against gear of 5 leaves
        // 7.
        力度 -= r->抗性_防具_力度;
        if (A.伤害类型_属性类型 == 伤害_属性类型::物理)
            if (const 音效列表* 列表 = 防具音效()) 输出_随机音效(*列表, 随机());
    }
    // A dying unit does not flinch: a flinch would restart its death animation,
    // and a stream of hits would keep the corpse from ever reaching "DEATH".
    if (r->动画_当前动画 == "death") return;
    // Both tests run in turn. With a resistance of 3, force 5 gives "hit" and force 7 ends in
    // "bhit". A weaker hit does not cut a running "bhit" short, while another strong one restarts
    // it.
    if (力度 > r->抗性_力度 && r->动画_当前动画 != "bhit") 切换状态("hit");
    if (力度 > 2 * r->抗性_力度) 切换状态("bhit");
}

void 行为框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    const Data_单位主属性* r = 记录();
    // Each missing link ends the check, since the later tests read through it.
    if (!r) {
        problems.push_back({"Data_主属性", "not set: the behaviour needs the unit record of its object"});
        return;
    }
    const engine::SkeletonAnimation* s = 骨骼组件(r->Data_Arm);
    if (!s) {
        problems.push_back({"Data_主属性", "the unit record's Data_Arm names no object with a SkeletonAnimation"});
        return;
    }
    // The unit record writes its tints (hurt flash, glows, herbicide) to a
    // material child of the skeleton's object; the drawing reads them there.
    bool 有材质 = false;
    for (const engine::Transform* 子 : s->transform().children()) 有材质 |= 子->gameObject().getComponent<engine::MeshRenderer>() != nullptr;
    if (!有材质) problems.push_back({"Data_主属性", "the unit's skeleton object '" + s->gameObject().name() + "' has no child with a MeshRenderer: its tints (the hurt flash among them) would never show"});
    const engine::SkeletonData* d = s->skeleton.get();
    if (!d) {
        problems.push_back({"Data_主属性", "the unit's SkeletonAnimation has no skeleton"});
        return;
    }
    检查骨骼(*d, problems);
}

// Every variant of every state the behaviour plays exists; every event the
// table demands of a state is raised by each of its variants; and nothing a
// played animation raises is unknown to the table (a misspelt name would
// leave the unit in that state for ever).
void 行为框架::检查骨骼(const engine::SkeletonData& d, std::vector<engine::TemplateProblem>& problems) const {
    const 帧事件表& 表 = 帧事件();
    const std::string 类 = classInfo().name();
    for (const 动画规格& g : 动画表())
        for (int i = 0; i < g.变体数; ++i) {
            const std::string 名 = std::string(g.状态) + std::to_string(i);
            const int a = d.findAnimation(名);
            if (a < 0) {
                problems.push_back({"", "skeleton '" + d.name + "' has no animation '" + 名 + "' (state \"" + std::string(g.状态) + "\" plays variants 0.." + std::to_string(g.变体数 - 1) + ")"});
                continue;
            }
            const engine::AnimationData& anim = d.animations[static_cast<size_t>(a)];
            auto raises = [&](std::string_view e) {
                for (const engine::EventData& x : anim.events)
                    if (x.type == engine::EventType::Frame && x.name == e) return true;
                return false;
            };
            // For a state with two variants, such as "attack" in AI_竹笋炮手, both "attack0" and
            // "attack1" must raise "ATTACK" and "ATTACK_END"; one lacking the latter could leave
            // the unit attacking.
            for (const 帧事件表::项& e : 表.全部())
                for (std::string_view s : e.状态)
                    if (s == g.状态 && !raises(e.事件)) problems.push_back({"", "skeleton '" + d.name + "': animation '" + 名 + "' never raises \"" + std::string(e.事件) + "\", which " + 类 + " needs in state \"" + std::string(s) + "\""});
            for (const engine::EventData& x : anim.events)
                if (x.type == engine::EventType::Frame && !表.查找(x.name)) problems.push_back({"", "skeleton '" + d.name + "': animation '" + 名 + "' raises \"" + x.name + "\", which " + 类 + " does not handle"});
        }
}

}  // namespace game
