#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/load_context.h"

namespace engine {
class Random;
}

namespace game {

// A list of clips named in data, one of which is played per occasion.
using 音效列表 = std::vector<engine::ResourceRef<engine::AudioClip>>;

// Plays one clip of the list, chosen uniformly. An empty list plays nothing
// and draws no random number (an index into it would be out of range).
void 输出_随机音效(const 音效列表& 列表, engine::Random& 随机);

}  // namespace game
