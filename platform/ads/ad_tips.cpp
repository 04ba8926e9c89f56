#include "platform/ads/ad_tips.h"

#include <algorithm>

namespace engine {

bool AdTip::fits(AdOccasion occasion) const {
    return occasions.empty() || std::find(occasions.begin(), occasions.end(), occasion) != occasions.end();
}

const std::vector<AdTip>& defaultAdTips() {
    // Pause and the play-time break come during a battle; the game start and
    // the end of a battle lead to the menu, the level select or a new battle.
    const std::vector<AdOccasion> inBattle{AdOccasion::Pause, AdOccasion::PlayTimeBreak};
    static const std::vector<AdTip> tips = {
        {"把指针移到阳光上就能收集它。", "Move the pointer over a sun to collect it.", inBattle},
        {"每一行都要有防守，僵尸只沿自己的行前进。", "Guard every row: zombies only walk along their own.", inBattle},
        {"用铲子可以移除放错的植物。", "The shovel removes a plant placed in the wrong cell.", inBattle},
        {"按下加速，战斗的时间快一倍。", "Press Speed to run the battle at double speed.", inBattle},
        {"暂停菜单里可以调节音效和音乐的音量。", "Sound and music volumes are in the pause menu.", {}},
        {"每赢一场战斗都会解锁下一关。", "Every battle you win unlocks the next level.", {AdOccasion::GameStart, AdOccasion::EndOfBattle}},
    };
    return tips;
}

}  // namespace engine
