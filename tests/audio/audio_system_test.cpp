/*
 * Checks playback timing, mix levels and the choice of back-end. The silent fixture steps the
 * audio clock by hand, so times come out exact and no sound device is needed, while the limiter is
 * also tested alone on plain numbers. A probe back-end records the gains it is sent, which shows
 * how the volumes combine. The last group opens SDL_mixer with its dummy driver and looks at a
 * mixer channel directly. Where a test installs a system or scene as the current one, it clears
 * that pointer before the object is destroyed.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mix_limiter.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/music_track.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::MixLimiter;

namespace {

// Only the duration is set, so the rest of the tone keeps its defaults; the timing tests depend on
// nothing else in it.
std::shared_ptr<AudioClip> clipOf(float seconds, float volume = 0.5f, const char* name = "c") {
    return std::make_shared<AudioClip>(name, std::vector<engine::ToneRecipe>{engine::ToneRecipe{.duration = seconds}}, volume);
}

// A system on the silent back-end, installed as the current one.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        audio.open({.headless = true});
        AudioSystem::setCurrent(&audio);
    }
    // The system is a member of the fixture, so the global pointer has to be cleared here, before
    // that member is destroyed.
    void TearDown() override { AudioSystem::setCurrent(nullptr); }
    // 1/64 is a power of two, so summing it loses nothing to rounding: 0.25 s is exactly 16 steps.
    // The 1e-6 margin keeps rounding in t from adding a step when another step size is passed.
    void advance(float seconds, float step = 1.0f / 64) {
        for (float t = 0; t < seconds - 1e-6f; t += step) audio.advance(step);
    }
    AudioSystem audio;
};

TEST_F(SilentAudio, AClipPlaysForExactlyItsLength) {
    auto clip = clipOf(0.5f);
    engine::VoiceId v = audio.play(*clip, 1, false);
    EXPECT_TRUE(audio.isPlaying(v));
    // One step short of the end: 31 of the 32 steps in 0.5 s. The voice must still play here and
    // be gone after the 32nd.
    advance(0.5f - 1.0f / 64);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_FLOAT_EQ(audio.elapsed(v), 0.5f - 1.0f / 64);
    advance(1.0f / 64);
    EXPECT_FALSE(audio.isPlaying(v));
    // The id of a finished voice may still be asked about; it reads as time zero.
    EXPECT_EQ(audio.elapsed(v), 0.0f);
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(audio.backendName(), "silent");
    // Nothing was synthesised for a back-end that plays nothing.
    EXPECT_FALSE(clip->synthesised());
}

TEST_F(SilentAudio, StopEndsAtOnceAndLoopsWrapTheirTime) {
    auto clip = clipOf(0.5f);
    engine::VoiceId once = audio.play(*clip, 1, false);
    engine::VoiceId looped = audio.play(*clip, 1, true);
    advance(0.25f);
    // Both voices play the same clip, so this also shows that stopping goes by voice id and leaves
    // the looped one running.
    audio.stop(once);
    EXPECT_FALSE(audio.isPlaying(once));
    advance(1.0f);
    EXPECT_TRUE(audio.isPlaying(looped));
    EXPECT_FLOAT_EQ(audio.elapsed(looped), 0.25f);  // 1.25 s into a 0.5 s loop
    audio.stop(looped);
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(SilentAudio, AudioSourceFollowsTheSystemClockAndStopsWithItsObject) {
    auto clip = clipOf(0.25f);
    engine::Scene scene("audio");
    engine::Scene::setCurrent(&scene);
    engine::GameObject* obj = scene.createObject("sound");
    auto* src = obj->addComponent<AudioSource>();
    // The source gets a bare pointer. The shared_ptr keeps ownership and, being declared before
    // the scene, outlives the scene's objects.
    src->clip = {"c", clip.get()};
    src->volume = 0.5f;
    EXPECT_EQ(src->clipLength(), 0.25f);
    src->play();
    EXPECT_TRUE(src->isPlaying());
    advance(0.125f);
    EXPECT_FLOAT_EQ(src->time(), 0.125f);
    scene.destroy(obj);
    // The voice is checked only after a scene step, so destroy() itself is not required to silence
    // it.
    scene.step(1.0f / 64);
    EXPECT_EQ(audio.playingCount(), 0);

    engine::GameObject* other = scene.createObject("music box");
    auto* auto_ = other->addComponent<AudioSource>();
    auto_->clip = {"c", clip.get()};
    auto_->playOnStart = true;
    // Setting playOnStart plays nothing by itself; the sound begins with the object's first scene
    // step.
    EXPECT_FALSE(auto_->isPlaying());
    scene.step(1.0f / 64);
    EXPECT_TRUE(auto_->isPlaying());
    engine::Scene::setCurrent(nullptr);
}

TEST_F(SilentAudio, MusicLoopsAndAskingAgainDoesNotRestartIt) {
    std::vector<engine::JsonError> errors;
    // One bar is 4 beats, and at 120 beats per minute a beat lasts 0.5 s, so the loop is 2 s long.
    auto track = engine::MusicTrack::fromJson(nlohmann::json::parse(R"({"name": "m", "tempo": 120, "bars": 1,
        "drums": [{"kind": "kick", "pattern": "x"}]})"),
                                              errors);
    ASSERT_TRUE(track);
    audio.playMusic(*track);
    advance(2.5f);
    EXPECT_EQ(audio.music(), "m");
    EXPECT_FLOAT_EQ(audio.musicTime(), 0.5f);  // a 2 s loop
    // The same track is already playing, so its clock must stay where it was instead of going back
    // to zero.
    audio.playMusic(*track);
    EXPECT_FLOAT_EQ(audio.musicTime(), 0.5f);
    audio.stopMusic();
    EXPECT_EQ(audio.music(), "");
}

TEST(MixLimiterTest, CopiesStartedTogetherAddUpInStepOthersLikeNoise) {
    std::vector<MixLimiter::Voice> same(8, {1, 0.0, 0.5f});
    // Same sound and same start: the levels add directly, 8 x 0.5 = 4.
    EXPECT_FLOAT_EQ(MixLimiter::combinedLevel(same), 4.0f);
    std::vector<MixLimiter::Voice> apart;
    for (int i = 0; i < 4; ++i) apart.push_back({static_cast<uint64_t>(i + 1), 0.0, 0.5f});
    // Different sounds add as the root of the summed squares: sqrt(4 x 0.25) = 1, where a plain
    // sum would give 2.
    EXPECT_FLOAT_EQ(MixLimiter::combinedLevel(apart), 1.0f);
    // The same clip a while apart counts as a different sound.
    std::vector<MixLimiter::Voice> staggered = {{1, 0.0, 0.6f}, {1, 0.5, 0.8f}};
    // sqrt(0.36 + 0.64) = 1; counted as copies in step they would give 1.4.
    EXPECT_FLOAT_EQ(MixLimiter::combinedLevel(staggered), 1.0f);
}

TEST(MixLimiterTest, GainDropsAtOnceAndRecoversSmoothly) {
    MixLimiter lim;
    EXPECT_FLOAT_EQ(lim.update(0.8f, 0.0f), 1.0f);
    // The gain is 1 / level once the level passes full scale, 1 / 4 here. It applies even with a
    // time step of zero, because a late drop would let the peak through.
    EXPECT_FLOAT_EQ(lim.update(4.0f, 0.0f), 0.25f);
    float previous = lim.gain();
    // With the level back under full scale the gain climbs a little per frame. Four frames must
    // not reach 1, while a further second must come within 0.001 of it.
    for (int i = 0; i < 4; ++i) {
        float g = lim.update(0.5f, 1.0f / 60);
        EXPECT_GT(g, previous);
        EXPECT_LT(g, 1.0f);
        previous = g;
    }
    for (int i = 0; i < 60; ++i) lim.update(0.5f, 1.0f / 60);
    EXPECT_NEAR(lim.gain(), 1.0f, 1e-3f);
}

// No time passes between the plays, so play() itself has to bring the bus gain down. Eight copies
// at 0.6 add up to 4.8, which needs a gain of about 0.208, hence the check against 0.25.
TEST_F(SilentAudio, EightCopiesOfOneClipNeverSumPastFullScale) {
    auto clip = clipOf(0.5f, 0.6f);
    for (int i = 0; i < 8; ++i) {
        audio.play(*clip, 1, false);
        EXPECT_LE(audio.combinedLevel() * audio.busGain(), 1.0f + 1e-5f);
    }
    EXPECT_LT(audio.busGain(), 0.25f);
    audio.setEffectsVolume(0.25f);
    EXPECT_LE(audio.combinedLevel() * audio.busGain(), 1.0f + 1e-5f);
}

// Remembers the last gain sent for each handle.
class GainProbe : public engine::AudioBackend {
public:
    // The results live in the test, because the audio system takes ownership of the probe. The map
    // and the float must outlive that system.
    std::map<int, float>* gains;
    float* music;
    GainProbe(std::map<int, float>* g, float* m)
        : gains(g), music(m) {}
    std::string name() const override { return "probe"; }
    bool audible() const override { return true; }
    int sampleRate() const override { return 8000; }
    // Handles count up from 1 in order of playing, so the tests can name the first sound's gain
    // gains[1] and the second's gains[2].
    int playClip(const AudioClip&, float gain, bool) override {
        (*gains)[next] = gain;
        return next++;
    }
    void stop(int handle) override { gains->erase(handle); }
    void setGain(int handle, float gain) override {
        // Indexing a map inserts missing keys, so without this check a late gain change would
        // bring back a handle that stop() had erased.
        if (gains->count(handle)) (*gains)[handle] = gain;
    }
    void playMusic(const engine::MusicTrack&, float gain) override { *music = gain; }
    void setMusicGain(float gain) override { *music = gain; }
    void stopMusic() override {}
    int next = 1;
};

TEST(AudioVolumes, SourceAndGlobalVolumesReachTheBackEnd) {
    std::map<int, float> gains;
    float music = -1;
    AudioSystem audio;
    audio.setBackend(std::make_unique<GainProbe>(&gains, &music));
    AudioSystem::setCurrent(&audio);
    auto clip = clipOf(1.0f, 0.4f);
    audio.setEffectsVolume(0.5f);
    engine::VoiceId v = audio.play(*clip, 0.8f, false);
    // Effects volume times voice volume: 0.5 x 0.8 = 0.4. The clip's own 0.4 is not part of the
    // gain sent; with it the result would be 0.16. The levels stay below full scale, so the
    // limiter takes nothing off.
    EXPECT_FLOAT_EQ(gains[1], 0.4f);
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(gains[1], 0.2f);
    audio.setVolume(v, 0.4f);
    // 0.25 x 0.4: the new voice volume replaces the 0.8 and is not multiplied with it.
    EXPECT_FLOAT_EQ(gains[1], 0.1f);

    // A source passes on a volume changed in its field on its next frame.
    engine::Scene scene("volumes");
    auto* src = scene.createObject("s")->addComponent<AudioSource>();
    src->clip = {"c", clip.get()};
    src->play();
    EXPECT_FLOAT_EQ(gains[2], 0.25f);
    src->volume = 0.5f;
    scene.step(1.0f / 60);
    EXPECT_FLOAT_EQ(gains[2], 0.125f);

    std::vector<engine::JsonError> errors;
    auto track = engine::MusicTrack::fromJson(nlohmann::json::parse(R"({"name": "m", "tempo": 120, "bars": 1, "volume": 0.3,
        "drums": [{"kind": "hat", "pattern": "x"}]})"),
                                              errors);
    ASSERT_TRUE(track);
    audio.setMusicVolume(0.5f);
    audio.playMusic(*track);
    // Only the music volume is sent; the track's own 0.3 does not appear in the gain.
    EXPECT_FLOAT_EQ(music, 0.5f);
    audio.setMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(music, 0.2f);
    AudioSystem::setCurrent(nullptr);
}

// Environment variables for one test, restored afterwards.
class ScopedEnv {
public:
    // The name is kept as a pointer, so it has to outlive this object, as a string literal does.
    ScopedEnv(const char* name, const char* value)
        : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // had_ keeps a variable that was unset apart from one that was set but empty.
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(MixerBackend, ManyChannelsOnSdlsDummyDriverWithoutASoundCard) {
    // Set before open(), since SDL picks its driver when audio starts. Being declared first, it is
    // restored only after the audio system is gone.
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio;
    audio.open({});
    EXPECT_EQ(audio.backendName(), "sdl_mixer (dummy)");
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 10; ++i) clips.push_back(clipOf(0.05f + 0.01f * static_cast<float>(i)));
    std::vector<engine::VoiceId> voices;
    // More sounds than channels: the extra ones are not heard but keep their timing.
    for (int i = 0; i < 70; ++i) voices.push_back(audio.play(*clips[static_cast<size_t>(i % 10)], 0.5f, false));
    for (engine::VoiceId v : voices) EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_TRUE(clips[0]->synthesised());
    // 20 frames are about 0.33 s, well past the longest clip of 0.14 s, so the unheard voices must
    // have run out as well.
    for (int i = 0; i < 20; ++i) audio.advance(1.0f / 60);
    EXPECT_EQ(audio.playingCount(), 0);
    audio.close();
    EXPECT_EQ(audio.backendName(), "silent");
}

// Music is synthesised off the frame: asking for it returns at once, the
// loop starts when it is ready, and only the track asked for last starts.
TEST(MixerBackend, MusicStartsWhenItsLoopIsReadyWithoutHoldingTheFrame) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio;
    audio.open({});
    // The pointer belongs to the audio system and is good only until close(), so it is fetched
    // again after the second open().
    auto* mixer = dynamic_cast<engine::MixerAudioBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    std::vector<engine::JsonError> errors;
    auto track = [&](const char* name) {
        return engine::MusicTrack::fromJson(nlohmann::json{{"name", name}, {"tempo", 120}, {"bars", 1}, {"drums", {{{"kind", "kick"}, {"pattern", "x"}}}}}, errors);
    };
    auto first = track("a"), second = track("b");
    ASSERT_TRUE(first && second);

    audio.playMusic(*first);
    audio.playMusic(*second);       // replaces the first before it was heard
    EXPECT_EQ(audio.music(), "b");  // the clock runs from the request
    EXPECT_TRUE(mixer->musicPending());
    mixer->finishMusic();
    EXPECT_FALSE(mixer->musicPending());
    // No effects are played in this test, so a busy channel 0 can only be the music.
    EXPECT_EQ(Mix_Playing(0), 1);

    audio.stopMusic();
    EXPECT_EQ(Mix_Playing(0), 0);
    audio.playMusic(*first);  // synthesised already: starts at once
    EXPECT_FALSE(mixer->musicPending());
    EXPECT_EQ(Mix_Playing(0), 1);
    audio.close();

    // Stopped while it was being synthesised: nothing starts later.
    audio.open({});
    mixer = dynamic_cast<engine::MixerAudioBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    // A fresh track is needed: the first one is synthesised already and would start at once,
    // leaving nothing pending to cancel.
    auto third = track("c");
    audio.playMusic(*third);
    audio.stopMusic();
    mixer->finishMusic();
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST(MixerBackend, AnUnusableDriverFallsBackToDummyThenToSilence) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    AudioSystem audio;
    audio.open({});
    EXPECT_EQ(audio.backendName(), "sdl_mixer (dummy)");
    audio.close();

    // Empties the log so that a warning found below can only come from the open() that follows.
    engine::log::clearHistory();
    AudioSystem::Options noFallback;
    // With no fallback drivers to try, the failed driver leads straight to the silent back-end
    // instead of the dummy one.
    noFallback.fallbackDrivers = {};
    audio.open(noFallback);
    EXPECT_EQ(audio.backendName(), "silent");
    bool warned = false;
    for (const std::string& line : engine::log::history()) warned |= line.find("playing silently") != std::string::npos;
    EXPECT_TRUE(warned);
    // Still a working clock.
    auto clip = clipOf(0.1f);
    engine::VoiceId v = audio.play(*clip, 1, false);
    EXPECT_TRUE(audio.isPlaying(v));
}

}  // namespace
