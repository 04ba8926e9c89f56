/*
 * Plays effects and looping music through SDL_mixer channels, keeping converted samples in maps
 * keyed by serial. open tries drivers in turn and returns a back-end for the first that works.
 * Effects are rendered on first play, inside the call; music is synthesised on the side, and
 * update collects the result. wanted_ links the two ends: playMusic sets it, and a finished track
 * starts only if it is still the one wanted, otherwise it is just cached. Workers touch only their
 * own Synthesis, while the maps and channels belong to the calling thread.
 */
#include "platform/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_track.h"

namespace engine {

namespace {
constexpr int kMusicChannel = 0;
// Synthesis per frame where there are no threads: a small part of a 60 Hz
// frame. A worker checks between slices whether it is still wanted.
[[maybe_unused]] constexpr double kFrameSlice = 0.002;
[[maybe_unused]] constexpr double kWorkerSlice = 0.005;

int mixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Opens the audio subsystem and a device with the given driver ("" = SDL's choice).
bool tryDriver(const std::string& driver, int rate, std::string& error) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    bool ok = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error += (error.empty() ? "" : "; ") + (driver.empty() ? std::string("default driver") : driver) + ": " + SDL_GetError();
    } else if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error += (error.empty() ? "" : "; ") + (driver.empty() ? std::string("default driver") : driver) + ": " + Mix_GetError();
        // SDL reads the driver hint when audio is initialised, so the subsystem must go down again
        // before the next driver can be tried.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        ok = true;
    }
    // Later opens start again from SDL's own choice (older SDL, as in browser
    // builds, keeps the override; there is only one driver there anyway).
#if SDL_VERSION_ATLEAST(2, 24, 0)
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
#endif
    return ok;
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(const Options& options, std::string& error) {
    std::vector<std::string> drivers = {""};
    for (const std::string& d : options.fallbackDrivers) drivers.push_back(d);
    for (const std::string& d : drivers) {
        if (!tryDriver(d, options.sampleRate, error)) continue;
        std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
        const char* name = SDL_GetCurrentAudioDriver();
        b->driver_ = name ? name : "unknown";
        b->sampleRate_ = options.sampleRate;
        // One channel more than asked for, for the music: 64 effects make 65 channels, with
        // effects on 1 to 64.
        int total = Mix_AllocateChannels(std::max(1, options.channels) + 1);
        // Reserving channel 0 keeps the search for a free channel in playClip from taking it.
        Mix_ReserveChannels(1);
        b->owner_.assign(static_cast<size_t>(std::max(total, 1)), 0);
        error.clear();
        return b;
    }
    return nullptr;
}

MixerAudioBackend::~MixerAudioBackend() {
    wanted_ = 0;
    // Workers end first, then playback stops before the chunks it reads are freed, and only then
    // is the device closed. The sample buffers themselves go last, with the maps.
    cancelSyntheses();
    Mix_HaltChannel(-1);
    for (auto& [k, s] : clips_) Mix_FreeChunk(s.chunk);
    for (auto& [k, s] : tracks_) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> MixerAudioBackend::toFrames(const std::vector<float>& mono) {
    std::vector<int16_t> frames(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Clamping comes before the cast, since a level above 1 would not fit 16 bits; 1.0 becomes
        // 32767 and -1.0 becomes -32767, the same in both channels.
        auto v = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        frames[2 * i] = frames[2 * i + 1] = v;
    }
    return frames;
}

MixerAudioBackend::Sound MixerAudioBackend::makeSound(const std::vector<float>& mono) {
    return makeSound(toFrames(mono));
}

MixerAudioBackend::Sound MixerAudioBackend::makeSound(std::vector<int16_t> frames) {
    Sound s;
    s.frames = std::move(frames);
    // QuickLoad keeps pointing at our frames; they live as long as the chunk.
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.frames.data()), static_cast<Uint32>(s.frames.size() * sizeof(int16_t)));
    return s;
}

int MixerAudioBackend::channelOf(int handle) const {
    // Channel 0 is music's and is skipped. An ended effect keeps its entry until its channel is
    // reused or stopped, so a match does not prove it still sounds.
    for (size_t c = 1; c < owner_.size(); ++c)
        if (owner_[c] == handle) return static_cast<int>(c);
    return -1;
}

int MixerAudioBackend::playClip(const AudioClip& clip, float gain, bool loop) {
    auto it = clips_.find(clip.serial());
    if (it == clips_.end()) it = clips_.emplace(clip.serial(), makeSound(clip.samples(sampleRate_))).first;
    if (!it->second.chunk) return -1;
    int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    if (channel < 1 || static_cast<size_t>(channel) >= owner_.size()) return -1;
    Mix_Volume(channel, mixVolume(gain));
    int handle = nextHandle_++;
    owner_[static_cast<size_t>(channel)] = handle;
    return handle;
}

void MixerAudioBackend::stop(int handle) {
    int c = channelOf(handle);
    if (c < 0) return;
    Mix_HaltChannel(c);
    owner_[static_cast<size_t>(c)] = 0;
}

void MixerAudioBackend::setGain(int handle, float gain) {
    int c = channelOf(handle);
    if (c >= 0) Mix_Volume(c, mixVolume(gain));
}

void MixerAudioBackend::playMusic(const MusicTrack& track, float gain) {
    Mix_HaltChannel(kMusicChannel);
    wantedGain_ = gain;
    if (auto it = tracks_.find(track.serial()); it != tracks_.end()) {
        wanted_ = 0;
        startMusic(it->second);
        return;
    }
    wanted_ = track.serial();
    for (const auto& s : synthesising_)
        if (s->serial == wanted_) return;  // already on its way
    auto& s = synthesising_.emplace_back(std::make_unique<Synthesis>());
    s->serial = track.serial();
    s->job = std::make_unique<MusicSynthesis>(track, sampleRate_);
#ifndef __EMSCRIPTEN__
    // The thread captures the heap object, not s, which refers to a vector slot that can move when
    // more syntheses are added.
    Synthesis* work = s.get();
    work->worker = std::thread([work] {
        while (!work->cancel.load(std::memory_order_relaxed))
            if (work->job->advance(kWorkerSlice)) {
                work->frames = toFrames(work->job->take());
                break;
            }
        // Set after a cancel too. The release pairs with the acquire in collectMusic, so frames is
        // complete for the thread that sees ready.
        work->ready.store(true, std::memory_order_release);
    });
#endif
}

void MixerAudioBackend::startMusic(const Sound& sound) {
    if (!sound.chunk) return;
    Mix_Volume(kMusicChannel, mixVolume(wantedGain_));
    Mix_PlayChannel(kMusicChannel, sound.chunk, -1);
}

void MixerAudioBackend::collectMusic(bool wait) {
    for (size_t i = 0; i < synthesising_.size();) {
        Synthesis& s = *synthesising_[i];
        if (s.worker.joinable()) {
            if (!wait && !s.ready.load(std::memory_order_acquire)) {
                ++i;
                continue;
            }
            s.worker.join();
        } else {
            // Only the track wanted is worth the frame time; others wait.
            if ((s.serial != wanted_ && !wait) || !s.job->advance(wait ? std::numeric_limits<double>::infinity() : kFrameSlice)) {
                ++i;
                continue;
            }
            s.frames = toFrames(s.job->take());
        }
        // Taken out first, because the erase below destroys the Synthesis that s refers to; the
        // index then already names the next entry.
        uint64_t serial = s.serial;
        std::vector<int16_t> frames = std::move(s.frames);
        synthesising_.erase(synthesising_.begin() + static_cast<std::ptrdiff_t>(i));
        const Sound& sound = tracks_.emplace(serial, makeSound(std::move(frames))).first->second;
        if (serial == wanted_) {
            wanted_ = 0;
            startMusic(sound);
        }
    }
}

void MixerAudioBackend::cancelSyntheses() {
    // Every worker is asked to stop before any is joined, so they wind down side by side instead
    // of one after another.
    for (auto& s : synthesising_) s->cancel.store(true, std::memory_order_relaxed);
    for (auto& s : synthesising_)
        if (s->worker.joinable()) s->worker.join();
    synthesising_.clear();
}

void MixerAudioBackend::update() {
    if (!synthesising_.empty()) collectMusic(false);
}

void MixerAudioBackend::finishMusic() {
    collectMusic(true);
}

void MixerAudioBackend::setMusicGain(float gain) {
    wantedGain_ = gain;
    Mix_Volume(kMusicChannel, mixVolume(gain));
}

void MixerAudioBackend::stopMusic() {
    // A synthesis under way is not cancelled; with nothing wanted, its track is cached when done
    // but not started.
    wanted_ = 0;
    Mix_HaltChannel(kMusicChannel);
}

}  // namespace engine
