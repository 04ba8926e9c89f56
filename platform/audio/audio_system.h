#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mix_limiter.h"

namespace engine {

class AudioClip;
class MusicTrack;

using VoiceId = uint64_t;  // 0 = no voice

// Plays clips and music through a back-end and keeps their timing on its own
// clock, which the app advances by the real frame time: a clip is playing for
// exactly its length of advanced time, heard or not. So the silent back-end
// (headless, no sound card) and the real one behave alike.
// Main thread only.
class AudioSystem {
public:
    struct Options {
        bool headless = false;  // silent back-end, no device opened
        int channels = 64;
        int sampleRate = 44100;
        // Tried after SDL's own choice; then the silent back-end.
        std::vector<std::string> fallbackDrivers = {"dummy"};
    };

    AudioSystem();  // silent until open()
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device (falling back to SDL's dummy driver, then to silence;
    // never fails). Stops whatever was playing.
    void open(const Options& options);
    // Back to silence, device closed.
    void close();
    // Installs a back-end of the caller's (tests); stops whatever was playing.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    std::string backendName() const { return backend_->name(); }
    AudioBackend& backend() { return *backend_; }

    // Once per frame with the real (unscaled) frame time.
    void advance(float realDt);
    double now() const { return clock_; }

    VoiceId play(const AudioClip& clip, float volume, bool loop);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    // Seconds since the voice started (wrapped by the length when looping); 0 when not playing.
    float elapsed(VoiceId voice) const;
    void setVolume(VoiceId voice, float volume);
    int playingCount() const;

    // Global levels, 0..1 (the game sets them from its settings).
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // Loops the track; asking again for the track already playing keeps it going.
    void playMusic(const MusicTrack& track);
    void stopMusic();
    // Name of the track playing, "" when none.
    const std::string& music() const { return musicName_; }
    // Seconds into the current pass of the loop.
    float musicTime() const;

    // The bus gain the limiter applies now (1 when nothing crowds the mix).
    float busGain() const { return limiter_.gain(); }
    float combinedLevel() const;

    // The system the running game uses; a silent one when none is installed.
    static AudioSystem& current();
    static void setCurrent(AudioSystem* system);

private:
    struct Voice {
        VoiceId id;
        uint64_t clip;
        double start;
        float length;
        float peak;
        float volume;
        bool loop;
        int handle;
    };
    const Voice* find(VoiceId id) const;
    bool alive(const Voice& v) const { return v.loop || clock_ - v.start < v.length; }
    void applyGains(float dt);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    double clock_ = 0;
    VoiceId nextId_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    // Copied from the track, so a reloaded data index leaves nothing dangling.
    bool musicOn_ = false;
    uint64_t musicSerial_ = 0;
    std::string musicName_;
    float musicLength_ = 0;
    float musicPeak_ = 0;
    double musicStart_ = 0;
    MixLimiter limiter_;
    float appliedGain_ = 1;
};

}  // namespace engine
