#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer. Channel 0 is kept for music; the rest (many: the
// game plays up to eight copies of each clip at once) for effects. Samples are
// converted once per clip to the device format and kept.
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

    int effectChannels() const { return static_cast<int>(owner_.size()) - 1; }

private:
    MixerAudioBackend() = default;
    struct Sound {
        std::vector<int16_t> frames;  // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    Sound makeSound(const std::vector<float>& mono);
    int channelOf(int handle) const;

    std::string driver_;
    int sampleRate_ = 44100;
    std::map<uint64_t, Sound> clips_;
    std::map<uint64_t, Sound> tracks_;
    // Which handle last started on each channel, so a stale handle never
    // touches a channel that was reused.
    std::vector<int> owner_;
    int nextHandle_ = 1;
};

}  // namespace engine
