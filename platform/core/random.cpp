/*
 * Turns raw 32-bit draws into ranges with its own arithmetic, so a seed gives the same sequence
 * everywhere.
 */
#include "platform/core/random.h"

namespace engine {

float Random::range(float min, float max) {
    double u = static_cast<double>(next()) / 4294967295.0;  // 0 and 1 both reachable
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // For a span of 6, 2^32 % 6 is 4, so the top 4 draws are rejected; otherwise 0 to 3 would come
    // up slightly more often.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

}  // namespace engine
