/*
 * Plays a list of clips in turn, one for each accepted call of 音效_播放, while update counts the game
 * time that has to pass between two of them.
 */
#include "presentation/animation_sound.h"

#include "combat/game_manager.h"
#include "combat/output.h"
#include "platform/core/field_codec.h"

namespace game {

void Data_动画音效::describe(engine::ClassBuilder<Data_动画音效>& c) {
    c.field("音效", &Data_动画音效::音效);
    c.field("间隔", &Data_动画音效::间隔);
    c.field("计时", &Data_动画音效::计时);
    c.field("下一个", &Data_动画音效::下一个);
    c.field("已播放", &Data_动画音效::已播放);
    c.method("音效_播放", &Data_动画音效::音效_播放);
}

void Data_动画音效::update() {
    // Counts only once something has played: the first call is not held back by 间隔.
    if (已播放) 计时 += Manager_游戏管理器::判断_游戏帧时间();
}

void Data_动画音效::音效_播放() {
    if (音效.empty() || (已播放 && 计时 < 间隔)) return;
    // The index is a described field and the list can change, so it may point outside the clips;
    // the turn then starts over.
    if (下一个 < 0 || 下一个 >= static_cast<int>(音效.size())) 下一个 = 0;
    输出::输出_音效(音效[static_cast<size_t>(下一个)].get());
    下一个 = (下一个 + 1) % static_cast<int>(音效.size());
    已播放 = true;
    计时 = 0;
}

}  // namespace game
