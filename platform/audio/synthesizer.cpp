/*
 * Renders a voice sample by sample, from oscillator through noise mix, low-pass and envelope to
 * volume, and adds it to a shared buffer. Voices overlap by plain summing with no limit, so
 * normalise belongs after the last one. Phase, filter and noise state start afresh in each addTone
 * call, so nothing carries over from one voice to the next.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Short ramps at both ends even when a recipe asks for none: a step in level is
// an audible click.
constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.003f;

// Band-limited step correction: keeps square and saw from aliasing into a
// harsh fizz at high pitches.
double polyBlep(double t, double dt) {
    // t is the phase in 0 .. 1 and dt the phase step per sample, so only samples within one step
    // of the wrap are corrected. At t = 0 the result is -1, which puts a square wave's jump at its
    // midpoint, 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct NoiseSource {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};
}  // namespace

float Synthesizer::envelope(const ToneRecipe& tone, float t, float duration) {
    // The floor also keeps the divisor above zero. A decay of 0 is never divided by, because its
    // branch then covers no time.
    float attack = std::max(tone.attack, kMinAttack);
    float level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + tone.decay)
        level = 1.0f - (1.0f - tone.sustain) * (t - attack) / tone.decay;
    else
        level = tone.sustain;
    // A release longer than the voice is cut to the duration, so the fade covers all of it. It
    // multiplies the attack or decay level, so a short note fades from wherever it has got to.
    float release = std::min(std::max(tone.release, kMinRelease), duration);
    if (t > duration - release) level *= std::max(0.0f, (duration - t) / release);
    return level;
}

void Synthesizer::addTone(const ToneRecipe& tone, const Note& note, int sampleRate, std::vector<float>& out, bool wrap, uint32_t noiseSeed) {
    if (out.empty() || note.duration <= 0) return;
    const size_t total = out.size();
    const double rate = sampleRate;
    const size_t first = static_cast<size_t>(std::llround(note.start * rate));
    const size_t count = static_cast<size_t>(std::ceil(note.duration * rate));
    // Per-sample pitch factor, giving equal ratios in equal times. A drop from 130 to 45 Hz over
    // 0.28 s at 44100 Hz spans 12348 samples, a factor of about 0.999914 each. startPitch must not
    // be zero.
    const double sweep = std::pow(static_cast<double>(note.endPitch) / note.startPitch, 1.0 / std::max<double>(1.0, note.duration * rate));
    double freq = note.startPitch;
    double phase = 0;
    // A zero state would stay zero through every shift and xor, giving a constant instead of
    // noise, so a zero seed is replaced.
    NoiseSource noise{noiseSeed ? noiseSeed : 0x9E3779B9u};
    // One-pole low-pass; the coefficient follows the cutoff in Hz.
    const float lpAlpha = tone.lowpass > 0 ? static_cast<float>(1.0 - std::exp(-kTwoPi * tone.lowpass / rate)) : 1.0f;
    float lpState = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= total) {
            if (!wrap) break;
            // The remainder, rather than one subtraction, also handles a voice that runs round the
            // loop more than once.
            at %= total;
        }
        double dt = freq / rate;
        double osc;
        switch (tone.waveform) {
            case Waveform::Sine:
                osc = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square:
                osc = (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            case Waveform::Triangle:
                osc = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Waveform::Saw:
                osc = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Waveform::Noise:
            default:
                osc = noise.next();
                break;
        }
        float s = static_cast<float>(osc);
        if (tone.noise > 0) s = s * (1.0f - tone.noise) + noise.next() * tone.noise;
        // With the low-pass off lpAlpha is 1, so lpState simply equals the current sample.
        lpState += lpAlpha * (s - lpState);
        float t = static_cast<float>(i / rate);
        out[at] += lpState * envelope(tone, t, note.duration) * tone.volume;
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
        freq *= sweep;
    }
}

void Synthesizer::normalise(std::vector<float>& samples, float peak) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::fabs(s));
    // Avoids dividing by zero below. Otherwise a largest magnitude of 1.8 and a peak of 0.45 scale
    // everything by 0.25.
    if (m <= 0) return;
    float k = peak / m;
    for (float& s : samples) s *= k;
}

}  // namespace engine
