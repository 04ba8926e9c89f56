#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/tone_recipe.h"

namespace engine {

// Renders recipes to mono float PCM. Deterministic: the same recipe and seed
// give the same samples on every machine.
class Synthesizer {
public:
    struct Note {
        float startPitch;
        float endPitch;
        float duration;  // seconds, release included
        double start;    // seconds into the buffer
    };

    // Adds one voice into out (already sized). With wrap, samples past the end
    // continue at the start, so a looped buffer has no seam.
    static void addTone(const ToneRecipe& tone, const Note& note, int sampleRate, std::vector<float>& out, bool wrap, uint32_t noiseSeed);

    // Scales so the largest magnitude is peak (a silent buffer stays silent).
    static void normalise(std::vector<float>& samples, float peak);

    // Envelope level at time t of a voice lasting duration seconds.
    static float envelope(const ToneRecipe& tone, float t, float duration);
};

}  // namespace engine
