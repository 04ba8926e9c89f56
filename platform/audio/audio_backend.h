#pragma once

#include <string>

namespace engine {

class AudioClip;
class MusicTrack;

// Where sound goes: a real device or nowhere. The audio system keeps the
// timing (what is playing and for how long) itself, so every back-end has the
// same timing; a back-end only makes the sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // "silent", or "sdl_mixer (<driver>)".
    virtual std::string name() const = 0;
    virtual bool audible() const = 0;
    virtual int sampleRate() const = 0;
    // Starts a clip at gain (0..1); returns a handle, or -1 when every channel is
    // busy (the sound is then not heard, its timing is kept all the same).
    virtual int playClip(const AudioClip& clip, float gain, bool loop) = 0;
    // Stopping a handle whose sound already ended does nothing.
    virtual void stop(int handle) = 0;
    virtual void setGain(int handle, float gain) = 0;
    virtual void playMusic(const MusicTrack& track, float gain) = 0;
    virtual void setMusicGain(float gain) = 0;
    virtual void stopMusic() = 0;
    // Once a frame on the main thread: finishes work started earlier (music
    // that was still being synthesised starts here).
    virtual void update() {}
};

}  // namespace engine
