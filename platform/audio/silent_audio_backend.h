#pragma once

#include "platform/audio/audio_backend.h"

namespace engine {

// No device: nothing is synthesised or heard (headless runs, no sound card).
// Counts what it was asked to do, for tests.
class SilentAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool audible() const override { return false; }
    int sampleRate() const override { return 44100; }
    int playClip(const AudioClip&, float, bool) override { return ++plays_; }
    void stop(int) override { ++stops_; }
    void setGain(int, float) override {}
    void playMusic(const MusicTrack&, float) override { ++musicStarts_; }
    void setMusicGain(float) override {}
    void stopMusic() override {}

    int plays() const { return plays_; }
    int stops() const { return stops_; }
    int musicStarts() const { return musicStarts_; }

private:
    int plays_ = 0;
    int stops_ = 0;
    int musicStarts_ = 0;
};

}  // namespace engine
