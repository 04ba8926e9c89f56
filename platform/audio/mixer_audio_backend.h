#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MusicSynthesis;

// Sound through SDL2_mixer. Channel 0 is kept for music; the rest (many: the
// game plays up to eight copies of each clip at once) for effects. Samples are
// converted once per clip to the device format and kept. A track is
// synthesised off the frame: on a worker thread, or a slice a frame where
// there are no threads (the browser); it starts when its loop is ready, so the
// first frame of a scene never waits for its music.
class MixerAudioBackend : public AudioBackend {
public:
    struct Options {
        int channels = 64;
        int sampleRate = 44100;
        // Drivers tried, in order, after the one SDL picks by itself.
        std::vector<std::string> fallbackDrivers = {"dummy"};
    };
    // Null (and why, in error) when no driver opens a device.
    static std::unique_ptr<MixerAudioBackend> open(const Options& options, std::string& error);
    ~MixerAudioBackend() override;

    std::string name() const override { return "sdl_mixer (" + driver_ + ")"; }
    bool audible() const override { return true; }
    int sampleRate() const override { return sampleRate_; }
    int playClip(const AudioClip& clip, float gain, bool loop) override;
    void stop(int handle) override;
    void setGain(int handle, float gain) override;
    void playMusic(const MusicTrack& track, float gain) override;
    void setMusicGain(float gain) override;
    void stopMusic() override;
    void update() override;

    // A track asked for whose loop is not synthesised yet (tests).
    bool musicPending() const { return wanted_ != 0; }
    // Blocks until every synthesis running has finished, then starts the
    // wanted track (tests, and before the device closes).
    void finishMusic();

    int effectChannels() const { return static_cast<int>(owner_.size()) - 1; }

private:
    MixerAudioBackend() = default;
    struct Sound {
        std::vector<int16_t> frames;  // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    static std::vector<int16_t> toFrames(const std::vector<float>& mono);
    Sound makeSound(const std::vector<float>& mono);
    Sound makeSound(std::vector<int16_t> frames);
    int channelOf(int handle) const;
    void startMusic(const Sound& sound);
    // Collects finished syntheses; wait: block until each is done.
    void collectMusic(bool wait);
    void cancelSyntheses();

    std::string driver_;
    int sampleRate_ = 44100;
    std::map<uint64_t, Sound> clips_;
    std::map<uint64_t, Sound> tracks_;
    struct Synthesis {
        uint64_t serial;
        std::unique_ptr<MusicSynthesis> job;
        std::vector<int16_t> frames;
        std::atomic<bool> ready{false};   // the worker is done with job and frames
        std::atomic<bool> cancel{false};  // asks the worker to stop early
        std::thread worker;               // none in the browser: sliced per frame
    };
    std::vector<std::unique_ptr<Synthesis>> synthesising_;
    uint64_t wanted_ = 0;  // the track to start once it is ready
    float wantedGain_ = 1;
    // Which handle last started on each channel, so a stale handle never
    // touches a channel that was reused.
    std::vector<int> owner_;
    int nextHandle_ = 1;
};

}  // namespace engine
