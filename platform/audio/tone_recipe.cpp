#include "platform/audio/tone_recipe.h"

#include <nlohmann/json.hpp>

#include "platform/audio/recipe_reader.h"
#include "platform/core/field_codec.h"

namespace engine {

namespace {
constexpr float kMinPitch = 20;
constexpr float kMaxPitch = 16000;

Waveform waveformOf(const std::string& name) {
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    return Waveform::Sine;
}

bool pitchInRange(const nlohmann::json& v) {
    return v.is_number() && v.get<double>() >= kMinPitch && v.get<double>() <= kMaxPitch;
}
}  // namespace

ToneRecipe ToneRecipe::read(RecipeReader& in, bool withTiming, bool withVolume) {
    ToneRecipe t;
    t.waveform = waveformOf(in.choice("waveform", "sine", {"sine", "square", "triangle", "saw", "noise"}));
    if (withTiming) {
        if (const nlohmann::json* p = in.value("pitch")) {
            if (pitchInRange(*p)) {
                t.startPitch = t.endPitch = p->get<float>();
            } else if (p->is_array() && p->size() == 2 && pitchInRange((*p)[0]) && pitchInRange((*p)[1])) {
                t.startPitch = (*p)[0].get<float>();
                t.endPitch = (*p)[1].get<float>();
            } else {
                in.error("pitch", "expected a pitch in Hz (20 .. 16000) or [start, end], got " + (p->is_number() ? p->dump() : jsonTypeName(*p)));
            }
        }
        t.duration = in.requiredNumber("duration", 0.005f, 10);
        t.delay = in.number("delay", 0, 0, 10);
    }
    t.attack = in.number("attack", t.attack, 0, 10);
    t.decay = in.number("decay", t.decay, 0, 10);
    t.sustain = in.number("sustain", t.sustain, 0, 1);
    t.release = in.number("release", t.release, 0, 10);
    t.noise = in.number("noise", 0, 0, 1);
    float lp = in.number("lowpass", 0, 0, 20000);
    if (lp > 0 && lp < 20) {
        in.error("lowpass", "a cutoff must be 20 Hz or more (0 turns it off)");
        lp = 0;
    }
    t.lowpass = lp;
    if (withVolume) t.volume = in.number("volume", 1, 0, 1);
    return t;
}

}  // namespace engine
