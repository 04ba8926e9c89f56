/*
 * Runs a skill object from its "attack" animation: start hooks a listener to the skeleton and
 * plays it, and the frame events then drive the subclass's sound and attack handlers until "DEATH"
 * destroys the object. Meanwhile the trigger callbacks maintain 判断_当前目标集, which the subclass scans
 * when it attacks. Data_主属性 must be set before start, or no animation is played and no event
 * arrives to end the skill.
 */
#include "skills_equipment/skill_frame.h"

#include <cmath>

#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "skills_equipment/skill_record.h"

namespace game {

void 技能框架::start() {
    Data_技能主属性* r = Data_主属性.get();
    if (!r) return;
    判断_设置层(*r);
    if (engine::SkeletonAnimation* s = r->Data_Arm.get()) {
        // The listener holds a reference instead of a bare pointer, so an event raised after this
        // component is gone does nothing.
        const engine::Ref<技能框架> 自身(this);
        s->addEventListener([自身](const std::string& 事件, const std::string&) {
            if (技能框架* b = 自身.get()) b->响应_事件响应("frameEvent", 事件);
        });
        s->fadeIn(0, "attack");
        // Set here as well, so the animation does not depend on a first update for its speed.
        s->timeScale = Manager_游戏管理器::判断_游戏速度();
    }
    // A facing of -1 mirrors the object, 1 leaves it as drawn.
    transform().setLocalScale({r->移动_前进方向, 1});
}

void 技能框架::update() {
    // The skill freezes while the battle is paused and plays twice as fast at double speed.
    if (Data_技能主属性* r = Data_主属性.get())
        if (engine::SkeletonAnimation* s = r->Data_Arm.get()) s->timeScale = Manager_游戏管理器::判断_游戏速度();
}

void 技能框架::onTriggerEnter(engine::BoxVolume& other) {
    if (Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>()) 判断_当前目标集.emplace_back(U);
}

void 技能框架::onTriggerExit(engine::BoxVolume& other) {
    Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>();
    if (!U) return;
    const engine::Ref<Data_单位主属性> 键(U);
    for (auto it = 判断_当前目标集.begin(); it != 判断_当前目标集.end(); ++it)
        if (*it == 键) {
            // Erasing keeps the others in order of entry, on which the choice between equal
            // targets depends.
            判断_当前目标集.erase(it);
            return;
        }
}

void 技能框架::响应_事件响应(const std::string& 类型, const std::string& 事件) {
    // Once "DEATH" has destroyed the object, later events are dropped here.
    if (类型 != "frameEvent" || gameObject().destroyed()) return;
    if (事件 == "DEATH")
        scene().destroy(&gameObject());
    else if (事件 == "SOUND")
        响应_音效();
    else if (事件 == "ATTACK")
        响应_攻击();
}

float 技能框架::判断_边距(const Data_单位主属性& U) const {
    // Skill at x 5, unit at x 8, range 0.5, size 2: 3 - 1 = 2. The result is negative when the
    // skill stands within the unit's width.
    return std::fabs(transform().position().x - U.transform().position().x) - U.判断_碰撞范围 * U.属性_尺寸;
}

bool 技能框架::判断_近战可见(const Data_单位主属性& U) {
    return !U.无法检测_真实 && !U.无法检测_隐形 && !U.无法检测_近战;
}

void 技能框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    const Data_技能主属性* r = Data_主属性.get();
    if (!r) {
        problems.push_back({"Data_主属性", "not set: the skill record of this object"});
        return;
    }
    if (!gameObject().getComponent<engine::BoxVolume>()) problems.push_back({"", "the skill's object needs a BoxVolume: the units inside it are its targets"});
    const engine::SkeletonAnimation* s = r->Data_Arm.get();
    const engine::SkeletonData* d = s ? s->skeleton.get() : nullptr;
    if (!d) {
        problems.push_back({"Data_Arm", "the skill record names no skeleton", "Data_技能主属性"});
        return;
    }
    const int i = d->findAnimation("attack");
    if (i < 0) {
        problems.push_back({"", "skeleton '" + d->name + "' has no animation 'attack'"});
        return;
    }
    // Each event must come before "DEATH", which removes the object and drops the rest.
    const auto& events = d->animations[static_cast<size_t>(i)].events;
    // Negative means no "DEATH" found yet.
    float 结束 = -1;
    for (const engine::EventData& e : events)
        if (e.type == engine::EventType::Frame && e.name == "DEATH" && 结束 < 0) 结束 = e.time;
    if (结束 < 0) {
        problems.push_back({"", "skeleton '" + d->name + "': animation 'attack' never raises \"DEATH\", which removes the skill"});
        return;
    }
    for (std::string_view 名 : 判断_必需事件()) {
        bool 有 = false;
        for (const engine::EventData& e : events) {
            // With events listed as "ATTACK", "DEATH", "SOUND", the first passes and "SOUND" is
            // reported.
            if (e.type == engine::EventType::Frame && e.name == "DEATH") break;
            有 = 有 || (e.type == engine::EventType::Frame && e.name == 名);
        }
        if (!有) problems.push_back({"", "skeleton '" + d->name + "': animation 'attack' does not raise \"" + std::string(名) + "\" before \"DEATH\""});
    }
}

}  // namespace game
