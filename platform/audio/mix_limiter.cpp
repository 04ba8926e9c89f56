#include "platform/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MixLimiter::combinedLevel(const std::vector<Voice>& voices) {
    // Group voices whose peaks line up; each group adds linearly.
    std::vector<bool> used(voices.size(), false);
    double sumSquares = 0;
    for (size_t i = 0; i < voices.size(); ++i) {
        if (used[i]) continue;
        double group = voices[i].level;
        for (size_t j = i + 1; j < voices.size(); ++j) {
            if (used[j] || voices[j].clip != voices[i].clip || std::fabs(voices[j].start - voices[i].start) > kInStep) continue;
            used[j] = true;
            group += voices[j].level;
        }
        sumSquares += group * group;
    }
    return static_cast<float>(std::sqrt(sumSquares));
}

float MixLimiter::update(float combinedLevel, float dt) {
    float target = targetGain(combinedLevel);
    if (target <= gain_) {
        gain_ = target;
    } else {
        // Exponential approach; dt 0 (a sound just started) changes nothing upward.
        float k = 1.0f - std::exp(-std::max(dt, 0.0f) * 4.0f / kRecoverySeconds);
        gain_ = std::min(target, gain_ + (target - gain_) * k);
    }
    return gain_;
}

}  // namespace engine
