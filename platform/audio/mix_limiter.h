#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Keeps the sum of everything playing below full scale, so many sounds at once
// get quieter instead of clipping harshly. Copies of one clip started together
// add up in step (their peaks coincide); other sounds add up like noise (as the
// root of the sum of squares). The gain drops at once and recovers smoothly.
class MixLimiter {
public:
    struct Voice {
        uint64_t clip;  // same clip ...
        double start;   // ... started within kInStep seconds: peaks coincide
        float level;    // peak after the voice's own volumes
    };
    static constexpr double kInStep = 0.03;
    static constexpr float kRecoverySeconds = 0.25f;

    // Combined peak of the voices before the bus gain.
    static float combinedLevel(const std::vector<Voice>& voices);
    static float targetGain(float combinedLevel) { return combinedLevel > 1.0f ? 1.0f / combinedLevel : 1.0f; }

    // New gain for this moment: at most the target, rising towards it over
    // about kRecoverySeconds.
    float update(float combinedLevel, float dt);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
};

}  // namespace engine
