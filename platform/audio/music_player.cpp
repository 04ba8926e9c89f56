/*
 * Exposes a scene component's track, play and stop by name and forwards both calls to the current
 * audio system; play without a track does nothing.
 */
#include "platform/audio/music_player.h"

#include "platform/audio/audio_system.h"
#include "platform/core/field_codec.h"

namespace engine {

void MusicPlayer::describe(ClassBuilder<MusicPlayer>& c) {
    c.field("track", &MusicPlayer::track);
    c.method("play", &MusicPlayer::play);
    c.method("stop", &MusicPlayer::stop);
}

void MusicPlayer::play() {
    if (track) AudioSystem::current().playMusic(*track.get());
}

void MusicPlayer::stop() {
    AudioSystem::current().stopMusic();
}

}  // namespace engine
