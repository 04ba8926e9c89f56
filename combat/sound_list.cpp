/*
 * Uses the caller's generator to pick an index, then hands that clip to 输出 for playing.
 */
#include "combat/sound_list.h"

#include "combat/output.h"
#include "platform/core/random.h"

namespace game {

void 输出_随机音效(const 音效列表& 列表, engine::Random& 随机) {
    if (列表.empty()) return;
    const int i = 随机.range(0, static_cast<int>(列表.size()));
    输出::输出_音效(列表[static_cast<size_t>(i)].get());
}

}  // namespace game
