#pragma once

namespace engine {

class JsonReader;

enum class Waveform { Sine,
                      Square,
                      Triangle,
                      Saw,
                      Noise };

// One synthesised voice: an oscillator with a pitch sweep, white noise mixed
// in, an optional low-pass, and an attack/decay/sustain/release envelope.
// Times in seconds, pitches in Hz, levels 0..1.
struct ToneRecipe {
    Waveform waveform = Waveform::Sine;
    float startPitch = 440;
    float endPitch = 440;   // exponential sweep from start to end over the duration
    float duration = 0.2f;  // whole voice, release included
    float delay = 0;        // start within the clip
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;   // level held after the decay
    float release = 0.05f;  // fade over the last seconds of the duration
    float noise = 0;        // 0 pure tone .. 1 pure noise
    float lowpass = 0;      // cutoff in Hz; 0 = off
    float volume = 1;

    // Reads the sound fields (waveform, envelope, noise, low-pass, volume).
    // With timing, also pitch (a number or [start, end]), duration and delay,
    // as a sound effect's voice has; a music instrument gets those from its notes.
    // Without volume, "volume" is left to the caller (a single-voice clip's peak).
    static ToneRecipe read(JsonReader& in, bool withTiming, bool withVolume = true);
};

}  // namespace engine
