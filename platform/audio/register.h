#pragma once

namespace engine {

// Component classes of the audio module (AudioSource, MusicPlayer).
void registerAudioClasses();
// Resource kinds "sound" (data/sounds/*.json) and "music" (data/music/*.json).
void registerAudioResourceKinds();

}  // namespace engine
