/*
 * Turns a music JSON document into timed note and drum events, and those events into one loop of
 * mono samples. fromJson carries on past most mistakes so that one load can report many of them,
 * and returns null if the top reader has failed. MusicSynthesis copies the track and adds one
 * event at a time into a loop-sized buffer, notes first and then drum hits, and scales the sum to
 * the track volume at the end. samples runs such a job to completion and caches the result for one
 * sample rate.
 */
#include "platform/audio/music_track.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/synthesizer.h"

namespace engine {

namespace {
uint64_t nextSerial() {
    // Tracks number apart from clips; back-ends cache the two separately.
    static uint64_t next = 1;
    // Counting starts at 1, so the first track does not get 0.
    return next++;
}

// Our three drums, kept soft: a thumping sine, a filtered noise snap and a
// short quiet hiss.
ToneRecipe drumTone(int kind, float& pitchStart, float& pitchEnd, float& duration) {
    ToneRecipe t;
    t.attack = 0.001f;
    // With no sustain a drum is silent once its decay ends: the kick stops sounding at 0.001 +
    // 0.22 = 0.221 s, inside its 0.28 s duration.
    t.sustain = 0;
    switch (kind) {
        case 0:
            t.waveform = Waveform::Sine;
            t.decay = 0.22f;
            t.release = 0.05f;
            pitchStart = 130;
            pitchEnd = 45;
            duration = 0.28f;
            break;
        case 1:
            t.waveform = Waveform::Triangle;
            t.noise = 0.65f;
            t.lowpass = 5000;
            t.decay = 0.14f;
            t.release = 0.04f;
            t.volume = 0.7f;
            pitchStart = 200;
            pitchEnd = 150;
            duration = 0.18f;
            break;
        default:
            t.waveform = Waveform::Noise;
            t.lowpass = 9000;
            t.decay = 0.04f;
            t.release = 0.02f;
            t.volume = 0.3f;
            // The noise waveform does not use pitch; equal values simply give addTone a sweep
            // ratio of 1.
            pitchStart = pitchEnd = 1000;
            duration = 0.06f;
            break;
    }
    return t;
}

std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

bool parseBeats(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use, so comparing end rejects "1x". It also
    // accepts "inf" and "nan", which isfinite turns away. out is left untouched on failure.
    if (end != s.c_str() + s.size() || !std::isfinite(d) || d <= 0 || d > 64) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

MusicTrack::MusicTrack()
    : serial_(nextSerial()) {}

float MusicTrack::noteFrequency(const std::string& name) {
    // Semitones are counted from C because the octave number changes at C, which is why A is 9 and
    // not 0.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return 0;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semi = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one octave digit must remain. "C#" fails on the length test, and so does "C10".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    int octave = name[i] - '0';
    // A4 gives (4 + 1) * 12 + 9 = 69, the reference for 440 Hz; C4 gives 60, about 261.6 Hz. A
    // flat on C moves into the octave below: Cb4 is 59, the same as B3.
    int midi = (octave + 1) * 12 + semi;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::shared_ptr<MusicTrack> MusicTrack::fromJson(const nlohmann::json& doc, std::vector<JsonError>& errors) {
    JsonReader top(doc, "", errors);
    if (!top.isObject()) return nullptr;
    std::shared_ptr<MusicTrack> m(new MusicTrack());
    top.text("name", m->name_);
    if (m->name_.empty()) top.error("name", "a music track needs a non-empty name");
    // Tempo is a divisor in length() and advance(), so it must stay above zero; the accepted range
    // starts at 30.
    m->tempo_ = 30;
    top.requiredNumber("tempo", m->tempo_, 30, 300);
    float beatsPerBar = 4;
    top.number("beatsPerBar", beatsPerBar, 1, 16);
    float bars = 1;
    top.requiredNumber("bars", bars, 1, 64);
    // Bars are read as a float so that 2.5 can be reported here instead of being cut to 2.
    if (std::floor(bars) != bars) top.error("bars", "expected a whole number of bars");
    // 4 beats per bar and 8 bars make a loop of 32 beats, which lasts 32 * 60 / 84 = 22.86 s at
    // tempo 84.
    m->beats_ = beatsPerBar * bars;
    m->volume_ = 0.5f;
    top.number("volume", m->volume_, 0, 1);

    if (const nlohmann::json* list = top.value("instruments")) {
        if (!list->is_array()) top.error("instruments", "expected a list of instruments");
        // The array test is repeated in the condition because the error above does not leave the
        // block, and indexing a non-array by position is not valid.
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            JsonReader in((*list)[i], JsonReader::elementPath("instruments", i), errors);
            if (!in.isObject()) continue;
            ToneRecipe tone = ToneRecipe::read(in, false);
            std::string notes;
            in.text("notes", notes);
            if (!in.has("notes")) in.error("notes", "missing (a line of notes such as \"C4/1 E4/1 G4/2\")");
            in.reportUnknown();
            // The index is the position among accepted instruments, not in the JSON list, so a
            // skipped entry leaves no gap and every note's index stays valid for instruments_.
            int index = static_cast<int>(m->instruments_.size());
            m->instruments_.push_back(tone);
            float beat = 0;
            std::vector<std::string> toks = tokens(notes);
            for (size_t k = 0; k < toks.size(); ++k) {
                const std::string& tok = toks[k];
                // A bar mark takes no time, but k still counts it: in "C4 | H4" the bad token is
                // reported as note 3.
                if (tok == "|") continue;
                std::string what = "note " + std::to_string(k + 1) + " '" + tok + "': ";
                size_t slash = tok.find('/');
                std::string pitches = tok.substr(0, slash);
                float len = 1;
                if (slash != std::string::npos && !parseBeats(tok.substr(slash + 1), len)) {
                    in.error("notes", what + "the length after '/' must be a number of beats above 0");
                    continue;
                }
                if (pitches != "r") {
                    size_t from = 0;
                    // The test is <= so that a trailing plus is caught. For "C4+" the second pass
                    // starts at 3, the size of the text, takes an empty name and reports it.
                    while (from <= pitches.size()) {
                        size_t plus = pitches.find('+', from);
                        std::string p = pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                        float hz = noteFrequency(p);
                        if (hz <= 0)
                            in.error("notes", what + "'" + p + "' is not a note (A0 .. G8, with # or b, or r for a rest)");
                        else
                            m->notes_.push_back({index, hz, beat, len});
                        if (plus == std::string::npos) break;
                        from = plus + 1;
                    }
                }
                // Time moves once per token, after the whole chord, so its notes share a start. In
                // "C4+E4/2 G4/1" C4 and E4 start at beat 0, G4 at beat 2, and the line ends at 3.
                beat += len;
            }
            // The small allowance absorbs rounding from summing lengths such as 0.333. A line
            // shorter than the loop is accepted and plays once per loop, not repeated.
            if (beat > m->beats_ + 1e-4f) {
                std::ostringstream msg;
                msg << "the notes last " << beat << " beats, longer than the loop's " << m->beats_;
                in.error("notes", msg.str());
            }
        }
    }
    if (const nlohmann::json* list = top.value("drums")) {
        if (!list->is_array()) top.error("drums", "expected a list of drum lines");
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            JsonReader in((*list)[i], JsonReader::elementPath("drums", i), errors);
            if (!in.isObject()) continue;
            std::string kind = "kick";
            in.choice("kind", kind, {"kick", "snare", "hat"});
            if (!in.has("kind")) in.error("kind", "missing (kick, snare or hat)");
            // These numbers must match the cases in drumTone, where 2 is handled by the default.
            int k = kind == "kick" ? 0 : kind == "snare" ? 1
                                                         : 2;
            float step = 0.5f;
            in.number("step", step, 0.0625f, 16);
            float level = 1;
            in.number("volume", level, 0, 1);
            std::string pattern;
            in.text("pattern", pattern);
            in.reportUnknown();
            std::string steps;
            for (char c : pattern) {
                if (c == ' ') continue;
                if (c != 'x' && c != 'o' && c != '.') {
                    in.error("pattern", std::string("'") + c + "' is not a step ('x' hit, 'o' soft hit, '.' rest)");
                    // Emptying steps makes the check below skip this drum line, and since pattern
                    // is not empty no second message follows.
                    steps.clear();
                    break;
                }
                steps += c;
            }
            if (steps.empty()) {
                if (pattern.empty()) in.error("pattern", "missing (steps such as \"x...x...\")");
                continue;
            }
            // The allowance stops a quotient just under a whole number from losing its last step.
            // 32 beats at step 0.5 give 64 steps, so an 8-step pattern runs 8 times; a remainder
            // shorter than one step gets no hit.
            int count = static_cast<int>(std::floor(m->beats_ / step + 1e-4f));
            for (int s = 0; s < count; ++s) {
                char c = steps[static_cast<size_t>(s) % steps.size()];
                if (c == '.') continue;
                // A soft hit has half the line's level: with volume 0.7, 'x' gives 0.7 and 'o'
                // gives 0.35.
                m->drums_.push_back({k, s * step, level * (c == 'x' ? 1.0f : 0.5f)});
            }
        }
    }
    // Reported only while nothing else has failed, as an empty track is often just the result of
    // an earlier error.
    if (m->notes_.empty() && m->drums_.empty() && !top.failed()) top.error("instruments", "a music track needs at least one note or drum hit");
    top.reportUnknown();
    if (top.failed()) return nullptr;
    return m;
}

// One rate is cached at a time. Asking for another replaces the contents of the same vector, so
// references returned earlier then see the new samples.
const std::vector<float>& MusicTrack::samples(int sampleRate) const {
    if (pcmRate_ == sampleRate) return pcm_;
    MusicSynthesis job(*this, sampleRate);
    // No elapsed time reaches an infinite budget, so this single call finishes the loop.
    job.advance(std::numeric_limits<double>::infinity());
    pcm_ = job.take();
    pcmRate_ = sampleRate;
    return pcm_;
}

// The copied track keeps the source's serial, so a finished job can be matched to the track it was
// made from.
MusicSynthesis::MusicSynthesis(const MusicTrack& track, int sampleRate)
    : track_(track), sampleRate_(sampleRate) {
    // The copy needs none of the source's cached samples.
    track_.pcm_.clear();
    track_.pcm_.shrink_to_fit();
    // The rate is cleared along with the samples, or the copy would claim to be synthesised while
    // holding none.
    track_.pcmRate_ = 0;
    // The buffer is exactly one loop long and is not resized later; tails wrap inside it. 22.857 s
    // at 44100 Hz gives 1008000 samples.
    pcm_.assign(static_cast<size_t>(std::llround(track_.length() * static_cast<double>(sampleRate))), 0.0f);
}

// Progress lives in next_, seed_ and pcm_, so a later call resumes at the next event. An event is
// never split, which means a call can overrun its budget by the time one event takes.
bool MusicSynthesis::advance(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const double secondsPerBeat = 60.0 / track_.tempo_;
    const size_t notes = track_.notes_.size(), total = notes + track_.drums_.size();
    while (!done_ && next_ < total) {
        if (next_ < notes) {
            const MusicTrack::NoteEvent& n = track_.notes_[next_];
            const ToneRecipe& tone = track_.instruments_[static_cast<size_t>(n.instrument)];
            // The release is added after the written length, so the fade starts when the next note
            // does. One beat at tempo 120 with a 0.2 s release sounds for 0.5 + 0.2 = 0.7 s.
            float held = static_cast<float>(n.beats * secondsPerBeat);
            Synthesizer::addTone(tone, {n.pitch, n.pitch, held + tone.release, n.beat * secondsPerBeat}, sampleRate_, pcm_, true, seed_);
        } else {
            const MusicTrack::DrumHit& d = track_.drums_[next_ - notes];
            float p0 = 0, p1 = 0, dur = 0;
            ToneRecipe tone = drumTone(d.kind, p0, p1, dur);
            tone.volume *= d.level;
            Synthesizer::addTone(tone, {p0, p1, dur, d.beat * secondsPerBeat}, sampleRate_, pcm_, true, seed_);
        }
        // The seed advances once per event, not per call, so the noise is the same however the
        // work is divided among calls.
        seed_ = seed_ * 747796405u + 2891336453u;
        ++next_;
        if (std::chrono::duration<double>(Clock::now() - begin).count() >= budgetSeconds) break;
    }
    // Overlapping voices can add up beyond full scale until this step, so the buffer is ready only
    // once done_ is set. The flag also keeps later calls from scaling again.
    if (!done_ && next_ >= total) {
        Synthesizer::normalise(pcm_, track_.volume_);
        done_ = true;
    }
    return done_;
}

}  // namespace engine
