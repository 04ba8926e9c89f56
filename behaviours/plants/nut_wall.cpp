#include "behaviours/plants/nut_wall.h"

#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"hit", 3, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

}  // namespace

void AI_坚果墙::describe(engine::ClassBuilder<AI_坚果墙>&) {}

std::span<const 动画规格> AI_坚果墙::动画表() const {
    return k动画表;
}

std::string AI_坚果墙::判断_初始状态() {
    return 判断_种下状态();
}

int AI_坚果墙::判断_生命值状态(float h, float m) {
    // 0.66 and 0.33 as written, not two and one thirds.
    if (h > 0.66f * m) return 1;
    if (h > 0.33f * m) return 2;
    return 3;
}

void AI_坚果墙::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    engine::SkeletonAnimation* s = 骨骼();
    // The body changes only with the stage, either way (healing mends it).
    const int 阶段 = 判断_生命值状态(r.抗性_生命值, r.抗性_生命值_上限);
    if (r.抗性_生命值_状态 != 阶段) {
        r.抗性_生命值_状态 = 阶段;
        if (s) s->setSlotDisplay("身体", 阶段 - 1);
    }
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
    if (!s) return;
    // The mouth over whatever the animation keys; standing it is the stage's
    // (so a daze or a grimace does not outlast the stun or a heal), in the
    // other states the animation's.
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == "stand") s->setSlotDisplay("嘴", r.抗性_生命值_状态 == 3 ? 2 : 0);
    if (状态 == "yj") s->setSlotDisplay("嘴", 1);
}

const 帧事件表& AI_坚果墙::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"REDY_END", &AI_坚果墙::响应_回到站立, {"redy"}},
                                               });
    return 表;
}

}  // namespace game
