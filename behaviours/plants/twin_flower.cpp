/*
 * Gives a plant one second life and shows the loss on its skeleton. The health event and the
 * health update both lead to 生命_复活, and the flag they share, 状态_复活, lets it happen only once.
 */
#include "behaviours/plants/twin_flower.h"

#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

constexpr const char* k右花槽位[] = {"右花藤蔓", "右花头部", "右花花瓣1", "右花花瓣2", "右花左眼", "右花右眼"};

}  // namespace

void AI_双生花::describe(engine::ClassBuilder<AI_双生花>& c) {
    c.field("状态_复活", &AI_双生花::状态_复活);
}

std::span<const 动画规格> AI_双生花::动画表() const {
    return k动画表;
}

std::string AI_双生花::判断_初始状态() {
    return 判断_种下状态();
}

// True tells the caller that the loss was answered with a revival; on the second loss false lets
// the health stay spent.
bool AI_双生花::事件_生命耗尽() {
    if (状态_复活) return false;
    生命_复活();
    return true;
}

void AI_双生花::生命_复活() {
    Data_单位主属性& r = *记录();
    // The surplus of the killing hit is not carried over; the maximum stays.
    状态_复活 = true;
    r.标签_计数 = 1;
    r.抗性_生命值 = 1;
    // The skeleton's sound for the lost head, if it has one.
    if (engine::SkeletonAnimation* s = 骨骼()) {
        static const engine::MethodId 音效("音效_播放");
        s->gameObject().sendMessage(音效);
    }
}

void AI_双生花::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 0) {
        if (状态_复活)
            r.动画_当前动画 = "death";
        else
            生命_复活();
    }
    // A revival made just above falls through to here, so the right flower disappears in the same
    // update.
    if (!状态_复活) return;
    engine::SkeletonAnimation* s = 骨骼();
    if (!s) return;
    // Hidden every frame, whatever the animations key.
    for (const char* 槽 : k右花槽位) s->setSlotDisplay(槽, -1);
    // The eye displays are forced in stand only; other animations keep their own.
    if (r.动画_当前动画 == "stand") {
        s->setSlotDisplay("左花左眼", 3);
        s->setSlotDisplay("左花右眼", 3);
    }
}

const 帧事件表& AI_双生花::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"REDY_END", &AI_双生花::响应_回到站立, {"redy"}},
                                               });
    return 表;
}

}  // namespace game
