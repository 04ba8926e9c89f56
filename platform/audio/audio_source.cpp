/*
 * Ties one component to at most one voice of the current audio system, remembered by id. Playing
 * again drops the old voice first, destruction stops it, and update forwards volume edits while a
 * voice is held.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/field_codec.h"

namespace engine {

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip);
    c.field("volume", &AudioSource::volume);
    c.field("loop", &AudioSource::loop);
    c.field("playOnStart", &AudioSource::playOnStart);
    c.method("play", &AudioSource::play);
    c.method("stop", &AudioSource::stop);
}

void AudioSource::play() {
    AudioSystem& audio = AudioSystem::current();
    if (voice_) audio.stop(voice_);
    voice_ = 0;
    // The old voice is gone by now, so playing without a clip ends in silence.
    if (!clip) return;
    voice_ = audio.play(*clip.get(), volume, loop);
    sentVolume_ = volume;
}

void AudioSource::stop() {
    if (voice_) AudioSystem::current().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioSystem::current().isPlaying(voice_);
}

float AudioSource::time() const {
    return voice_ ? AudioSystem::current().elapsed(voice_) : 0;
}

void AudioSource::start() {
    // If something already called play before start, that sound is left running rather than
    // restarted.
    if (playOnStart && !isPlaying()) play();
}

void AudioSource::update() {
    // Volume is a public field; pass on changes made since the last frame.
    if (voice_ && volume != sentVolume_) {
        AudioSystem::current().setVolume(voice_, volume);
        sentVolume_ = volume;
    }
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
