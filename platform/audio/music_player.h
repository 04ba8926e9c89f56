#pragma once

#include "platform/audio/music_track.h"
#include "platform/core/component.h"
#include "platform/core/load_context.h"

namespace engine {

// Starts a music track when its object starts, so a scene can name its music
// in data. The track keeps looping across scene switches until another
// player asks for a different one (or stop is called).
class MusicPlayer : public Component {
    ENGINE_COMPONENT(MusicPlayer, Component)
public:
    static void describe(ClassBuilder<MusicPlayer>& c);

    ResourceRef<MusicTrack> track;

    void play();
    void stop();
    void start() override { play(); }
};

}  // namespace engine
