#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/data/json_reader.h"
#include "platform/audio/tone_recipe.h"

namespace engine {

// A sound effect made from a recipe in data/sounds/*.json:
//   {"name": "点击", "volume": 0.5,
//    "voices": [{"waveform": "triangle", "pitch": [1200, 800], "duration": 0.08,
//                "attack": 0.002, "decay": 0.04, "sustain": 0.2, "release": 0.03,
//                "noise": 0.1, "lowpass": 6000, "volume": 1, "delay": 0}]}
// A single voice may also be written at the top level, without "voices".
// "volume" is the clip's peak level; voice volumes weigh the voices against
// each other. The length is known from the recipe alone; samples are made on
// first use.
class AudioClip {
public:
    static constexpr const char* kResourceKind = "sound";

    // Null (with errors) when the recipe is wrong.
    static std::shared_ptr<AudioClip> fromJson(const nlohmann::json& doc, std::vector<JsonError>& errors);
    AudioClip(std::string name, std::vector<ToneRecipe> voices, float volume);

    const std::string& name() const { return name_; }
    // Seconds, from the recipe: the end of the last voice.
    float length() const { return length_; }
    float volume() const { return volume_; }
    const std::vector<ToneRecipe>& voices() const { return voices_; }

    // Mono samples at the given rate, synthesised on first call (main thread).
    const std::vector<float>& samples(int sampleRate) const;
    bool synthesised() const { return pcmRate_ != 0; }
    // Unique for the life of the program; back-ends key their caches on it.
    uint64_t serial() const { return serial_; }

private:
    std::string name_;
    std::vector<ToneRecipe> voices_;
    float volume_;
    float length_ = 0;
    uint64_t serial_;
    mutable std::vector<float> pcm_;
    mutable int pcmRate_ = 0;
};

}  // namespace engine
