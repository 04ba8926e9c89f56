#pragma once

namespace engine {

// Time as the components see it. Inside fixedUpdate and trigger callbacks,
// deltaTime is the fixed step (as physics-rate code expects).
struct Time {
    float deltaTime = 0;          // scaled frame time (seconds)
    float unscaledDeltaTime = 0;  // real frame time after the stall clamp
    double time = 0;              // scaled time since the scene started
    double unscaledTime = 0;
    float timeScale = 1;          // global; 0 stops scaled time and physics
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.1f;  // real frame time is clamped to this after a stall
    int maxStepsPerFrame = 5;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
