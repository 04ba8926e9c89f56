#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"
#include "platform/core/load_context.h"

namespace engine {

// Plays one clip through the running audio system. Fields: clip (a sound
// name), volume (0..1, times the global effects volume), loop, playOnStart.
// Named methods: play, stop. The sound stops when the object is destroyed.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    static void describe(ClassBuilder<AudioSource>& c);

    ResourceRef<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    // Restarts the clip from its beginning; without a clip does nothing.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip while playing, else 0.
    float time() const;
    // The clip's length in seconds (0 without a clip).
    float clipLength() const { return clip ? clip->length() : 0; }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    VoiceId voice_ = 0;
    float sentVolume_ = 1;
};

}  // namespace engine
