#pragma once

#include <cstdint>
#include <random>

namespace engine {

// One seeded generator per scene run. The engine's output is fixed by the C++
// standard; the range functions are ours, so every standard library (and the
// browser build) draws the same numbers for the same seed.
class Random {
public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }

    // Both ends inclusive.
    float range(float min, float max);
    // Upper end exclusive; returns min when the range is empty.
    int range(int min, int max);
    // [0, 1], both ends inclusive.
    float value() { return range(0.0f, 1.0f); }
    uint32_t next() { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
