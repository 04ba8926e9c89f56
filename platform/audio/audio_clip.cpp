/*
 * Turns a JSON recipe into a sound clip whose length is fixed at construction, while its samples
 * are made only when asked for. fromJson collects problems through a JsonReader and builds a clip
 * only if that reader reports no failure. samples then mixes the voices into one buffer, brings it
 * to the clip's volume and keeps it for later calls at the same rate.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/synthesizer.h"
#include "platform/data/json_reader.h"

namespace engine {

namespace {
// Counting from 1 leaves 0 free, which the audio system uses for music when it groups voices by
// clip.
std::atomic<uint64_t> g_nextSerial{1};

// Voice fields that may stand at the top level of a single-voice recipe.
const char* const kVoiceKeys[] = {"waveform", "pitch", "duration", "delay", "attack", "decay", "sustain", "release", "noise", "lowpass"};
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<ToneRecipe> voices, float volume)
    : name_(std::move(name)), voices_(std::move(voices)), volume_(volume), serial_(g_nextSerial++) {
    // The latest end counts, not the longest voice: 0.1 delay plus 0.3 duration gives 0.4, beating
    // an undelayed 0.35.
    for (const ToneRecipe& v : voices_) length_ = std::max(length_, v.delay + v.duration);
}

std::shared_ptr<AudioClip> AudioClip::fromJson(const nlohmann::json& doc, std::vector<JsonError>& errors) {
    JsonReader top(doc, "", errors);
    if (!top.isObject()) return nullptr;
    std::string name;
    top.text("name", name);
    if (name.empty()) top.error("name", "a sound needs a non-empty name");
    // The top-level "volume" is always the clip's peak; a voice's own volume sits in its entry.
    float volume = 0.8f;
    top.number("volume", volume, 0, 1);
    std::vector<ToneRecipe> voices;
    if (const nlohmann::json* list = top.value("voices")) {
        for (const char* key : kVoiceKeys)
            if (top.value(key)) top.error(key, "belongs inside \"voices\" when a list of voices is given");
        if (!list->is_array() || list->empty()) {
            top.error("voices", "expected a non-empty list of voices");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                JsonReader v((*list)[i], JsonReader::elementPath("voices", i), errors);
                if (!v.isObject()) continue;
                voices.push_back(ToneRecipe::read(v, true));
                v.reportUnknown();
            }
        }
    } else {
        voices.push_back(ToneRecipe::read(top, true, false));
    }
    top.reportUnknown();
    if (top.failed()) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(voices), volume);
}

const std::vector<float>& AudioClip::samples(int sampleRate) const {
    // Only one rate is cached; asking for another refills the same vector, so references returned
    // earlier see the new samples.
    if (pcmRate_ == sampleRate) return pcm_;
    // Rounded up so that a fraction of a sample at the end still gets a slot.
    pcm_.assign(static_cast<size_t>(std::ceil(length_ * sampleRate)), 0.0f);
    uint32_t seed = 0x1234567u;
    for (const ToneRecipe& v : voices_) {
        Synthesizer::addTone(v, {v.startPitch, v.endPitch, v.duration, v.delay}, sampleRate, pcm_, false, seed);
        seed = seed * 747796405u + 2891336453u;
    }
    Synthesizer::normalise(pcm_, volume_);
    pcmRate_ = sampleRate;
    return pcm_;
}

}  // namespace engine
