#include "platform/ads/ad_tips.h"

namespace engine {

const std::vector<AdTip>& defaultAdTips() {
    static const std::vector<AdTip> tips = {
        {"把指针移到阳光上就能收集它。", "Move the pointer over a sun to collect it."},
        {"叶绿素也能收集，有些卡牌需要它。", "Chlorophyll can be collected too; some cards cost it."},
        {"每一行都要有防守，僵尸只沿自己的行前进。", "Guard every row: zombies only walk along their own."},
        {"用铲子卡可以移除放错的植物。", "A shovel card removes a plant placed in the wrong cell."},
        {"产出阳光的植物越早种下，收益越多。", "Plant sun producers early: they pay back over the whole battle."},
        {"战斗中可以勾选加速，让时间快一倍。", "Tick the speed-up box to run the battle at double speed."},
        {"在设置里可以调节音效和音乐的音量。", "Sound and music volumes are in the settings."},
        {"每赢一场战斗都会解锁下一关。", "Every battle you win unlocks the next level."},
    };
    return tips;
}

}  // namespace engine
