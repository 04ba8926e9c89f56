/*
 * Fills a tone recipe from a JSON reader, with pitch, timing and volume read only when the caller
 * asks. Destinations hold their fallback before being handed to the reader. Problems go to the
 * reader and a recipe is returned either way, so the caller has to check for errors before using
 * it.
 */
#include "platform/audio/tone_recipe.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/data/json_reader.h"

namespace engine {

namespace {
constexpr float kMinPitch = 20;
constexpr float kMaxPitch = 16000;

// A name without a line here becomes a sine, so a new waveform must be added both here and to the
// choices in read.
Waveform waveformOf(const std::string& name) {
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    return Waveform::Sine;
}

bool pitchInRange(const nlohmann::json& v) {
    // The type test comes first because get<double> throws on a value such as a string.
    return v.is_number() && v.get<double>() >= kMinPitch && v.get<double>() <= kMaxPitch;
}
}  // namespace

ToneRecipe ToneRecipe::read(JsonReader& in, bool withTiming, bool withVolume) {
    ToneRecipe t;
    std::string waveform = "sine";
    in.choice("waveform", waveform, {"sine", "square", "triangle", "saw", "noise"});
    t.waveform = waveformOf(waveform);
    if (withTiming) {
        if (const nlohmann::json* p = in.value("pitch")) {
            if (pitchInRange(*p)) {
                // Equal ends mean no sweep; a pair such as [800, 200] falls from the first pitch
                // to the second.
                t.startPitch = t.endPitch = p->get<float>();
            } else if (p->is_array() && p->size() == 2 && pitchInRange((*p)[0]) && pitchInRange((*p)[1])) {
                t.startPitch = (*p)[0].get<float>();
                t.endPitch = (*p)[1].get<float>();
            } else {
                // An out-of-range number is quoted as written, anything else by its type.
                in.error("pitch", "expected a pitch in Hz (20 .. 16000) or [start, end], got " + (p->is_number() ? p->dump() : jsonTypeName(*p)));
            }
        }
        t.duration = 0.005f;
        in.requiredNumber("duration", t.duration, 0.005f, 10);
        t.delay = 0;
        in.number("delay", t.delay, 0, 10);
    }
    in.number("attack", t.attack, 0, 10);
    in.number("decay", t.decay, 0, 10);
    in.number("sustain", t.sustain, 0, 1);
    in.number("release", t.release, 0, 10);
    t.noise = 0;
    in.number("noise", t.noise, 0, 1);
    float lp = 0;
    in.number("lowpass", lp, 0, 20000);
    // Closes the gap that a single range can't express: 10 lies within 0 .. 20000 but is refused
    // here, while 0 and 20 are accepted.
    if (lp > 0 && lp < 20) {
        in.error("lowpass", "a cutoff must be 20 Hz or more (0 turns it off)");
        lp = 0;
    }
    t.lowpass = lp;
    if (withVolume) {
        t.volume = 1;
        in.number("volume", t.volume, 0, 1);
    }
    return t;
}

}  // namespace engine
