#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/data/json_reader.h"
#include "platform/audio/tone_recipe.h"

namespace engine {

// A short looping tune from data/music/*.json:
//   {"name": "主题曲", "tempo": 84, "beatsPerBar": 4, "bars": 8, "volume": 0.45,
//    "instruments": [{"waveform": "triangle", "attack": 0.01, "decay": 0.3,
//                     "sustain": 0.4, "release": 0.2, "volume": 0.6,
//                     "notes": "E4/1 G4/1 A4/2 | C4+E4+G4/4 | r/2 D5/0.5 ..."}],
//    "drums": [{"kind": "kick", "step": 0.5, "pattern": "x...x...", "volume": 0.7}]}
// Notes: PITCH/BEATS tokens played one after another; "+" joins a chord, "r" is
// a rest, "|" marks bars for the reader and is skipped; BEATS defaults to 1.
// Drums: kick, snare or hat; the pattern ('x' hit, 'o' soft hit, '.' rest) is
// repeated every `step` beats until the loop ends. Tails that run past the end
// of the loop sound again at its start, so the loop has no seam.
class MusicTrack {
public:
    static constexpr const char* kResourceKind = "music";

    struct NoteEvent {
        int instrument;
        float pitch;  // Hz
        float beat;   // start
        float beats;  // length
    };
    struct DrumHit {
        int kind;  // 0 kick, 1 snare, 2 hat
        float beat;
        float level;
    };

    static std::shared_ptr<MusicTrack> fromJson(const nlohmann::json& doc, std::vector<JsonError>& errors);

    const std::string& name() const { return name_; }
    float tempo() const { return tempo_; }
    // Seconds of one pass of the loop.
    float length() const { return beats_ * 60.0f / tempo_; }
    float volume() const { return volume_; }
    const std::vector<NoteEvent>& notes() const { return notes_; }
    const std::vector<DrumHit>& drums() const { return drums_; }

    // Mono samples of one loop, synthesised on first call (main thread).
    const std::vector<float>& samples(int sampleRate) const;
    bool synthesised() const { return pcmRate_ != 0; }
    uint64_t serial() const { return serial_; }

    // Hz of a note name such as "A4" (440), "C#5", "Eb3"; 0 when it is not one.
    static float noteFrequency(const std::string& name);

private:
    friend class MusicSynthesis;
    MusicTrack();
    std::string name_;
    float tempo_ = 90;
    float beats_ = 16;
    float volume_ = 0.5f;
    std::vector<ToneRecipe> instruments_;
    std::vector<NoteEvent> notes_;
    std::vector<DrumHit> drums_;
    uint64_t serial_;
    mutable std::vector<float> pcm_;
    mutable int pcmRate_ = 0;
};

// One loop of a track synthesised piece by piece, so that it can run on a
// worker thread or be spread over frames where there are no threads (the
// browser): a loop takes a noticeable fraction of a second. Works on its own
// copy of the track; the samples equal MusicTrack::samples.
class MusicSynthesis {
public:
    MusicSynthesis(const MusicTrack& track, int sampleRate);

    uint64_t serial() const { return track_.serial(); }
    int sampleRate() const { return sampleRate_; }
    // Synthesises notes and drum hits until done or until budgetSeconds of
    // wall time have passed (at least one event per call); true when done.
    bool advance(double budgetSeconds);
    bool done() const { return done_; }
    // The finished loop (moved out).
    std::vector<float> take() { return std::move(pcm_); }

private:
    MusicTrack track_;
    int sampleRate_;
    std::vector<float> pcm_;
    size_t next_ = 0;  // notes first, then drum hits
    uint32_t seed_ = 0xC0FFEEu;
    bool done_ = false;
};

}  // namespace engine
