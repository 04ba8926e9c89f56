#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

// Silent stand-ins for the audio back-end's clip and source, so the sound
// helper's cap and lifetime can be built and tested before platform/audio
// lands. Only what 输出_音效 uses; replace by aliases of the real types then.
struct AudioClip {
    std::string name;
    float seconds = 0;
    float length() const { return seconds; }
};

class AudioSource : public engine::Component {
    ENGINE_COMPONENT(AudioSource, engine::Component)
public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool playing() const { return playing_; }
    void play() { playing_ = clip != nullptr; }

private:
    bool playing_ = false;
};

}  // namespace game
